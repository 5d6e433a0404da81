// The per-file run over files built by the fixture library: the version
// line, the header, the procedure table walk, the frame and the summary.
#include <gtest/gtest.h>

#include <optional>

#include <string>

#include "platform/console.h"
#include "run/decode_file.h"
#include "settings/settings.h"
#include "support/decode_harness.h"
#include "support/fxp_builder.h"

namespace {

using fixture::Bytes;
using fixture::Record;

constexpr int kClear = 0x0E;
constexpr int kUnknownCommand = 0x8F;  // no command word: a marker and an error line

using testing_support::DecodeInMemory;
using RunOutcome = testing_support::MemoryDecode;

struct DecodeFileTest : ::testing::Test {
  void SetUp() override { settings::TheSettings() = settings::Settings{}; }
  void TearDown() override { settings::TheSettings() = settings::Settings{}; }
};

TEST_F(DecodeFileTest, VersionLineAndNewerVersionWarning) {
  struct Case {
    std::uint8_t major, minor;
    const char* text;
    bool warning;
  };
  const Case cases[] = {
      {2, 0, "2.00", true}, {1, 1, "1.01", false}, {0, 5, "1.05", true},
      {1, 0, "1.00", false}, {0, 0, "1.00", false}, {10, 5, "10.0", true},
  };
  for (const Case& c : cases) {
    fixture::Fxp file;
    file.major = c.major;
    file.minor = c.minor;
    RunOutcome outcome = DecodeInMemory(fixture::Build(file));
    EXPECT_EQ(outcome.endCode, -1);
    EXPECT_NE(outcome.screen.find(std::string("\nPROG.FXP was complied with version ") + c.text + " of FOXPRO\n"),
              std::string::npos)
        << outcome.screen;
    EXPECT_EQ(outcome.screen.find("A newer version of FOXPRO may have been used\n") != std::string::npos, c.warning)
        << c.text;
  }
}

TEST_F(DecodeFileTest, EmptyMainBlockGivesOnlyTheFrame) {
  RunOutcome outcome = DecodeInMemory(fixture::Build(fixture::Fxp{}));
  EXPECT_EQ(outcome.decoded, "* PROG.TVP\n* EOF PROG.TVP\n");
  EXPECT_EQ(outcome.screen,
            "\nPROG.FXP was complied with version 1.01 of FOXPRO\n"
            "Tavrining: PROG.FXP\n"
            "       TO: PROG.TVP\n"
            "MAIN       Loading Variables - Recovering \n");
}

TEST_F(DecodeFileTest, ProceduresAreFramedInTableOrderWithLowerCaseNames) {
  fixture::Fxp file;
  file.main.lines = {Record(kClear)};
  file.main.padding = {0x00};  // a byte after the records, inside the block
  fixture::Block one;
  one.lines = {Record(kClear), Record(kClear)};
  file.procedures.push_back(fixture::Proc("PRINTIT", one));
  file.procedures.push_back(fixture::Proc("TOTAL"));
  file.procedures.back().nameFiller = ' ';
  file.procedures.push_back(fixture::Proc("ABCDEFGHIJ"));
  RunOutcome outcome = DecodeInMemory(fixture::Build(file));
  EXPECT_EQ(outcome.decoded,
            "* PROG.TVP\nCLEAR\n"
            "********************\nPROCEDURE printit\nCLEAR\nCLEAR\n* EOP printit\n*\n"
            "********************\nPROCEDURE total\n* EOP total\n*\n"
            "********************\nPROCEDURE abcdefghij\n* EOP abcdefghij\n*\n"
            "* EOF PROG.TVP\n");
  EXPECT_NE(outcome.screen.find("MAIN       Loading Variables - Recovering \n"
                                "PRINTIT    Loading Variables - Recovering \n"
                                "TOTAL      Loading Variables - Recovering \n"
                                "ABCDEFGHIJ Loading Variables - Recovering \n"),
            std::string::npos)
      << outcome.screen;
}

TEST_F(DecodeFileTest, ProcedureTableEndsAndSkipsByOffsetAndAreaLimit) {
  auto framed = [](const RunOutcome& outcome) {
    std::string names;
    for (std::size_t at = outcome.decoded.find("PROCEDURE "); at != std::string::npos;
         at = outcome.decoded.find("PROCEDURE ", at + 1)) {
      names += outcome.decoded.substr(at + 10, outcome.decoded.find('\n', at) - at - 10) + ";";
    }
    return names;
  };
  fixture::Fxp base;
  base.procedures = {fixture::Proc("A"), fixture::Proc("B"), fixture::Proc("C")};

  // No procedure table offset: only the main program.
  fixture::Fxp noTable = base;
  noTable.procTableOffsetOverride = 0;
  EXPECT_EQ(framed(DecodeInMemory(fixture::Build(noTable))), "");

  // An entry with offset 0 (or less) ends the table.
  fixture::Fxp ended = base;
  ended.procedures[1].offsetOverride = 0;
  EXPECT_EQ(framed(DecodeInMemory(fixture::Build(ended))), "a;");
  ended.procedures[1].offsetOverride = -5;
  EXPECT_EQ(framed(DecodeInMemory(fixture::Build(ended))), "a;");

  // A block at or beyond the area limit is skipped without a message.
  fixture::Fxp beyond = base;
  beyond.procedures[0].offsetOverride = 100000;
  RunOutcome skipped = DecodeInMemory(fixture::Build(beyond));
  EXPECT_EQ(framed(skipped), "b;c;");
  EXPECT_EQ(skipped.endCode, -1);

  // With a debugging section the area ends there: entries past it end the
  // table, however many the file holds.
  fixture::Fxp debug = base;
  debug.debug = true;
  fixture::Layout layout = fixture::BuildLayout(debug);
  debug.debugOffsetOverride = layout.procTableOffset + 2 * 14;
  EXPECT_EQ(framed(DecodeInMemory(fixture::Build(debug))), "a;b;");

  // Without a terminating entry the table ends at the end of the file.
  fixture::Fxp open = base;
  open.terminateTable = false;
  EXPECT_EQ(framed(DecodeInMemory(fixture::Build(open))), "a;b;c;");
}

// A debugging offset at the very end is an empty section with all the code
// before it, not damage (offsets past the end are, below).
TEST_F(DecodeFileTest, EmptyDebuggingSectionAtTheEndDecodesToTheEnd) {
  fixture::Fxp file;
  file.main.lines = {Record(kClear)};
  file.procedures = {fixture::Proc("A")};
  file.debug = true;
  file.debugBytes.clear();
  file.debugOffsetOverride = static_cast<std::int32_t>(fixture::Build(file).size());
  RunOutcome outcome = DecodeInMemory(fixture::Build(file));
  EXPECT_EQ(outcome.endCode, -1);
  EXPECT_NE(outcome.decoded.find("CLEAR\n********************\nPROCEDURE a\n"), std::string::npos) << outcome.decoded;
  EXPECT_NE(outcome.decoded.find("* EOF PROG.TVP\n"), std::string::npos) << outcome.decoded;
}

TEST_F(DecodeFileTest, ErrorSummaryCountsAndListsErrorLines) {
  struct Case {
    std::vector<int> commands;
    std::string countLine;
    std::string listStart;
    const char* screenWord;
  };
  std::vector<int> many(300, kUnknownCommand);
  const Case cases[] = {
      {{kClear, kUnknownCommand}, "* This File Contained 1 Possible Error. Check Before Use!",
       "* Errors by Line Number : 3\n", "Error."},
      {{kClear, kClear, kUnknownCommand, kClear, kClear, kClear, kClear, kUnknownCommand, kClear, kClear,
        kUnknownCommand},
       "* This File Contained 3 Possible Errors. Check Before Use!", "* Errors by Line Number : 4, 9, 12\n",
       "Errors."},
      {many, "* This File Contained 256 Possible Errors. Check Before Use!", "* Errors by Line Number : 2, 3, 4, ",
       "Errors."},
  };
  for (const Case& c : cases) {
    fixture::Fxp file;
    for (int command : c.commands) file.main.lines.push_back(Record(static_cast<std::uint8_t>(command)));
    RunOutcome outcome = DecodeInMemory(fixture::Build(file));
    std::size_t count = outcome.decoded.find(c.countLine + "\n" + c.listStart);
    ASSERT_NE(count, std::string::npos) << outcome.decoded.substr(outcome.decoded.size() > 400 ? outcome.decoded.size() - 400 : 0);
    EXPECT_NE(outcome.screen.find(std::string("\a*** PROG.FXP Contained Decoding ") + c.screenWord +
                                  " Please Check Last Line.\n"),
              std::string::npos)
        << outcome.screen;
    EXPECT_EQ(outcome.decoded.substr(outcome.decoded.size() - 15), "* EOF PROG.TVP\n");
  }
  // Past 256 the list holds the first 256 line numbers: 2 to 257.
  fixture::Fxp file;
  for (int command : many) file.main.lines.push_back(Record(static_cast<std::uint8_t>(command)));
  RunOutcome outcome = DecodeInMemory(fixture::Build(file));
  EXPECT_NE(outcome.decoded.find(", 256, 257\n* EOF"), std::string::npos);
  EXPECT_EQ(outcome.decoded.find(", 258"), std::string::npos);
}

// A text past 32,767 and past 65,535 lines: the summary names the lines
// where the markers stand, not numbers wrapped at 16 bits.
TEST_F(DecodeFileTest, ErrorLineNumbersOfALongTextDoNotWrap) {
  fixture::Fxp file;
  fixture::Block block;
  block.lines.assign(3000, Record(kClear));
  for (int i = 0; i < 25; ++i) file.procedures.push_back(fixture::Proc("P" + std::to_string(i), block));
  file.procedures[11].block.lines.back() = Record(kUnknownCommand);
  file.procedures[22].block.lines.back() = Record(kUnknownCommand);
  RunOutcome outcome = DecodeInMemory(fixture::Build(file));
  std::vector<std::string> lines = testing_support::SplitLines(outcome.decoded);
  std::vector<std::size_t> markers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("UNK_C:")) markers.push_back(i + 1);
  }
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_GT(markers[0], 32767u);
  EXPECT_GT(markers[1], 65535u);
  EXPECT_NE(outcome.decoded.find("* Errors by Line Number : " + std::to_string(markers[0]) + ", " +
                                 std::to_string(markers[1]) + "\n"),
            std::string::npos)
      << outcome.decoded.substr(outcome.decoded.size() - 200);
}

