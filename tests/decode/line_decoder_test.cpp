#include "decode/line_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "run/decode_file.h"
#include "support/decode_harness.h"
#include "support/fxp_builder.h"

namespace {

using testing_support::Append;
using testing_support::Bytes;
using testing_support::DecodeHarness;
using testing_support::LineRecord;

struct LineCase {
  const char* label;
  Bytes record;
  std::string line;
  bool error;
};

// Decodes one record with the names custno, x, total, customer and checks
// the written line, its error recording and that exactly the record was read.
void ExpectLines(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    DecodeHarness h;
    h.SetNames({"custno", "x", "total", "customer"});
    Bytes file = c.record;
    file.push_back(0x99);  // the next record must not be touched
    h.Load(file);
    h.context.lineCount = 1;
    decode::DecodeLine(h.context);
    EXPECT_EQ(h.text, c.line + "\n") << c.label;
    EXPECT_EQ(h.context.lineCount, 2) << c.label;
    EXPECT_EQ(h.context.errorCount, c.error ? 1 : 0) << c.label;
    if (c.error) {
      EXPECT_EQ(h.context.errorLines[1], 2) << c.label;
    }
    EXPECT_EQ(fxp::Position(h.reader), static_cast<std::int64_t>(c.record.size())) << c.label;
  }
}

TEST(LineDecoder, RecordsFromTheFormat) {
  ExpectLines({
      {"USE INDEX",
       {0x0B, 0x00, 0x51, 0xF7, 0x03, 0x00, 0x40, 0xF7, 0x00, 0x00, 0xFD},
       "USE customer INDEX custno", false},
      {"SET COLOR TO", {0x09, 0x00, 0x47, 0x07, 0x70, 0xF8, 0x00, 0x1F, 0xFD}, "SET COLOR TO W+/B", false},
      {"text line", {0x08, 0x00, 0x01, 0x44, 0x49, 0x52, 0x0A, 0xFD}, "DIR", false},
      {"unknown command", {0x04, 0x00, 0x8F, 0xFD}, "UNK_C:$8F", true},
      {"@ SAY COLOR PICTURE",
       {0x1C, 0x00, 0x04, 0xFC, 0xF8, 0x01, 0x01, 0xFD, 0x07, 0xFC, 0xF8, 0x01, 0x02, 0xFD,
        0x67, 0xF7, 0x01, 0x00, 0x8D, 0xF8, 0x00, 0x1F, 0x56, 0xFB, 0x02, 0x39, 0x39, 0xFD},
       "@ 1, 2 SAY x PICTURE 99 COLOR W+/B", false},
  });
}

TEST(LineDecoder, CommandForms) {
  ExpectLines({
      {"bare SET", LineRecord(0x47, {}), "SET", false},
      {"SET unknown keyword", LineRecord(0x47, {0x70}), "SET  UNK_S:$70", true},
      {"SET TALK OFF", LineRecord(0x47, {0x32, 0x53}), "SET TALK OFF", false},
      {"0x54 writes no word", LineRecord(0x54, {0xF7, 0x02, 0x00}), "total", false},
      {"verbatim keeps leading spaces", LineRecord(0xFB, {0x06, ' ', ' ', '*', 'h', 'i', ' '}), "  *hi", false},
      {"verbatim then tokens", LineRecord(0xFB, {0x01, 'a', 0x53}), "a OFF", false},
      {"text stops at a code byte", LineRecord(0x01, {' ', 'N', 'O', 'T', 'E', 0xF3, 'z', 'z'}), "NOTE", false},
      {"text never runs on past the record", LineRecord(0x01, {'A', 'B'}), "AB", false},
      {"text without its NUL", LineRecord(0x01, {'A', 0x00, 'B', 0x0A}), "AB", false},
      {"? skips a byte number", LineRecord(0x02, {0xF8, 0x01, 0x05, 0xF7, 0x01, 0x00}), "? x", false},
      {"?? skips a word number", LineRecord(0x03, {0xF9, 0x02, 0x10, 0x00, 0xF7, 0x01, 0x00}), "?? x", false},
      {"? keeps any other first byte", LineRecord(0x02, {0xF7, 0x01, 0x00}), "? x", false},
      {"? alone", LineRecord(0x02, {}), "?", false},
      {"plain command", LineRecord(0x1B, {}), "ELSE", false},
      {"command 0x00", LineRecord(0x00, {}), "UNK_C:$00", true},
      {"command beyond the table", LineRecord(0xF0, {}), "UNK_C:$F0", true},
  });
}

