// The --indent levels line by line: block bodies one tab in, TEXT left as
// written, and a damaged or unclosed block bounded and reset per procedure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/indent.h"
#include "support/decode_harness.h"
#include "support/fxp_builder.h"

namespace {

constexpr std::uint8_t kText = 0x4D, kEndText = 0x1F, kOther = 0x54;

struct IndentedLine {
  std::uint8_t command;
  const char* line;
  int level;
};

void ExpectLevels(const std::vector<IndentedLine>& lines) {
  decode::IndentState state;
  for (const IndentedLine& l : lines) EXPECT_EQ(decode::IndentLevel(state, l.command, l.line), l.level) << l.line;
}

TEST(Indent, BlockBodiesGoOneLevelIn) {
  ExpectLevels({
      {kOther, "IF a", 0},
      {kOther, "x = 1", 1},
      {kOther, "ELSE", 0},
      {kOther, "DO WHILE .T.", 1},
      {kOther, "SCAN FOR b", 2},
      {kOther, "FOR i = 1 TO 3", 3},
      {kOther, "? i", 4},
      {kOther, "ENDFOR", 3},
      {kOther, "ENDSCAN", 2},
      {kOther, "ENDDO", 1},
      {kOther, "ENDIF", 0},
      {kOther, "DO CASE", 0},
      {kOther, "CASE a", 1},
      {kOther, "x = 1", 2},
      {kOther, "CASE b", 1},
      {kOther, "OTHERWISE", 1},
      {kOther, "x = 3", 2},
      {kOther, "ENDCASE", 0},
      // Keywords on their first four letters, as a source line kept as text
      // writes them; names that only begin like one are not keywords.
      {kOther, "if &cond", 0},
      {kOther, "endi", 0},
      {kOther, "if_x = 1", 0},
      {kOther, "FORMAT = 2", 0},
      {kOther, "do_case = 1", 0},
  });
}

TEST(Indent, TextBetweenTextAndEndtextStaysAsWritten) {
  ExpectLevels({
      {kOther, "IF a", 0},
      {kText, "TEXT", 1},
      {0xFB, "   IF this is prose", 0},
      {0xFB, "ENDIF", 0},
      {kEndText, "ENDTEXT", 1},
      {kOther, "ENDIF", 0},
  });
}

TEST(Indent, StrayAndMissingClosersStayBounded) {
  ExpectLevels({
      {kOther, "ENDIF", 0},
      {kOther, "ELSE", 0},
      {kOther, "CASE x", 0},
      {kOther, "IF a", 0},
      {kOther, "DO WHILE b", 1},
      {kOther, "IF c", 2},
      // ENDDO closes the IF opened inside its loop as well.
      {kOther, "ENDDO", 1},
      {kOther, "ENDIF", 0},
  });
  decode::IndentState state;
  for (int i = 0; i < 200; ++i) decode::IndentLevel(state, kOther, "IF a");
  EXPECT_EQ(decode::IndentLevel(state, kOther, "x = 1"), static_cast<int>(decode::IndentState::kMaxDepth));
  for (int i = 0; i < 200; ++i) decode::IndentLevel(state, kOther, "ENDIF");
  EXPECT_EQ(decode::IndentLevel(state, kOther, "x = 1"), 0);
}

TEST(Indent, EveryProcedureStartsAtTheMargin) {
  // The main program leaves an IF and a TEXT open (a RETURN inside, or a
  // damaged file); the procedure's lines still start at the margin.
  fixture::Fxp2 file;
  file.main.lines = {fixture::Record2(0x25, fixture::Expr(fixture::Name(0)), fixture::Word(4)),
                     fixture::Record2(0x42), fixture::Record2(kText)};
  file.main.names = {"A"};
  fixture::Procedure proc = fixture::Proc("P");
  proc.block.lines = {fixture::Record2(0x25, fixture::Expr(fixture::Name(0)), fixture::Word(4)),
                      fixture::Record2(0x42), fixture::Record2(0x1E)};
  proc.block.names = {"A"};
  file.procedures.push_back(proc);
  settings::TheSettings() = settings::Settings{};
  settings::TheSettings().indent = true;
  testing_support::MemoryDecode indented = testing_support::DecodeInMemory(fixture::Build2(file), "P.FXP");
  settings::TheSettings() = settings::Settings{};
  testing_support::MemoryDecode plain = testing_support::DecodeInMemory(fixture::Build2(file), "P.FXP");
  EXPECT_NE(indented.decoded.find("IF a\n\tRETURN\n\tTEXT\n"), std::string::npos) << indented.decoded;
  EXPECT_NE(indented.decoded.find("PROCEDURE p\nIF a\n\tRETURN\nENDIF\n"), std::string::npos) << indented.decoded;
  EXPECT_NE(plain.decoded.find("IF a\nRETURN\nTEXT\n"), std::string::npos) << plain.decoded;
  EXPECT_EQ(plain.decoded.find('\t'), std::string::npos);
}

}  // namespace
