// The token encodings of FE F2 programs, one record at a time: the wider
// string lengths and jumps, the newer operands, the second function page and
// the array and by-reference marks, text lines and the COLOR clause codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/keyword_tables.h"
#include "decode/line_decoder.h"
#include "platform/codepage.h"
#include "support/decode_harness.h"
#include "support/fxp_builder.h"

namespace {

using fixture::Bytes;
using fixture::Expr;
using fixture::Join;
using fixture::Name;
using fixture::Record2;
using testing_support::DecodeHarness;

// Name indexes of the block used below.
constexpr std::uint16_t kA = 0, kB = 1, kArr = 2, kMyFunc = 3;

// Command codes whose words both formats share.
constexpr int kPrint = 0x02, kAt = 0x04, kDo = 0x18, kIf = 0x25, kAssign = 0x54;
// Function codes both formats share, and second-page ones.
constexpr int kLeft = 0x3F, kStr = 0x5E, kDate = 0x24, kIif = 0x38;
constexpr int kAdir = 0x15, kLocfile = 0x16;

struct TokenCase {
  const char* what;
  Bytes record;
  std::string line;
  bool error = false;
};

// Decodes each record in an FE F2 context and checks the line, its error
// recording and that exactly the record was read.
void ExpectLines(const std::vector<TokenCase>& cases) {
  for (const TokenCase& c : cases) {
    DecodeHarness h;
    h.context.rules = format::RulesOf(format::CompiledFormat::FoxPro2);
    h.SetNames({"a", "b", "arr", "myfunc"});
    Bytes file = c.record;
    file.push_back(0x99);  // the next record must not be touched
    h.Load(file);
    decode::DecodeLine(h.context);
    EXPECT_EQ(h.text, c.line + "\n") << c.what;
    EXPECT_EQ(h.context.errorCount, c.error ? 1 : 0) << c.what;
    EXPECT_EQ(fxp::Position(h.reader), static_cast<std::int64_t>(c.record.size())) << c.what;
  }
}

// Under a double-byte page the cut of a long string falls between pairs: a
// lead byte whose trail is cut off is left out with it.
TEST(FoxPro2Tokens, ACutStringKeepsDoubleByteCharactersWhole) {
  platform::CodePage chinese;
  ASSERT_TRUE(platform::LoadCodePage(936, chinese));
  platform::SetTextCodePage(chinese);
  std::string pairs;
  for (int i = 0; i < 150; ++i) pairs += "\xD6\xD0";  // 中
  // '"' and 'a' put the cut at byte 255 on a lead byte; the closing quote
  // then fits.
  std::string kept;
  for (int i = 0; i < 126; ++i) kept += "\xD6\xD0";
  ExpectLines({{"cut between pairs", Record2(kPrint, Expr(fixture::Str2("a" + pairs)), 0x07, Expr(Name(kB))),
                "? \"a" + kept + "\", b"}});
  platform::SetTextCodePage(platform::Cp437());
  // Under a single-byte page the cut stays where it was.
  ExpectLines({{"cut at the capacity", Record2(kPrint, Expr(fixture::Str2("a" + pairs)), 0x07, Expr(Name(kB))),
                "? \"a" + kept + "\xD6, b"}});
}

TEST(FoxPro2Tokens, LiteralsWithTheirWiderOperands) {
  std::string longText(300, 'x');
  ExpectLines({
      {"16-bit string length at statement level", Record2(kDo, fixture::Str2("SEL_ABO.SPR")), "DO SEL_ABO.SPR"},
      {"16-bit string length in an expression", Record2(kPrint, Expr(fixture::Str2("it's"))), "? \"it's\""},
      {"a string longer than 255 bytes is read whole (cut in the text)",
       Record2(kPrint, Expr(fixture::Str2(longText)), 0x07, Expr(Name(kB))),
       "? \"" + std::string(254, 'x') + ", b"},
      {"32-bit integer", Record2(kAssign, Name(kA), 0x10, Expr(fixture::Long(99999))), "a = 99999"},
      {"negative 32-bit integer", Record2(kAssign, Name(kA), 0x10, Expr(fixture::Long(-70000))), "a = -70000"},
      {"coordinates in 16.16 fixed point at statement level",
       Record2(kAt, fixture::Fixed(7.462), 0x07, fixture::Fixed(3.4)), "@ 7.462, 3.400"},
      {"fixed point rounds to thousandths, negative and zero",
       Record2(kPrint, Expr(fixture::Fixed(-0.5)), 0x07, Expr(Join(0xE7, fixture::U32(1)))), "? -0.500, 0.000"},
  });
}

TEST(FoxPro2Tokens, ExpressionMarksAndSecondPage) {
  ExpectLines({
      {".AND. and .OR. jumps carry 16 bits",
       Record2(kIf, Expr(Name(kA), 0xF0, fixture::U16(0x0903), Name(kB), 0x09, 0xF1, fixture::U16(0x0B0B),
                         Name(kA), 0x0B)),
       "IF a.AND.b.OR.a"},
      {"IIF with 16-bit jump marks",
       Record2(kPrint, Expr(0x46, Name(kA), 0xF2, fixture::U16(0x0302), Name(kB), 0xF3, fixture::U16(0x0302),
                            Name(kA), kIif)),
       "? IIF(a,b,a)"},
      {"system variable and date inside an argument list",
       Record2(kPrint, Expr(0x46, 0xED, 0x05, 0xEE, Bytes(8, 0), kIif)),
       "? IIF( _PAGENO,{  /  /  })"},
      {"32-bit integer and fixed point inside an argument list",
       Record2(kPrint, Expr(0x46, fixture::Long(100000), fixture::Fixed(1.25), kStr)), "? STR(100000,1.250)"},
      {"built-in menu name with its underscore",
       Record2(kPrint, Expr(0x46, 0xEC, 0x02, kStr)), "? STR(_MSYSMENU)"},
      {"second-page function closing a list",
       Record2(kPrint, Expr(0x46, fixture::Str2("a.dbf"), 0xEA, kLocfile)), "? LOCFILE(\"a.dbf\")"},
      {"EA 19 marks an array argument; the list goes on",
       Record2(kPrint, Expr(0x46, 0xEA, 0x19, Name(kArr), Name(kA), 0xEA, kAdir)), "? ADIR(arr,a)"},
      {"EB marks an array argument", Record2(kPrint, Expr(0x46, 0xEB, Name(kArr), kLeft)), "? LEFT(arr)"},
      {"second-page code where no list is open", Record2(kPrint, Expr(Name(kA), 0xEA, 0x16)),
       "? a UNK_X:$EA UNK_X:$16", true},
  });
}

TEST(FoxPro2Tokens, ByReferenceShowsOnlyInUserFunctionCalls) {
  ExpectLines({
      {"user function: @ in front of each marked argument",
       Record2(kIf, Expr(0x46, fixture::Byte(227), Name(kA), 0x18, Name(kB), 0x18, Name(kArr), 0xF6,
                         fixture::U16(kMyFunc))),
       "IF myfunc(227,a,@b,@arr)"},
      {"marked argument first, an expression after it",
       Record2(kIf, Expr(0x46, 0x18, Name(kA), Name(kB), fixture::Byte(1), 0x06, 0xF6, fixture::U16(kMyFunc))),
       "IF myfunc(@a,b+1)"},
      {"built-in function: the mark leaves no trace",
       Record2(kIf, Expr(0x46, 0x18, Name(kA), fixture::Byte(2), kLeft)), "IF LEFT(a,2)"},
      {"a nested built-in call keeps the marks of the outer user call",
       Record2(kIf, Expr(0x46, 0x18, Name(kA), 0x46, 0x18, Name(kB), kDate, 0xF6, fixture::U16(kMyFunc))),
       "IF myfunc(@a,DATE(b))"},
      // OBJNUM(laData[2]): the mark follows the subscript, in front of the
      // element's closing, and so belongs to the list around the element.
      {"an element by reference in a built-in call",
       Record2(kIf, Expr(0x46, 0x46, fixture::Byte(2), 0x18, 0xF6, fixture::U16(kArr), 0xEA, 0x09)),
       "IF OBJNUM(arr(2))"},
      {"an element by reference in a user call",
       Record2(kIf, Expr(0x46, 0x46, fixture::Byte(2), 0x18, 0xF6, fixture::U16(kArr), Name(kA), 0xF6,
                         fixture::U16(kMyFunc))),
       "IF myfunc(@arr(2),a)"},
  });
}

TEST(FoxPro2Tokens, ByReferenceMarksDoNotOutliveTheirExpression) {
  // Marks outside any list (the compiler writes none) must not use up the
  // room of the expressions after them.
  Bytes stray;
  for (int i = 0; i < 80; ++i) stray.push_back(0x18);
  DecodeHarness h;
  h.context.rules = format::RulesOf(format::CompiledFormat::FoxPro2);
  h.SetNames({"a", "b", "arr", "myfunc"});
  Bytes file = Record2(kPrint, Expr(stray, Name(kA)));
  testing_support::Append(file, Record2(kIf, Expr(0x46, 0x18, Name(kA), 0xF6, fixture::U16(kMyFunc))));
  h.Load(file);
  decode::DecodeLine(h.context);
  decode::DecodeLine(h.context);
  EXPECT_EQ(h.Lines(), (std::vector<std::string>{"? a", "IF myfunc(@a)"}));
}

TEST(FoxPro2Tokens, ABareAliasLeavesWhatFollowsItToBeRead) {
  ExpectLines({
      {"SELECT alias.*: the star is the clause after the alias",
       Record2(0x6F, 0xF4, fixture::U16(kA), 0xD4, 0x07, 0xF4, fixture::U16(kB), Name(kArr), 0x15, Name(kB)),
       "SELECT a.*, b.arr FROM b"},
  });
}

TEST(FoxPro2Tokens, QueryLikeStandsBetweenItsOperands) {
  constexpr int kSelect = 0x6F, kWhere = 0xD3;
  ExpectLines({
      {"WHERE a+b LIKE b+\"%\"",
       Record2(kSelect, Name(kA), kWhere,
               Expr(0x46, Name(kA), Name(kB), 0x06, Name(kB), fixture::Str2("%"), 0x06, 0xE6)),
       "SELECT a WHERE a+b LIKE b+\"%\""},
      {"one operand only: the code keeps its marker",
       Record2(kSelect, Name(kA), kWhere, Expr(0x46, Name(kA), 0xE6)), "SELECT a WHERE  UNK_F:$E6(a)", true},
      {"outside a query the code keeps its marker",
       Record2(kIf, Expr(0x46, Name(kA), Name(kB), 0xE6)), "IF  UNK_F:$E6(a,b)", true},
  });
}

TEST(FoxPro2Tokens, TextLinesRunToTheRecordEnd) {
  ExpectLines({
      {"ended by the line end", fixture::TextRecord2("SET READBORDER &rb"), "SET READBORDER &rb"},
      {"ended by the jump of an IF", fixture::TextRecord2WithJump("IF &cond", 0x0359), "IF &cond"},
      {"code-like bytes inside the text are kept", fixture::TextRecord2("? \"p\xFD\xF0x\""), "? \"p\xFD\xF0x\""},
      {"an F9 that is not the jump stays text", fixture::TextRecord2("&m\xF9xyz"), "&m\xF9xyz"},
  });
}

// An IF record whose end byte stands where its jump belongs: the four bytes
// after it, up to the record's length, are left-overs and never tokens, even
// where one would read an operand from the next record. An end byte
// elsewhere inside a record is no such place and keeps its marker.
TEST(FoxPro2Tokens, ARecordEndedAtItsJumpLeavesItsLeftOverBytesUnread) {
  ExpectLines({
      {"left-overs that would read past the record",
       Record2(kIf, Expr(Name(kA), fixture::Byte(1), 0x10), 0xFE, 0x33, 0xFE, 0xF7), "IF a=1"},
      {"left-overs that are no tokens", Record2(kIf, Expr(Name(kA), Name(kB), 0x10), 0xFE, 0xAB, 0xAE, 0xA2),
       "IF a=b"},
      {"an end byte that is not at the jump", Record2(kIf, Expr(Name(kA)), 0xFE, 0xAB), "IF a  UNK_E:$FE  UNK_E:$AB",
       true},
  });
}

TEST(FoxPro2Tokens, StatementBracketsAreSubscriptClosesOrClauses) {
  constexpr int kDimension = 0x15, kStore = 0x4A, kScan = 0x7E, kUse = 0x51;
  ExpectLines({
      {"subscript closed by 03 (source a(i))", Record2(kDimension, fixture::ArrayName(kArr), Expr(fixture::Byte(5)), 0x03),
       "DIMENSION arr( 5)"},
      {"subscript closed by 16 (source a[i])",
       Record2(kStore, Expr(fixture::Byte(1)), 0x28, fixture::ArrayName(kArr), Expr(fixture::Byte(2)), 0x07,
               Expr(fixture::Byte(3)), 0x16),
       "STORE 1 TO arr( 2, 3)"},
      {"03 without a subscript is the ALL clause", Record2(kScan, 0x03, 0x13, Expr(Name(kA))), "SCAN ALL FOR a"},
      {"02 is the ALIAS clause", Record2(kUse, Name(kA), 0x02, Name(kB)), "USE a ALIAS b"},
      {"10 is ERROR as the first clause of ON", Record2(0x31, 0x10, fixture::Str2("DO err")), "ON ERROR DO err"},
  });
}

TEST(FoxPro2Tokens, ColourClauseMovesByItsFoxPro2Code) {
  DecodeHarness words;
  words.context.rules = format::RulesOf(format::CompiledFormat::FoxPro2);
  std::string color = decode::ClauseWord(words.context, 0x0D).Str();
  std::string scheme = decode::ClauseWord(words.context, 0xD9).Str();
  std::string size = decode::ClauseWord(words.context, 0xE0).Str();
  ExpectLines({
      {"COLOR SCHEME moves behind the clauses after it",
       Record2(kAt, Expr(fixture::Byte(3)), 0x07, Expr(fixture::Byte(23)), 0x0D, 0xD9, Expr(fixture::Byte(14)), 0xE0,
               Expr(fixture::Byte(1))),
       "@ 3, 23 " + size + " 1 " + color + " " + scheme + " 14"},
      {"RGB( lists get their closing bracket, also before a second list",
       Record2(kAt, Expr(fixture::Byte(3)), 0x07, Expr(fixture::Byte(23)), 0x0D, 0x07, 0x42, Expr(fixture::Byte(0)),
               0x07, 0x07, 0x42, Expr(fixture::Byte(9)), 0xE0, Expr(fixture::Byte(1))),
       "@ 3, 23 " + size + " 1 " + color + ", RGB( 0,), RGB( 9)"},
      {"numbers of a call after COLOR stay numbers; a bare one is a colour pair",
       Record2(kAt, Expr(fixture::Byte(3)), 0x07, Expr(fixture::Byte(23)), 0x0D, Expr(0x46, fixture::Byte(5), kStr),
               0x07, Expr(fixture::Byte(0x1F))),
       "@ 3, 23 " + color + " STR(5), W+/B"},
      {"COLOR last in the record stays",
       Record2(kAt, Expr(fixture::Byte(3)), 0x07, Expr(fixture::Byte(23)), 0x0D, 0xD9, Expr(fixture::Byte(14))),
       "@ 3, 23 " + color + " " + scheme + " 14"},
  });
}

}  // namespace
