// The per-file run over FE F2 programs built by the fixture library: which
// variants are decoded, the version line, the counted procedure table, the
// source line count from the line table, and damaged tables and files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/decode_harness.h"
#include "support/fxp_builder.h"

namespace {

using fixture::Bytes;
using fixture::Record2;

constexpr int kClear = 0x0E;
constexpr int kReturn = 0x42;
constexpr int kReadErrorCode = 100;  // "Disk Read Error"

using testing_support::DecodeInMemory;
using RunOutcome = testing_support::MemoryDecode;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct FoxPro2FileTest : ::testing::Test {
  void SetUp() override { settings::TheSettings() = settings::Settings{}; }
  void TearDown() override { settings::TheSettings() = settings::Settings{}; }
};

// A main program with two records and two procedures, one with a name of
// the full ten characters, both with garbage after the name's NUL.
fixture::Fxp2 TwoProcedures() {
  fixture::Fxp2 file;
  file.main.names = {"TOTAL"};
  file.main.lines = {Record2(kClear), Record2(0x18, fixture::Str2("MENU.SPR"))};
  fixture::Procedure first = fixture::Proc("PRINTIT");
  first.block.names = {"LINE"};
  first.block.lines = {Record2(0x02, fixture::Expr(fixture::Name(0))), Record2(kReturn)};
  file.procedures.push_back(first);
  file.procedures.push_back(fixture::Proc("LONGNAME10"));
  file.nameGarbage = "\x02Z";
  return file;
}

TEST_F(FoxPro2FileTest, DecodedVariantsAndTheirVersionLine) {
  struct Case {
    std::uint8_t build0, build1, release;
    const char* version;
  };
  const Case cases[] = {
      {0xFF, 0xFF, 0x0C, "2.5/2.6"},  // DOS
      {0xFF, 0xFC, 0x0C, "2.5/2.6"},  // Windows
      {0xFF, 0xFE, 0x0C, "2.5/2.6"},
      {0xFF, 0xFD, 0x0C, "2.5/2.6"},
      {0xFF, 0xFF, 0x0A, "2.0"},
  };
  for (const Case& c : cases) {
    fixture::Fxp2 file = TwoProcedures();
    file.build0 = c.build0;
    file.build1 = c.build1;
    file.release = c.release;
    RunOutcome outcome = DecodeInMemory(fixture::Build2(file));
    EXPECT_EQ(outcome.endCode, -1) << c.version;
    EXPECT_TRUE(Contains(outcome.screen, std::string("\nPROG.FXP was complied with version ") + c.version +
                                             " of FOXPRO\nTavrining: PROG.FXP\n"))
        << outcome.screen;
    EXPECT_FALSE(Contains(outcome.screen, "A newer version")) << c.version;
    EXPECT_EQ(outcome.decoded,
              "* PROG.TVP\n"
              "CLEAR\n"
              "DO MENU.SPR\n"
              "********************\n"
              "PROCEDURE printit\n"
              "? line\n"
              "RETURN\n"
              "* EOP printit\n"
              "*\n"
              "********************\n"
              "PROCEDURE longname10\n"
              "* EOP longname10\n"
              "*\n"
              "* EOF PROG.TVP\n")
        << c.version;
  }
}

TEST_F(FoxPro2FileTest, VariantsNotDecodedGetTheirVerdict) {
  struct Case {
    Bytes start;
    const char* verdict;
  };
  const Case cases[] = {
      {{0xFE, 0xF2, 0xFE, 0xFF, 0x0C, 0x02, 0x01, 0x00},
       "P.FXP is an encrypted FoxPro 2.x file.\nNo known disassembler is available.\n"},
      {{0xFE, 0xF2, 0xFC, 0xFF, 0x0C, 0x02, 0x01, 0x00},
       "P.FXP is an encrypted FoxPro 2.x file.\nNo known disassembler is available.\n"},
      {{0xFE, 0xF2, 0xFF, 0xFF, 0x0B, 0x02, 0x01, 0x00},
       "P.FXP is a FoxPro 2.x file of an unknown compiler release ($0B).\nNo known disassembler is available.\n"},
      {{0xFE, 0xF2, 0xFF, 0xFC, 0x0C, 0x03, 0x01, 0x00},
       "P.FXP is a FoxPro 2.x file of an unknown compiler release ($0C).\nNo known disassembler is available.\n"},
      {{0xFE, 0xF2, 0x00, 0x00, 0x00}, "P.FXP is a file of unknown type.\n"},
  };
  for (const Case& c : cases) {
    Bytes bytes = c.start;
    bytes.resize(200, 0);
    RunOutcome outcome = DecodeInMemory(bytes, "P.FXP");
    EXPECT_EQ(outcome.endCode, -1);
    EXPECT_EQ(outcome.screen, std::string("\n") + c.verdict);
    EXPECT_EQ(outcome.decoded, "") << "no output is opened";
  }
}

TEST_F(FoxPro2FileTest, InformationFileTakesTheLineCountFromTheLineTable) {
  settings::TheSettings().informationFile = true;
  fixture::Fxp2 file = TwoProcedures();
  fixture::Layout2 layout = fixture::BuildLayout2(file);
  // Two main records and its end, the PROCEDURE line, two records and the
  // end, the second PROCEDURE line and its end: the last entry reaches line 9.
  ASSERT_EQ(layout.sourceLines, 8);
  RunOutcome outcome = DecodeInMemory(layout.bytes);
  EXPECT_EQ(outcome.endCode, -1);
  EXPECT_TRUE(Contains(outcome.information, "Input file:  PROG.FXP        Version: 2.5/2.6\n")) << outcome.information;
  EXPECT_TRUE(Contains(outcome.information,
                       "Debugging info was included in the compiled file.\nThere were 8 original lines of code.\n"));
  EXPECT_TRUE(Contains(outcome.information, "> PRINTIT contained the following variable names:\n   line\n"));

  file.debug = false;
  outcome = DecodeInMemory(fixture::Build2(file));
  EXPECT_TRUE(Contains(outcome.information, "The NODEBUG option was selected at compilation.\n"))
      << outcome.information;
}

// A source past 32,767 lines: the count is written as it is, in both
// formats (the FoxPro 2.x one from the line table, the first one from its
// header field).
TEST_F(FoxPro2FileTest, LongSourcesShowTheirWholeLineCount) {
  settings::TheSettings().informationFile = true;
  fixture::Fxp2 file;
  fixture::Procedure procedure = fixture::Proc("P");
  procedure.block.lines.assign(2000, Record2(kClear));
  file.procedures.assign(20, procedure);
  fixture::Layout2 layout = fixture::BuildLayout2(file);
  ASSERT_GT(layout.sourceLines, 40000);
  RunOutcome outcome = DecodeInMemory(layout.bytes);
  EXPECT_TRUE(Contains(outcome.information, "There were " + std::to_string(layout.sourceLines) +
                                                " original lines of code.\n"))
      << outcome.information.substr(0, 600);

  fixture::Fxp first;
  first.main.lines = {fixture::Record(kClear)};
  first.debug = true;
  first.sourceLines = 40000;
  outcome = DecodeInMemory(fixture::Build(first));
  EXPECT_TRUE(Contains(outcome.information, "There were 40000 original lines of code.\n"))
      << outcome.information.substr(0, 600);
}

TEST_F(FoxPro2FileTest, DamagedProcedureTablesEndInTheDesignedWays) {
  const std::string expectedMain = "* PROG.TVP\nCLEAR\nDO MENU.SPR\n";
  struct Case {
    const char* label;
    void (*damage)(fixture::Fxp2&, const fixture::Layout2&);
    std::vector<std::string> procedures;  // the PROCEDURE lines decoded, in order
    int endCode;                          // -1: decoded to the end
  };
  const Case cases[] = {
      // The header places the table past the end of the file: the file is
      // damaged, and what lies inside is decoded before the read error.
      {"count far beyond the table", [](fixture::Fxp2& f, const fixture::Layout2&) { f.procCountOverride = 0xFFFF; },
       {"printit", "longname10"}, kReadErrorCode},
      {"a table offset past the end of the file",
       [](fixture::Fxp2& f, const fixture::Layout2&) { f.procTableOffsetOverride = 0x00FFFFFF; }, {}, kReadErrorCode},
      // Count 0 is a file without procedures; entries inside the table that
      // point nowhere are skipped, as every table entry is.
      {"count 0 hides the table", [](fixture::Fxp2& f, const fixture::Layout2&) { f.procCountOverride = 0; }, {}, -1},
      {"a block offset past the end of the file is skipped",
       [](fixture::Fxp2& f, const fixture::Layout2&) { f.procedures[0].offsetOverride = 0x7FFFFFF0; },
       {"longname10"}, -1},
      {"a block offset into the header is skipped",
       [](fixture::Fxp2& f, const fixture::Layout2&) { f.procedures[0].offsetOverride = 0; }, {"longname10"}, -1},
      {"an entry pointing at the procedure table itself is skipped",
       [](fixture::Fxp2& f, const fixture::Layout2& l) { f.procedures[1].offsetOverride = l.procTable - 0x2A; },
       {"printit"}, -1},
  };
  for (const Case& c : cases) {
    fixture::Fxp2 file = TwoProcedures();
    c.damage(file, fixture::BuildLayout2(file));
    RunOutcome outcome = DecodeInMemory(fixture::Build2(file));
    EXPECT_EQ(outcome.endCode, c.endCode) << c.label;
    EXPECT_EQ(outcome.decoded.rfind(expectedMain, 0), 0u) << c.label << "\n" << outcome.decoded;
    std::vector<std::string> seen;
    for (std::size_t at = outcome.decoded.find("PROCEDURE "); at != std::string::npos;
         at = outcome.decoded.find("PROCEDURE ", at + 1)) {
      seen.push_back(outcome.decoded.substr(at + 10, outcome.decoded.find('\n', at) - at - 10));
    }
    EXPECT_EQ(seen, c.procedures) << c.label;
    EXPECT_EQ(Contains(outcome.decoded, "* EOF PROG.TVP\n"), c.endCode == -1) << c.label;
  }
}

TEST_F(FoxPro2FileTest, HeaderPlacingAPiecePastTheEndIsADiskReadError) {
  settings::TheSettings().informationFile = true;
  const Bytes whole = fixture::Build2(TwoProcedures());
  const std::size_t size = whole.size();
  struct Case {
    const char* label;
    std::size_t field;
    std::uint32_t value;
  };
  // Each field that places a piece, pointed or stretched past the end.
  const Case cases[] = {
      {"trailer", 0x0A, static_cast<std::uint32_t>(size)},
      {"path area", 0x0E, static_cast<std::uint32_t>(size - 2)},
      {"path area length", 0x12, 0x10000},
      {"block-info table", 0x34, static_cast<std::uint32_t>(size)},
      {"line entries", 0x38, 0x7FFFFFFF},
      {"line table", 0x3C, 0x7FFFFF00},
  };
  for (const Case& c : cases) {
    Bytes damaged = whole;
    for (int i = 0; i < 4; ++i) damaged[c.field + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.value >> (8 * i));
    RunOutcome outcome = DecodeInMemory(damaged);
    EXPECT_EQ(outcome.endCode, kReadErrorCode) << c.label;
    EXPECT_TRUE(outcome.runTimeError) << c.label;
    // Everything inside the file is decoded first; only the end is missing.
    EXPECT_TRUE(Contains(outcome.decoded, "* EOP longname10\n")) << c.label;
    EXPECT_FALSE(Contains(outcome.decoded, "* EOF ")) << c.label;
  }
  // The main block's own length, reaching past the end.
  Bytes longMain = whole;
  longMain[0x48] = static_cast<std::uint8_t>(size - 0x48 + 1);
  longMain[0x49] = static_cast<std::uint8_t>((size - 0x48 + 1) >> 8);
  EXPECT_EQ(DecodeInMemory(longMain).endCode, kReadErrorCode);
  // Without debugging the line table is absent by design.
  fixture::Fxp2 noDebug = TwoProcedures();
  noDebug.debug = false;
  EXPECT_EQ(DecodeInMemory(fixture::Build2(noDebug)).endCode, -1);
}

TEST_F(FoxPro2FileTest, EveryCutEndsWithDiskReadErrorAndKeepsWhatWasDecoded) {
  fixture::Layout2 layout = fixture::BuildLayout2(TwoProcedures());
  const Bytes& whole = layout.bytes;
  RunOutcome complete = DecodeInMemory(whole);
  ASSERT_EQ(complete.endCode, -1);
  const std::string withoutTrailer = complete.decoded.substr(0, complete.decoded.rfind("* EOF "));
  // Below three bytes no signature fits: such a file is of unknown type.
  for (std::size_t size = 3; size < whole.size(); ++size) {
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    RunOutcome outcome = DecodeInMemory(cut);
    EXPECT_EQ(outcome.endCode, kReadErrorCode) << size;
    EXPECT_TRUE(outcome.runTimeError) << size;
    // Behind the code only the tables are missing: every block is decoded.
    if (size >= static_cast<std::size_t>(layout.procTable) + 15 * 2) {
      EXPECT_EQ(outcome.decoded, withoutTrailer) << size;
    }
  }
}

}  // namespace