TEST(LineDecoder, Tokens) {
  ExpectLines({
      {"brackets and comma", LineRecord(0x15, {0xF6, 0x01, 0x00, 0xFC, 0xF8, 0x02, 0x0A, 0xFD, 0x07,
                                                0xFC, 0xF8, 0x02, 0x14, 0xFD, 0x03}),
       "DIMENSION x( 10, 20)", false},
      {"open bracket", LineRecord(0x4A, {0x02}), "STORE(", false},
      {"assignment", LineRecord(0x54, {0xF7, 0x01, 0x00, 0x10, 0xFC, 0xF8, 0x01, 0x07, 0xFD}), "x = 7", false},
      {"system variable", LineRecord(0x4A, {0xED, 0x05}), "STORE _PAGENO", false},
      {"unknown system variable", LineRecord(0x4A, {0xED, 0x2A}), "STORE _UNK_V:$2A", true},
      {"alias", LineRecord(0x4A, {0xF4, 0x03, 0x00, 0xF7, 0x00, 0x00}), "STORE customer.custno", false},
      {"work area", LineRecord(0x4A, {0xF5, 0x0D, 0xF7, 0x02, 0x00}), "STORE M.total", false},
      {"bad work area", LineRecord(0x4A, {0xF5, 0x0B, 0x53}), "STORE  UNK_A:$0B OFF", true},
      {"byte number", LineRecord(0x48, {0xF8, 0x01, 0x05}), "SKIP 5", false},
      {"no number in DISPLAY", LineRecord(0x17, {0x4C, 0xF8, 0x01, 0x05}), "DISPLAY NEXT", false},
      {"no number in LIST", LineRecord(0x2B, {0xF8, 0x01, 0x05, 0x1C}), "LIST ALL", false},
      {"word numbers vanish", LineRecord(0x48, {0xF9, 0x03, 0x2C, 0x01, 0x53}), "SKIP OFF", false},
      {"string without delimiters", LineRecord(0x51, {0xFB, 0x03, 'a', '"', 'b'}), "USE a\"b", false},
      {"empty string", LineRecord(0x51, {0xFB, 0x00, 0x53}), "USE  OFF", false},
      {"clause word", LineRecord(0x0F, {0x1C}), "CLOSE ALL", false},
      {"unknown clause", LineRecord(0x0F, {0xF3}), "CLOSE  UNK_E:$F3", true},
      {"clause 0x00", LineRecord(0x0F, {0x00}), "CLOSE  UNK_E:$00", true},
      {"MACRO outside SAVE", LineRecord(0x51, {0xCD, 0xFB, 0x01, 'f'}), "USE  f", false},
      {"MACRO in SAVE", LineRecord(0x44, {0xCD}), "SAVE MACRO", false},
      {"BROWSE field option", LineRecord(0x09, {0x35, 0xF7, 0x00, 0x00, 0x3E}), "BROWSE FIELDS custno :H", false},
      // The statement level writes 0x03 itself: no clause lookup, no note.
      {"SUM bracket", LineRecord(0x4B, {0xF7, 0x02, 0x00, 0x03}), "SUM total)", false},
      {"CALCULATE WHILE note", LineRecord(0x7D, {0x78}),
       "CALCULATE WHILE  && PROBABLE ERROR: Verify syntactical sequence!", true},
      {"unknown name: two spaces before the note", LineRecord(0x4A, {0xF7, 0x09, 0x00}),
       "STORE UNK_VARIABLE  && VARIABLE NOT IN TABLE", true},
      {"unknown array name", LineRecord(0x15, {0xF6, 0x09, 0x00, 0x03}),
       "DIMENSION UNK_VARIABLE()  && VARIABLE NOT IN TABLE", true},
      {"last note wins", LineRecord(0x7D, {0xF7, 0x09, 0x00, 0x78}),
       "CALCULATE UNK_VARIABLE WHILE  && PROBABLE ERROR: Verify syntactical sequence!", true},
      {"name note after syntax note", LineRecord(0x7D, {0x78, 0xF7, 0x09, 0x00}),
       "CALCULATE WHILE UNK_VARIABLE  && VARIABLE NOT IN TABLE", true},
      {"operands may reach past the stream end", Bytes{0x05, 0x00, 0x48, 0xF8, 0x01, 0x05, 0xFD}, "SKIP 5", false},
  });
}