TEST_F(DecodeFileTest, ScreenDeviceShowsNoCreatingOrRecoveringLines) {
  settings::TheSettings().device = settings::OutputDevice::Screen;
  settings::TheSettings().informationFile = true;
  fixture::Fxp file;
  file.procedures.push_back(fixture::Proc("P"));
  RunOutcome outcome = DecodeInMemory(fixture::Build(file));
  EXPECT_EQ(outcome.screen,
            "\nPROG.FXP was complied with version 1.01 of FOXPRO\n"
            "Tavrining: PROG.FXP\n"
            "       TO: PROG.TVP\n");
}

TEST_F(DecodeFileTest, InformationFileLineOnTheScreenAndFrame) {
  settings::TheSettings().informationFile = true;
  settings::TheSettings().outputPath = "out/";
  std::string information;
  std::string screen;
  std::string decoded;
  Bytes bytes = fixture::Build(fixture::Fxp{});
  platform::ConsoleCapture(&screen);
  run::DecodeMemory("PROG.FXP", bytes.data(), bytes.size(), &decoded, &information);
  platform::ConsoleCapture(nullptr);
  EXPECT_NE(screen.find("       TO: out/PROG.TVP\n Creating: out/PROG.MAP Information File\n"), std::string::npos)
      << screen;
  EXPECT_EQ(information.rfind("* PROG.MAP\n", 0), 0u);
  EXPECT_EQ(information.substr(information.size() - 15), "* EOF PROG.MAP\n");
}

