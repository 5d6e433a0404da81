#include <gtest/gtest.h>

#include <random>
#include <string>

#include "decode/expression.h"
#include "support/decode_harness.h"

namespace {

using testing_support::Bytes;
using testing_support::DecodeHarness;

// Name indexes of the block used below.
constexpr std::uint8_t kA = 0, kB = 1, kName = 2, kCode = 3, kX = 4, kMyFunc = 5;

void Names(DecodeHarness& h) { h.SetNames({"a", "b", "name", "code", "x", "myfunc"}); }

Bytes Name(std::uint8_t index) { return {0xF7, index, 0x00}; }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) testing_support::Append(all, part);
  return all;
}

struct ExpressionCase {
  const char* what;
  Bytes stream;  // after 0xFC, up to and including 0xFD
  const char* line;
  bool error;
};

TEST(Expression, RebuildsInfixTextFromThePostfixStream) {
  const ExpressionCase cases[] = {
      {"worked example",
       Join({{0x46}, Name(kName), {0xF8, 0x01, 0x03, 0x3F}, Name(kCode), {0x10, 0xF0, 0x05, 0x46, 0x2C, 0x0A, 0x09, 0xFD}}),
       "IF LEFT(name,3)=code.AND..NOT.EOF()", false},
      {"function without arguments", {0x46, 0x2C, 0xFD}, "IF EOF()", false},
      {"three arguments", Join({{0x46}, Name(kA), Name(kB), {0xF8, 0x01, 0x02, 0x60, 0xFD}}), "IF SUBSTR(a,b,2)", false},
      {"nested calls", Join({{0x46, 0x46}, Name(kA), {0x6A}, Name(kB), {0x3F, 0xFD}}), "IF LEFT(UPPER(a),b)", false},
      {"list closed by 0x13", Join({{0x46}, Name(kA), Name(kB), {0x13, 0xFD}}), "IF $a,b", false},
      {"list closed by 0x15", Join({{0x46}, Name(kA), {0x15, 0xFD}}), "IF $a", false},
      {"user function", Join({{0x46}, Name(kA), Name(kB), {0xF6, kMyFunc, 0x00, 0xFD}}), "IF myfunc(a,b)", false},
      {"bracket and minus", Join({Name(kA), Name(kB), {0x06, 0x03, 0x67, 0xFD}}), "IF -(a+b)", false},
      {"not", Join({Name(kA), {0x0A, 0xFD}}), "IF .NOT.a", false},
      {"logical constants", {0x65, 0x2F, 0x07, 0xFD}, "IF .T.,.F.", false},
      {"system variable keeps its space", Join({Name(kX), {0xED, 0x05, 0x10, 0xFD}}), "IF x= _PAGENO", false},
      {"unknown system variable", {0xED, 0x20, 0xFD}, "IF  _UNK_V:$20", true},
      {"fillers and jump marks", Join({{0x00, 0xE3, 0xF2, 0x10, 0xF3, 0xFD}, Name(kA), {0xFD}}), "IF a", false},
      {"binary operators", Join({Name(kA), Name(kB), {0x0E}, Name(kX), {0x14, 0xFD}}), "IF a<=b==x", false},
      {"stray 0x09", Join({Name(kA), {0x09, 0xFD}}), "IF a UNK_X:$09", true},
      {"unknown code joins the top operand", Join({Name(kA), {0xC0}, Name(kB), {0x06, 0xFD}}), "IF a UNK_X:$C0+b", true},
      {"0xED closes a list as a function code", Join({{0x46}, Name(kA), {0xED, 0xFD}}), "IF  UNK_F:$ED(a)", true},
      {"0xEE closes a list as a function code", Join({{0x46}, Name(kA), {0xEE, 0xFD}}), "IF  UNK_F:$EE(a)", true},
      {"unknown name", Join({Name(kA), {0xF7, 0x40, 0x00, 0x06, 0xFD}}), "IF a+UNK_VARIABLE", true},
      // 1.5 is stored as 00 00 00 00 00 00 F8 3F.
      {"number literals", {0xF9, 0x05, 0xFF, 0xFF, 0xFA, 0x04, 0x02, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0x04, 0xFD}, "IF -1*1.50", false},
      {"date literal", {0xEE, 0, 0, 0, 0, 0xD4, 0x96, 0x41, 0x41, 0xFD}, "IF {01/01/1600}", false},
      {"string literals", {0xFB, 0x02, 'h', 'i', 0xFB, 0x01, '"', 0x06, 0xFD}, "IF \"hi\"+'\"'", false},
  };
  for (const ExpressionCase& c : cases) {
    DecodeHarness h;
    Names(h);
    h.Load(c.stream);
    h.context.lineText = "IF";
    decode::DecodeExpression(h.context);
    EXPECT_EQ(h.context.lineText.Str(), c.line) << c.what;
    EXPECT_EQ(h.context.lineError, c.error) << c.what;
    EXPECT_EQ(h.context.currentToken, 0xFD) << c.what;
    EXPECT_EQ(h.reader.position, static_cast<std::int64_t>(c.stream.size())) << c.what;
    EXPECT_TRUE(h.text.empty()) << c.what;
  }
}

