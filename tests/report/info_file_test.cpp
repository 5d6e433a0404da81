#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/output.h"
#include "platform/clock.h"
#include "report/info_file.h"
#include "support/decode_harness.h"

namespace {

using testing_support::DecodeHarness;

struct InfoHarness {
  DecodeHarness decode;
  output::TextOutput info;
  std::string text;

  InfoHarness() {
    output::OpenCapture(info, &text);
    decode.context.infoFile = &info;
    decode.settings.informationFile = true;
    decode.settings.outputExtension = ".TVP";
    decode.context.inputName = "SALES.FXP";
    decode.context.baseName = "SALES";
    decode.context.header.versionText = "2.0";
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
};

TEST(InformationFile, WholeFileWithDebuggingInfoAndProcedures) {
  InfoHarness h;
  h.decode.context.header.noDebug = false;
  h.decode.context.header.sourceLineCount = 42;
  h.decode.SetNames({"total", "_tmp", "a1", "zeta", "b"});
  std::string today = report::RunDateText(platform::LocalDate());
  report::WriteInformationHeader(h.decode.context);

  h.decode.context.procName = "report";
  h.decode.SetNames({"total", "_tmp", "a1"});
  report::WriteProcedureNames(h.decode.context);

  h.decode.context.procName = "empty";
  h.decode.context.names.lastIndex = -1;
  report::WriteProcedureNames(h.decode.context);

  std::vector<std::string> expected = {
      "Input file:  SALES.FXP        Version: 2.0",
      "Output file: SALES.TVP        Date: " + today,
      "",
      "The program was compiled with FOXPRO.",
      "Debugging info was included in the compiled file.",
      "There were 42 original lines of code.",
      "",
      "> The main program contained the following variable names:",
      "   _tmp",
      "   a1",
      "   b",
      "   total",
      "   zeta",
      "",
      "> REPORT contained the following variable names:",
      "   _tmp",
      "   a1",
      "   total",
      "",
      "> EMPTY contained no variable names.",
      "",
  };
  EXPECT_EQ(h.Lines(), expected);
}

// Bytes from 0x80 on sort before the ASCII ones, a name sorts before the
// longer ones it begins (also when they go on with 0x80), and repeats stay.
// What an entry's room holds past its name counts for nothing.
TEST(InformationFile, NamesSortBySignedBytesAndShorterFirst) {
  InfoHarness h;
  h.decode.context.procName = "p";
  for (decode::NameEntry& entry : h.decode.context.names.entries) entry.chars.fill('~');
  h.decode.SetNames({"ab", "ab\x80", "a", "\x8Ez", "z", "abcdefghij", "abcdefghi", "9x", "_1", "a\x80\x80", "ab"});
  report::WriteProcedureNames(h.decode.context);
  std::vector<std::string> expected = {
      "> P contained the following variable names:",
      "   \x8Ez", "   9x", "   _1", "   a", "   a\x80\x80", "   ab", "   ab", "   ab\x80",
      "   abcdefghi", "   abcdefghij", "   z", "",
  };
  EXPECT_EQ(h.Lines(), expected);
}

TEST(InformationFile, NodebugFileAndMainProgramWithoutNames) {
  InfoHarness h;
  h.decode.context.header.noDebug = true;
  h.decode.context.header.sourceLineCount = 99;
  h.decode.settings.outputExtension = ".PRG";
  h.decode.context.names.lastIndex = -1;
  report::WriteInformationHeader(h.decode.context);
  std::vector<std::string> lines = h.Lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1].substr(0, 36), "Output file: SALES.PRG        Date: ");
  EXPECT_EQ(lines[4], "The NODEBUG option was selected at compilation.");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "> The main program contained no variable names.");
  EXPECT_EQ(lines[7], "");
}

TEST(InformationFile, LineCountOfZeroOnDiskShowsMinusOne) {
  InfoHarness h;
  h.decode.context.header.noDebug = false;
  h.decode.context.header.sourceLineCount = -1;
  report::WriteInformationHeader(h.decode.context);
  EXPECT_EQ(h.Lines()[5], "There were -1 original lines of code.");
}

TEST(InformationFile, NothingIsWrittenWhenNotWanted) {
  InfoHarness h;
  h.decode.settings.informationFile = false;
  h.decode.SetNames({"a"});
  report::WriteInformationHeader(h.decode.context);
  report::WriteProcedureNames(h.decode.context);
  EXPECT_EQ(h.text, "");
}

TEST(InformationFile, RunDateIsNotPadded) {
  EXPECT_EQ(report::RunDateText({1992, 3, 1}), "3-1-1992");
  EXPECT_EQ(report::RunDateText({1991, 12, 25}), "12-25-1991");
  EXPECT_EQ(report::RunDateText({1992, 3, 7}), "3-7-1992");
}

}  // namespace