TEST_F(DecodeFileTest, OutputExtensionGetsItsDotOnce) {
  struct Case {
    const char* extension;
    const char* firstLine;
    const char* after;
  };
  const Case cases[] = {{"TXT", "* PROG.TXT\n", ".TXT"}, {".PRG", "* PROG.PRG\n", ".PRG"}, {"", "* PROG\n", ""},
                        {"ABCD", "* PROG.ABC\n", ".ABC"}};
  for (const Case& c : cases) {
    settings::TheSettings().outputExtension = c.extension;
    RunOutcome outcome = DecodeInMemory(fixture::Build(fixture::Fxp{}));
    EXPECT_EQ(outcome.decoded.rfind(c.firstLine, 0), 0u) << outcome.decoded;
    EXPECT_EQ(settings::TheSettings().outputExtension.Str(), c.after);
  }
}

TEST_F(DecodeFileTest, ShortFilesEndWithDiskReadError) {
  Bytes header = fixture::Build(fixture::Fxp{});
  fixture::Fxp twoLines;
  twoLines.main.lines = {Record(kClear), Record(kClear)};
  Bytes cutRecord = fixture::Build(twoLines);
  cutRecord.resize(cutRecord.size() - 6);  // inside the second record
  const Bytes cases[] = {
      Bytes(header.begin(), header.begin() + 35),  // shorter than the header
      cutRecord,
  };
  for (const Bytes& bytes : cases) {
    RunOutcome outcome = DecodeInMemory(bytes);
    EXPECT_EQ(outcome.endCode, 100) << bytes.size();
    EXPECT_TRUE(outcome.runTimeError);
  }
  RunOutcome partial = DecodeInMemory(cutRecord);
  EXPECT_EQ(partial.decoded, "* PROG.TVP\nCLEAR\n");  // no trailer
}