TEST(LineDecoder, ColourClauseMove) {
  ExpectLines({
      {"moved behind the later clauses",
       LineRecord(0x04, {0x67, 0xF7, 0x01, 0x00, 0x8D, 0xF8, 0x00, 0x1F, 0x07, 0xF8, 0x00, 0x70, 0x56,
                         0xFB, 0x02, '9', '9'}),
       "@ SAY x PICTURE 99 COLOR W+/B, N/W", false},
      {"SCHEME stays in the clause",
       LineRecord(0x73, {0x8E, 0xF7, 0x01, 0x00, 0x8D, 0xC9, 0xF8, 0x01, 0x05, 0x94}),
       "DEFINE WINDOW x POPUP COLOR SCHEME 5", false},
      {"last in the record: stays in place",
       LineRecord(0x04, {0x67, 0xF7, 0x01, 0x00, 0x8D, 0xF8, 0x00, 0x07}), "@ SAY x COLOR W/N", false},
      {"first in an empty line: never moved",
       LineRecord(0x54, {0x8D, 0xF8, 0x00, 0x1F, 0x56}), "COLOR W+/B PICTURE", false},
      {"a second clause replaces the first",
       LineRecord(0x04, {0x67, 0x8D, 0xF8, 0x00, 0x07, 0x56, 0x8D, 0xF8, 0x00, 0x1F, 0x3C}),
       "@ SAY PICTURE GET COLOR W+/B", false},
      {"moved clause and note",
       LineRecord(0x04, {0x67, 0xF7, 0x09, 0x00, 0x8D, 0xF8, 0x00, 0x07, 0x56}),
       "@ SAY UNK_VARIABLE PICTURE COLOR W/N && VARIABLE NOT IN TABLE", true},
  });
}

TEST(LineDecoder, ColourClauseBeyond255CharactersIsLost) {
  // " COLOR W+/B" starts at 247: only "COLOR W" lies within the first 255
  // characters that a move keeps.
  Bytes tokens = {0xFB, 245};
  tokens.insert(tokens.end(), 245, 'a');
  Append(tokens, {0x8D, 0xF8, 0x00, 0x1F, 0x56});
  DecodeHarness h;
  h.Load(LineRecord(0x04, tokens));
  decode::DecodeLine(h.context);
  EXPECT_EQ(h.text, "@ " + std::string(245, 'a') + " PICTURE COLOR W\n");

  DecodeHarness far;
  Bytes longTokens = {0xFB, 0xFF};
  longTokens.insert(longTokens.end(), 0xFF, 'b');
  Append(longTokens, {0x8D, 0xF8, 0x00, 0x1F, 0x56});
  far.Load(LineRecord(0x04, longTokens));
  decode::DecodeLine(far.context);
  EXPECT_EQ(far.text, "@ " + std::string(255, 'b') + " PICTURE\n");
}

TEST(LineDecoder, MalformedLengthsStillAdvance) {
  // Lengths 0 to 3 cannot hold the record's own bytes; each call must still
  // move on, so a code block of such records ends.
  for (std::uint8_t length = 0; length < 4; ++length) {
    for (std::uint8_t command : {std::uint8_t{0x01}, std::uint8_t{0x47}, std::uint8_t{0x1B}}) {
      DecodeHarness h;
      h.Load({length, 0x00, command, 'x', 'y', 0x0A, 0x00, 0x00, 0x00});
      decode::DecodeLine(h.context);
      EXPECT_EQ(fxp::Position(h.reader), 4) << int(length) << " " << int(command);
      EXPECT_EQ(h.context.lineCount, 1);
    }
  }
}

TEST(LineDecoder, ConsecutiveRecordsAndTheRecordEnd) {
  DecodeHarness h;
  h.SetNames({"custno"});
  Bytes file = LineRecord(0x1B, {}, 0x11);
  Append(file, LineRecord(0x01, {'*', ' ', 'x', 0x0A, 'j', 'u', 'n', 'k'}));
  Append(file, LineRecord(0x18, {0xF7, 0x00, 0x00}));
  h.Load(file);
  while (fxp::Position(h.reader) < static_cast<std::int64_t>(file.size())) decode::DecodeLine(h.context);
  EXPECT_EQ(h.Lines(), (std::vector<std::string>{"ELSE", "* x", "DO custno"}));
}

TEST(LineDecoder, ErrorListStopsAt256) {
  DecodeHarness h;
  Bytes file;
  for (int i = 0; i < 258; ++i) Append(file, LineRecord(0x8F, {}));
  h.Load(file);
  for (int i = 0; i < 258; ++i) decode::DecodeLine(h.context);
  EXPECT_EQ(h.context.lineCount, 258);
  EXPECT_EQ(h.context.errorCount, 256);
  EXPECT_EQ(h.context.errorLines[256], 256);
  EXPECT_EQ(h.Lines().back(), "UNK_C:$8F");
}

TEST(LineDecoder, ReadingPastTheFileEndsTheRun) {
  DecodeHarness h;
  h.Load({0x20, 0x00, 0x4A, 0xF7});
  EXPECT_EQ(testing_support::RunEndCode([&] { decode::DecodeLine(h.context); }), 100);
}

