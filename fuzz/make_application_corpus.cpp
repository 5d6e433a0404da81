// Writes the application fuzzer's starting corpus into the directory given:
// small images of both families with program, form and other members, and
// executables that carry them.
#include <string>
#include <utility>
#include <vector>

#include "start_corpus.h"
#include "support/app_builder.h"
#include "support/fxp_builder.h"
#include "support/vfp_builder.h"

namespace {

fixture::Bytes VfpProgram() {
  fixture::Vfp program;
  program.main.names = {"CUSTOMER"};
  program.main.lines = {fixture::Record2(0x54, fixture::Name(0), 0x10, fixture::Expr(0x61)), fixture::Record2(0x42)};
  program.procedures = {{"Helper", 0, 0xFFFF, {{fixture::Record2(0x42)}, {}}}};
  return fixture::ObjectOf(fixture::BuildVfp(program), true);
}

fixture::Bytes FoxPro2Program() {
  fixture::Fxp2 program;
  program.main.lines = {fixture::Record2(0x0E)};
  fixture::Block block;
  block.lines = {fixture::Record2(0x42)};
  program.procedures.push_back(fixture::Proc("SHOW", block));
  return fixture::ObjectOf(fixture::Build2(program), false);
}

}  // namespace

int main(int argc, char** argv) {
  fuzzstart::StartCorpus corpus;
  if (!fuzzstart::Begin(argc, argv, corpus)) return 2;
  fixture::App vfp;
  vfp.members = {{0, "c:\\temp\\", "main.fxp", VfpProgram(), "main.prg"},
                 {9, "forms\\", "entry.scx", fixture::Bytes(40, 0x30), ""},
                 {3, "forms\\", "entry.sct", fixture::Bytes(20, 0x00), ""},
                 {6, "..\\", "logo.bmp", fixture::Bytes{'B', 'M'}, ""}};
  fixture::App foxpro2;
  foxpro2.vfp = false;
  foxpro2.build1 = 0xFF;
  foxpro2.members = {{0, "C:\\APP\\", "MAIN.FXP", FoxPro2Program(), "MAIN.PRG"},
                     {2, "C:\\APP\\", "LIST.FRX", fixture::Bytes(30, 0x03), ""}};
  const std::vector<std::pair<std::string, fixture::Bytes>> files = {
      {"vfp.app", fixture::BuildApp(vfp)},
      {"foxpro2.app", fixture::BuildApp(foxpro2)},
      {"vfp.exe", fixture::BuildExe({{'I', fixture::Bytes{0, 0, 1, 0}}, {'A', fixture::BuildApp(vfp)}})},
      {"foxpro2.exe", fixture::BuildExe({{'A', fixture::BuildApp(foxpro2)}, {'R', fixture::Bytes{0xFF, 0x7F}}})},
  };
  for (const auto& [name, bytes] : files) fuzzstart::Write(corpus, name, bytes);
  return fuzzstart::End(corpus);
}