TEST_F(DecodeFileTest, HeaderPlacingATablePastTheEndIsADiskReadError) {
  fixture::Fxp file;
  file.main.lines = {Record(kClear)};
  file.procedures.push_back(fixture::Proc("SHOW", {}));
  file.debug = true;
  fixture::Layout layout = fixture::BuildLayout(file);
  const auto size = static_cast<std::int32_t>(layout.bytes.size());
  struct Case {
    const char* label;
    std::optional<std::int32_t> procTable, debug;
  };
  const Case cases[] = {
      {"procedure table past the end", size, {}},
      {"procedure table whose first entry crosses the end", size - 13, {}},
      {"debugging section past the end", {}, size + 100},
      {"negative debugging offset", {}, -5},
  };
  for (const Case& c : cases) {
    fixture::Fxp damaged = file;
    damaged.procTableOffsetOverride = c.procTable;
    damaged.debugOffsetOverride = c.debug;
    RunOutcome outcome = DecodeInMemory(fixture::Build(damaged));
    EXPECT_EQ(outcome.endCode, 100) << c.label;
    EXPECT_TRUE(outcome.runTimeError) << c.label;
    EXPECT_EQ(outcome.decoded.rfind("* PROG.TVP\nCLEAR\n", 0), 0u) << c.label << outcome.decoded;
    EXPECT_EQ(outcome.decoded.find("* EOF "), std::string::npos) << c.label;
  }
  // No procedures and no debugging section are absent by design.
  fixture::Fxp plain;
  plain.main.lines = {Record(kClear)};
  plain.procTableOffsetOverride = 0;
  Bytes whole = fixture::Build(plain);
  EXPECT_EQ(DecodeInMemory(whole).endCode, -1);
  // A main block whose length reaches one byte past the end.
  plain.main.lengthOverride = static_cast<std::uint16_t>(whole.size() - 34 + 1);
  RunOutcome longMain = DecodeInMemory(fixture::Build(plain));
  EXPECT_EQ(longMain.endCode, 100);
  EXPECT_EQ(longMain.decoded.find("* EOF "), std::string::npos);
}

TEST_F(DecodeFileTest, OutputsAreNamedAfterTheWholeNameUnlessItIsAProgram) {
  Bytes bytes = fixture::Build(fixture::Fxp{});
  // Host names are split at their last "."; any length of extension or none
  // is a name like any other.
  const std::pair<const char*, const char*> cases[] = {
      {"PROG.FXP", "PROG.TVP"},       {"prog.fxp", "prog.TVP"},         {"EVIM.v2.FXP", "EVIM.v2.TVP"},
      {"X.SPX", "X.SPX.TVP"},         {"X.v2.spx", "X.v2.spx.TVP"},     {"README", "README.TVP"},
      {"PROG.FXPP", "PROG.FXPP.TVP"}, {"a:b.FXP", "a:b.TVP"},
  };
  for (const auto& [name, output] : cases) {
    RunOutcome outcome = DecodeInMemory(bytes, name);
    EXPECT_EQ(outcome.endCode, -1) << name;
    EXPECT_EQ(outcome.decoded.rfind("* " + std::string(output) + "\n", 0), 0u) << name;
    EXPECT_NE(outcome.decoded.find("* EOF " + std::string(output) + "\n"), std::string::npos) << name;
  }
}

TEST_F(DecodeFileTest, OtherFilesAreIdentifiedAndNotDecoded) {
  RunOutcome outcome = DecodeInMemory({0xFE, 0x2A, 0x01, 0x00});
  EXPECT_EQ(outcome.endCode, -1);
  EXPECT_EQ(outcome.decoded, "");
  EXPECT_EQ(outcome.screen, "\nPROG.FXP is an encrypted FoxPro file.\nNo known disassembler is available.\n");
}

// Too short for any signature: a verdict, not a read error.
TEST_F(DecodeFileTest, FilesShorterThanASignatureAreOfUnknownType) {
  for (const Bytes& bytes : {Bytes{}, Bytes{0xFE}, Bytes{0xFE, 0xF2}, Bytes{'A', 'B'}}) {
    RunOutcome outcome = DecodeInMemory(bytes);
    EXPECT_EQ(outcome.endCode, -1) << bytes.size();
    EXPECT_EQ(outcome.decoded, "");
    EXPECT_EQ(outcome.screen, "\nPROG.FXP is a file of unknown type.\n");
  }
}

}  // namespace