TEST(Expression, ShortCircuitChainsDecodeLeftToRight) {
  const ExpressionCase cases[] = {
      {"a .AND. b .AND. c", Join({Name(kA), {0xF0, 0x09}, Name(kB), {0x09, 0xF0, 0x05}, Name(kX), {0x09, 0xFD}}),
       "IF a.AND.b.AND.x", false},
      {"right operand holding another", Join({Name(kA), {0xF1, 0x0C}, Name(kB), {0xF0, 0x05}, Name(kX), {0x09, 0x0B, 0xFD}}),
       "IF a.OR.b.AND.x", false},
      {"inside an argument list", Join({{0x46}, Name(kA), {0xF1, 0x05}, Name(kB), {0x0B, 0x38, 0xFD}}),
       "IF IIF(a.OR.b)", false},
      {"right operand with a call", Join({Name(kA), {0xF0, 0x05, 0x46}, Name(kB), {0x6A, 0x0A, 0x09, 0xFD}}),
       "IF a.AND..NOT.UPPER(b)", false},
  };
  for (const ExpressionCase& c : cases) {
    DecodeHarness h;
    Names(h);
    h.Load(c.stream);
    h.context.lineText = "IF";
    decode::DecodeExpression(h.context);
    EXPECT_EQ(h.context.lineText.Str(), c.line) << c.what;
    EXPECT_EQ(h.context.lineError, c.error) << c.what;
    EXPECT_EQ(h.reader.position, static_cast<std::int64_t>(c.stream.size())) << c.what;
  }
}

TEST(Expression, ListClosedBy0xE1StandsBareAndRestoresDelimiters) {
  DecodeHarness h;
  Names(h);
  h.Load({0x46, 0xFB, 0x01, 'p', 0xFB, 0x01, 'q', 0xE1, 0xFB, 0x01, 'r', 0x06, 0xFD});
  h.context.lineText = "USE";
  h.context.noDelimiters = true;
  decode::DecodeExpression(h.context);
  EXPECT_EQ(h.context.lineText.Str(), "USE p,q+\"r\"");
  EXPECT_FALSE(h.context.noDelimiters);
}

TEST(Expression, OperatorLookupsClearTheColourContext) {
  DecodeHarness h;
  Names(h);
  h.Load({0xF8, 0x01, 0x07, 0xF8, 0x01, 0x07, 0x07, 0xF8, 0x01, 0x07, 0x07, 0xFD});
  h.context.lineText = "SET COLOR TO";
  h.context.colourContext = true;
  decode::DecodeExpression(h.context);
  EXPECT_EQ(h.context.lineText.Str(), "SET COLOR TO W/N,W/N,7");
}

TEST(Expression, BracketInASumLineCarriesTheSyntaxNote) {
  for (std::uint8_t command : {0x4B, 0x08, 0x25}) {
    DecodeHarness h;
    Names(h);
    h.Load(Join({Name(kA), {0x03, 0xFD}}));
    h.context.lineCommand = command;
    h.context.lineText = "SUM";
    decode::DecodeExpression(h.context);
    bool noted = command != 0x25;
    EXPECT_EQ(h.context.lineText.Str(), "SUM (a)");
    EXPECT_EQ(h.context.lineError, noted);
    EXPECT_EQ(h.context.lineNote.Str(), noted ? "&& PROBABLE ERROR: Verify syntactical sequence!" : "");
  }
}

TEST(Expression, WarnsBeforeALineLongerThan1024Characters) {
  for (std::size_t lineLength : {1022u, 1023u}) {
    DecodeHarness h;
    Names(h);
    h.Load(Join({Name(kA), {0xFD}}));
    h.context.lineText = std::string(lineLength, 'Q');
    h.context.lineCount = 7;
    decode::DecodeExpression(h.context);
    bool tooLong = lineLength + 1 + 1 > 1024;
    EXPECT_EQ(h.context.lineError, tooLong) << lineLength;
    EXPECT_EQ(h.text, tooLong ? "* ERROR! Next line is too long.\n" : "") << lineLength;
    EXPECT_EQ(h.context.lineCount, tooLong ? 8 : 7) << lineLength;
    EXPECT_EQ(h.context.lineText.Str(), std::string(lineLength, 'Q') + " a");
  }
}

