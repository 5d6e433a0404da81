// Writes the fuzzer's starting corpus into the directory given: the
// resource-bound fixtures of the test suite and a spread of generated
// programs (small ones, so that the fuzzer runs many inputs per second).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "format/fef2_scramble.h"
#include "format/vfp_crypt.h"
#include "start_corpus.h"
#include "support/bound_fixtures.h"
#include "support/fxp_builder.h"
#include "support/program_generator.h"
#include "support/vfp_builder.h"

namespace {

// One small file per feature of the format that the decoder tests cover, so
// that the fuzzer starts from every kind of token and table.
std::vector<std::pair<std::string, support::Bytes>> FeatureFixtures() {
  using namespace fixture;
  std::vector<std::pair<std::string, support::Bytes>> all;
  auto add = [&all](const std::string& name, const Fxp& file) { all.emplace_back(name, Build(file)); };

  Fxp statements;
  statements.main.names = {"CUSTNO", "X", "NAME", "CUSTOMER"};
  statements.main.lines = {
      Record(0x51, Name(3), 0x40, Name(0)),                                     // USE ... INDEX ...
      Record(0x04, Expr(Byte(1)), 0x07, Expr(Byte(2)), 0x67, Name(1), 0x56,     // @ SAY PICTURE COLOR
             Str("99"), 0x8D, 0xF8, 0x00, 0x1F),
      Record(0x47, 0x07, 0x70, 0xF8, 0x00, 0x1F),                               // SET COLOR TO
      Join(U16(8), 0x01, 'D', 'I', 'R', 0x0A, kRecordEnd),                       // text line
      Record(0x8F),                                                             // unknown command
      Record(0xFB, Str("  verbatim")),
      Record(0x15, ArrayName(1), Expr(Byte(10)), 0x07, Expr(Byte(20)), 0x03),   // DIMENSION
      Record(0x02, 0xF8, 0x01, 0x05, Expr(Word(-1))),                           // ? with a leading number
      Record(0x17, 0xF8, 0x01, 0x05, 0xF9, 0x02, 0x00, 0x10),                   // DISPLAY drops numbers
      Record(0x4A, Expr(Double(6, 2, -12.5)), 0x70, Name(2)),
      Record(0x25, Expr(0x46, Name(2), Byte(3), 0x3F, Name(0), 0x10, 0xF0, 0x00, 0x46, 0x2C, 0x0A, 0x09)),
      Record(0x3E, Name(1), 0x7A, Expr(0xEE, Double(8, 0, 2447966.0))),         // a date literal
      Record(0x52, Expr(0xED, 0x05, 0xF5, 0x0D, 0xF7, U16(1), 0xF4, U16(3), 0xF7, U16(0))),
      Record(0x54, Name(1), 0x10, Expr(0x46, Name(0), Name(1), 0xF6, U16(2))),  // user function
      Record(0x44, 0xCD, Expr(Str("A\"'B"), 0x46, Str("x"), 0xE1)),             // SAVE MACRO, bare list
  };
  Procedure printit = Proc("PRINTIT");
  printit.block.names = {"LINE"};
  printit.block.lines = {Record(0x02, Expr(Name(0))), Record(0x42)};
  statements.procedures.push_back(printit);
  statements.procedures.push_back(Proc("EMPTY"));
  statements.debug = true;
  statements.sourceLines = 17;
  add("features.fxp", statements);

  Fxp newer = statements;
  newer.major = 2;
  newer.minor = 0;
  newer.debug = false;
  add("features_2_00.fxp", newer);

  // FE F2 programs: every token encoding of that format, both compiler
  // releases, the build variants and the variants that only get a verdict.
  Fxp2 newest;
  newest.main.names = {"A", "B", "ARR", "MYFUNC"};
  newest.main.lines = {
      Record2(0x18, Str2("MENU.SPR")),                                          // DO with a 16-bit string
      Record2(0x04, Fixed(7.462), 0x07, Fixed(3.4), 0x0D, 0xD9, Expr(Byte(14)), 0xE0, Expr(Byte(1))),
      Record2(0x54, Name(0), 0x10, Expr(Long(99999))),
      Record2(0x25, Expr(Name(0), 0xF0, U16(0x0903), Name(1), 0x09, 0xF1, U16(0x0B0B), Name(0), 0x0B)),
      Record2(0x02, Expr(0x46, Name(0), 0xF2, U16(5), Name(1), 0xF3, U16(5), Name(0), 0x38)),
      Record2(0x02, Expr(0x46, 0xED, 0x05, 0xEE, Bytes(8, 0), 0xEC, 0x02, 0x38)),
      Record2(0x02, Expr(0x46, 0xEA, 0x19, Name(2), Name(0), 0xEA, 0x15)),
      Record2(0x02, Expr(0x46, 0xEB, Name(2), 0x3F, 0x46, Str2("a.dbf"), 0xEA, 0x16, 0x06)),
      Record2(0x25, Expr(0x46, Byte(227), 0x18, Name(1), 0x18, Name(2), 0xF6, U16(3))),
      TextRecord2("SET READBORDER &rb"),
      TextRecord2WithJump("IF &cond", 0x0359),
  };
  Procedure shown = Proc("SHOWIT");
  shown.block.names = {"LINE"};
  shown.block.lines = {Record2(0x02, Expr(Name(0))), Record2(0x42)};
  newest.procedures.push_back(shown);
  newest.procedures.push_back(Proc("LONGNAME10"));
  newest.nameGarbage = "\x02Z";
  all.emplace_back("foxpro2_features.fxp", Build2(newest));
  Fxp2 windows = newest;
  windows.build1 = 0xFC;
  windows.debug = false;
  all.emplace_back("foxpro2_windows_nodebug.fxp", Build2(windows));
  // Scrambled by the project's own scrambler: a program and a small image
  // that decrypt, so the fuzzer starts inside the layout checks.
  all.emplace_back("foxpro2_scrambled.fxp", format::fef2::ScramblePlain(Build2(newest), 0x1D7C, true));
  Image2 image;
  image.members.push_back({0, ProgramMember2(Build2(newest)), "C:\\TEMP\\", "MAIN.FXP"});
  image.members.push_back({4, Bytes(64, 0x07), "SOURCE\\", "CODES.CDX", true});
  all.emplace_back("foxpro2_scrambled_image.app", format::fef2::ScramblePlain(BuildImage2(image), 0x2996, false));
  Fxp2 first = newest;
  first.release = 0x0A;
  all.emplace_back("foxpro2_release20.fxp", Build2(first));
  for (auto [build0, build1] : {std::pair{0xFE, 0xFF}, std::pair{0xFF, 0x20}}) {
    Fxp2 other = newest;
    other.build0 = static_cast<std::uint8_t>(build0);
    other.build1 = static_cast<std::uint8_t>(build1);
    all.emplace_back("foxpro2_verdict_" + std::to_string(build0) + "_" + std::to_string(build1) + ".fxp",
                     Build2(other));
  }

  // Visual FoxPro objects: classes with their bodies and method entries,
  // member chains, the function pages, text and verbatim lines; both
  // releases, a headerless object and an encrypted file.
  Vfp visual;
  visual.main.names = {"LOFORM", "CAPTION", "SHOW", "THIS"};
  visual.main.lines = {
      Record2(0x54, Name(0), 0x10, Expr(0x43, Quoted("Form"), 0xEA, 0x4E)),       // CREATEOBJECT
      Record2(0x54, 0xF4, U16(0), Name(1), 0x10, Expr(Quoted("x"), Byte(1), 0x06)),
      Record2(0x99, Expr(0x43, 0xF4, U16(0), 0xF6, U16(2))),                      // loForm.Show()
      Record2(0xA6, Name(0), 0xF9, 0x05, U16(0x20)),                              // WITH
      Record2(0x54, 0xE2, Name(1), 0x10, Expr(0xE1, 0x39, Name(1))),
      Record2(0xA7),
      Record2(0x25, Expr(0x43, Name(0), 0x1A, 0x0C, 0x0A), 0xF9, 0x05, U16(0x10)),
      Join(U16(8), 0x01, 'x', '=', '&', 'y', 0x0A),
      Record2(0xFB, U16(3), 'a', 'b', 'c'),
      Record2(0x54, Name(1), 0x10, Expr(0xEE, Bytes(8, 0), 0xE4, 0x14)),
  };
  visual.procedures = {{"Helper", 0, 0xFFFF, {{Record2(0xAF, Name(0))}, {"TNVALUE"}}},
                       {"Init", 1, 0, {{Record2(0x42, Expr(0x61))}, {}}},
                       {"Refresh", 1, 0, {{Record2(0x42)}, {}}}};
  visual.classes = {{"OrderForm", "Form", 0,
                     {{Record2(0x54, Name(0), 0x10, Expr(Quoted("Orders"))),
                       Join(U16(10), 0xA3, 0xE9, 0x00, U32(2), 0xFE), Join(U16(10), 0x9E, 0xE9, 0x00, U32(3), 0xFE)},
                      {"CAPTION"}}},
                    {"Server", "Session", 1, {}}};
  all.emplace_back("vfp_features.fxp", BuildVfp(visual));
  Vfp older = visual;
  older.release = 0x1F;
  all.emplace_back("vfp_release_1f.fxp", BuildVfp(older));
  Vfp headerless = visual;
  headerless.headerless = true;
  all.emplace_back("vfp_headerless.fxp", BuildVfp(headerless));
  Bytes encrypted = BuildVfp(visual);
  encrypted[2] = 0xEE;
  all.emplace_back("vfp_encrypted.fxp", encrypted);
  // Encrypted by the project's own encryptor, so that it decrypts and the
  // fuzzer starts inside the key search's whole-file checks.
  all.emplace_back("vfp_encrypted_decrypts.fxp", format::vfpcrypt::EncryptPlain(BuildVfp(visual), {0x2538, 247, 215}, true));

  for (auto [b0, b1] : {std::pair{0xFB, 0x2B}, std::pair{0xFB, 0x2A}, std::pair{0xFE, 0x2A}, std::pair{0x00, 0x01}}) {
    Fxp other;
    other.signature0 = static_cast<std::uint8_t>(b0);
    other.signature1 = static_cast<std::uint8_t>(b1);
    add("identify_" + std::to_string(b0) + "_" + std::to_string(b1) + ".fxp", other);
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  fuzzstart::StartCorpus corpus;
  if (!fuzzstart::Begin(argc, argv, corpus)) return 2;
  for (const support::BoundFixture& fixture : support::AllBoundFixtures()) {
    fuzzstart::Write(corpus, fixture.name, fixture.bytes);
  }
  for (const auto& [name, bytes] : FeatureFixtures()) fuzzstart::Write(corpus, name, bytes);
  for (std::uint32_t variant = 1; variant <= 24; ++variant) {
    support::ProgramShape shape;
    shape.targetBytes = 200 + 250 * variant;
    shape.procedures = static_cast<int>(variant % 4);
    shape.variant = variant;
    shape.debugInfo = variant % 3 != 0;
    fuzzstart::Write(corpus, "generated_" + std::to_string(variant) + ".fxp", support::GenerateProgram(shape));
  }
  return fuzzstart::End(corpus);
}