TEST(LineDecoder, AFailedWriteEndsTheRunAsAWriteError) {
  // An output whose writes fail (a file open only for reading): the line's
  // write reaches it inside DecodeLine, and the run ends with the write
  // error instead of going on or ending as a success.
  DecodeHarness h;
  h.Load(LineRecord(0x1B, {}));
  output::DropOutput(h.output);
  h.output.kind = output::OutputKind::Disk;
  ASSERT_EQ(platform::OpenForReading(h.output.file, "/dev/full"), 0);
  output::WriteText(h.output, std::string(65535, 'x'));  // just short of a flush
  EXPECT_EQ(testing_support::RunEndCode([&] { decode::DecodeLine(h.context); }), 101);
}

}  // namespace

namespace {

// "a...a"+"a...a"+... of the given string lengths, as one expression.
Bytes SumOfStrings(const std::vector<int>& lengths) {
  Bytes tokens = {0xFC};
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    tokens.push_back(0xFB);
    tokens.push_back(static_cast<std::uint8_t>(lengths[i]));
    tokens.insert(tokens.end(), static_cast<std::size_t>(lengths[i]), 'a');
    if (i > 0) tokens.push_back(0x06);
  }
  tokens.push_back(0xFD);
  return tokens;
}

TEST(LineDecoder, LongLineWarningComesBeforeTheStatement) {
  struct Case {
    std::vector<int> lengths;
    std::size_t expressionLength;
    bool warned;
  };
  // The expression text plus the line so far ("IF") plus the joining space.
  const Case cases[] = {
      {{253, 253, 253, 251}, 1021, false},  // 1021 + 2 + 1 = 1024
      {{253, 253, 253, 252}, 1022, true},   // 1025
  };
  for (const Case& c : cases) {
    DecodeHarness h;
    h.Load(LineRecord(0x25, SumOfStrings(c.lengths)));
    h.context.lineCount = 3;
    decode::DecodeLine(h.context);
    std::vector<std::string> lines = h.Lines();
    ASSERT_EQ(lines.size(), c.warned ? 2u : 1u);
    EXPECT_EQ(lines.back().size(), 3 + c.expressionLength);
    EXPECT_EQ(lines.back().substr(0, 5), "IF \"a");
    if (c.warned) {
      EXPECT_EQ(lines[0], "* ERROR! Next line is too long.");
      EXPECT_EQ(h.context.lineCount, 5);
      ASSERT_EQ(h.context.errorCount, 1);
      EXPECT_EQ(h.context.errorLines[1], 5);
    } else {
      EXPECT_EQ(h.context.lineCount, 4);
      EXPECT_EQ(h.context.errorCount, 0);
    }
  }
}

TEST(LineDecoder, LineIsCutAt1280Characters) {
  DecodeHarness h;
  Bytes tokens = SumOfStrings({255, 255, 255});
  Append(tokens, SumOfStrings({255, 255, 255}));
  h.Load(LineRecord(0x25, tokens));
  decode::DecodeLine(h.context);
  std::vector<std::string> lines = h.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "* ERROR! Next line is too long.");
  EXPECT_EQ(lines[1].size(), 1280u);
}

TEST(LineDecoder, ExpressionsInStatements) {
  ExpectLines({
      // After the MACRO clause of a USE line the file name stays bare.
      {"USE macro", LineRecord(0x51, {0xCD, 0xFC, 0xFB, 0x04, 'c', 'u', 's', 't', 0xFD}), "USE  cust", false},
      {"IF with a string", LineRecord(0x25, {0xFC, 0xF7, 0x01, 0x00, 0xFB, 0x01, 'Y', 0x10, 0xFD}),
       "IF x=\"Y\"", false},
      {"colour context ends at an operator",
       LineRecord(0x47, {0x07, 0x70, 0xFC, 0xF8, 0x00, 0x07, 0xF8, 0x00, 0x01, 0x06, 0xF8, 0x00, 0x07,
                         0x06, 0xFD}),
       "SET COLOR TO W/N+B/N+7", false},
  });
}

}  // namespace


namespace {

TEST(LineDecoder, ABlockOfEmptyRecordsEndsWithEveryLineMarked) {
  // 40 zero bytes: ten records of length 0 and command 0x00, each read as
  // four bytes.
  fixture::Fxp file;
  file.main.padding.assign(40, 0x00);
  fixture::Bytes bytes = fixture::Build(file);
  settings::TheSettings() = settings::Settings{};
  std::string screen, decoded, information;
  platform::ConsoleCapture(&screen);
  run::DecodeMemory("ZERO.FXP", bytes.data(), bytes.size(), &decoded, &information);
  platform::ConsoleCapture(nullptr);
  std::size_t markers = 0;
  for (std::size_t at = decoded.find("\nUNK_C:$00\n"); at != std::string::npos;
       at = decoded.find("\nUNK_C:$00\n", at + 1)) {
    ++markers;
  }
  EXPECT_EQ(markers, 10u) << decoded;
  EXPECT_NE(decoded.find("* This File Contained 10 Possible Errors. Check Before Use!"), std::string::npos);
}

}  // namespace