TEST(Expression, TextsAreCutAt1280Characters) {
  // 200 string operands of 10 characters joined by "+": far beyond 1280.
  Bytes stream;
  for (int i = 0; i < 200; ++i) {
    testing_support::Append(stream, {0xFB, 0x08, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'});
    if (i > 0) stream.push_back(0x06);
  }
  stream.push_back(0xFD);
  DecodeHarness h;
  Names(h);
  h.Load(stream);
  h.context.lineText = "?";
  decode::DecodeExpression(h.context);
  ASSERT_EQ(h.context.lineText.Length(), 1280u);
  EXPECT_EQ(h.context.lineText.Str().substr(0, 25), "? \"abcdefgh\"+\"abcdefgh\"+\"");
  EXPECT_TRUE(h.context.lineError);  // by the length warning
  EXPECT_EQ(h.reader.position, static_cast<std::int64_t>(stream.size()));
}

TEST(Expression, InputsOutsideTheFormatGiveBoundedMarkedResults) {
  const ExpressionCase cases[] = {
      {"only the end code", {0xFD}, "IF  UNK_X:$FD", true},
      {"popping operator with no operand", {0x06, 0xFD}, "IF +", true},
      {"second pop below the floor", Join({Name(kA), {0x06, 0x06}, Name(kB), {0xFD}}), "IF ++ab", true},
      {"prefix with no operand", {0x0A, 0xFD}, "IF .NOT.", true},
      {"short circuit with empty right operand", {0xF0, 0x00, 0x09, 0xFD}, "IF .AND.", true},
      {"list that pops more than it pushed", Join({Name(kA), Name(kB), {0x46, 0x06, 0x06, 0x06, 0x2C}, Name(kX), {0x10, 0xFD}}),
       "IF ++EOF(a+b)=x", true},
  };
  for (const ExpressionCase& c : cases) {
    DecodeHarness h;
    Names(h);
    h.Load(c.stream);
    h.context.lineText = "IF";
    decode::DecodeExpression(h.context);
    EXPECT_EQ(h.context.lineText.Str(), c.line) << c.what;
    EXPECT_EQ(h.context.lineError, c.error) << c.what;
    EXPECT_EQ(h.reader.position, static_cast<std::int64_t>(c.stream.size())) << c.what;
  }
}

TEST(Expression, MoreThan1280PendingOperandsJoinTheTopOne) {
  for (int operands : {1280, 1281, 3000}) {
    // Empty bare strings take no room in the text, so the stack fills first.
    Bytes stream;
    for (int i = 0; i < operands; ++i) testing_support::Append(stream, {0xFB, 0x00});
    testing_support::Append(stream, {0x46, 0xF7, kA, 0x00, 0x2C, 0xFD});
    DecodeHarness h;
    Names(h);
    h.Load(stream);
    h.context.noDelimiters = true;
    decode::DecodeExpression(h.context);
    EXPECT_EQ(h.context.lineText.Str(), " EOF(a)") << operands;
    EXPECT_EQ(h.context.lineError, operands >= 1280) << operands;  // at 1280 the call finds the stack full
  }
}

TEST(Expression, NestingDeeperThanTheBoundIsDecodedFlatAndMarked) {
  constexpr int kDepth = 100000;
  Bytes lists(kDepth, 0x46);
  lists.insert(lists.end(), decode::kMaxNesting, 0x2C);
  lists.push_back(0xFD);

  Bytes chains = Name(kA);
  for (int i = 0; i < kDepth; ++i) testing_support::Append(chains, {0xF0, 0x00});
  chains.insert(chains.end(), decode::kMaxNesting, 0x09);
  chains.push_back(0xFD);

  for (const Bytes* stream : {&lists, &chains}) {
    DecodeHarness h;
    Names(h);
    h.Load(*stream);
    decode::DecodeExpression(h.context);
    EXPECT_TRUE(h.context.lineError);
    EXPECT_LE(h.context.lineText.Length(), 1280u);
    EXPECT_EQ(h.reader.position, static_cast<std::int64_t>(stream->size()));
  }

  // Up to the bound nothing is marked.
  Bytes fits(64, 0x46);
  fits.insert(fits.end(), 64, 0x2C);
  fits.push_back(0xFD);
  DecodeHarness h;
  Names(h);
  h.Load(fits);
  decode::DecodeExpression(h.context);
  EXPECT_FALSE(h.context.lineError);
  EXPECT_EQ(h.context.lineText.Length(), 1u + 64 * 5);
}

TEST(Expression, ArbitraryBytesEndNormallyOrWithDiskReadError) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 3000; ++round) {
    testing_support::Bytes stream(static_cast<std::size_t>(random() % 300));
    for (auto& b : stream) b = static_cast<std::uint8_t>(random());
    stream.push_back(0xFD);
    DecodeHarness h;
    Names(h);
    h.Load(stream);
    h.context.noDelimiters = (round & 1) != 0;
    h.context.colourContext = (round & 2) != 0;
    int code = testing_support::RunEndCode([&] { decode::DecodeExpression(h.context); });
    ASSERT_TRUE(code == -1 || code == 100) << "round " << round << " code " << code;
    ASSERT_LE(h.context.lineText.Length(), 1280u);
    if (code == -1) {
      EXPECT_EQ(h.context.currentToken, 0xFD);
    }
  }
}

TEST(Expression, StreamWithoutItsEndCodeEndsTheRunWithDiskReadError) {
  DecodeHarness h;
  Names(h);
  h.Load(Join({Name(kA), Name(kB), {0x06}}));
  EXPECT_EQ(testing_support::RunEndCode([&] { decode::DecodeExpression(h.context); }), 100);
}

}  // namespace
