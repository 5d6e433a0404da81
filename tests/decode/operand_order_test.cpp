// FE F2 records keep a command's own operand behind its clauses; the decoded
// line puts it where the language wants it, one table per command family,
// and leaves the orders compiled sources use as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/line_decoder.h"
#include "format/formats.h"
#include "support/decode_harness.h"
#include "support/fxp_builder.h"

namespace {

using fixture::Byte;
using fixture::Bytes;
using fixture::Expr;
using fixture::Name;
using fixture::Record2;
using fixture::Str2;
using testing_support::DecodeHarness;

constexpr std::uint16_t kA = 0, kB = 1, kArr = 2, kC = 3;

struct OrderCase {
  const char* what;
  Bytes record;
  std::string line;
};

std::string DecodeOne(format::CompiledFormat format, const Bytes& record) {
  DecodeHarness h;
  h.context.rules = format::RulesOf(format);
  h.SetNames({"a", "b", "arr", "c"});
  h.Load(record);
  decode::DecodeLine(h.context);
  EXPECT_EQ(fxp::Position(h.reader), static_cast<std::int64_t>(record.size()));
  EXPECT_EQ(h.context.errorCount, 0);
  return h.text;
}

void ExpectOrders(const std::vector<OrderCase>& cases) {
  for (const OrderCase& c : cases) {
    EXPECT_EQ(DecodeOne(format::CompiledFormat::FoxPro2, c.record), c.line + "\n") << c.what;
  }
}

constexpr int kUse = 0x51, kWait = 0x52, kGoto = 0x23, kSkip = 0x48, kSum = 0x4B, kCalculate = 0x7D;
constexpr int kActivate = 0x74, kDeactivate = 0x75, kShow = 0x80, kHide = 0x87, kSave = 0x44, kList = 0x2B;
constexpr int kIn = 0x16, kAlias = 0x02, kAll = 0x03, kFor = 0x13, kTo = 0x28, kWindow = 0x2C, kComma = 0x07;

TEST(OperandOrder, UseNamesItsTableBeforeTheClauses) {
  ExpectOrders({
      {"EXCLUSIVE is stored before the table", Record2(kUse, 0xC9, Name(kA), kAlias, Name(kB)),
       "USE a EXCLUSIVE ALIAS b"},
      {"SHARED NOUPDATE before, AGAIN after", Record2(kUse, 0xCF, 0xCB, Expr(Name(kA)), 0xC9),
       "USE a SHARED NOUPDATE AGAIN"},
      {"IN may precede the table", Record2(kUse, kIn, Byte(0), 0xC9, Name(kA), kAlias, Name(kB)),
       "USE IN 0 a EXCLUSIVE ALIAS b"},
      {"already in order", Record2(kUse, kIn, Byte(0), Name(kA), kAlias, Name(kB)), "USE IN 0 a ALIAS b"},
      {"no table: closing an area", Record2(kUse, kIn, Name(kA)), "USE IN a"},
  });
}

TEST(OperandOrder, WaitPromptBeforeToAndTimeout) {
  ExpectOrders({
      {"after WINDOW and NOWAIT as sources write it", Record2(kWait, kWindow, 0x3A, Expr(Str2("x"))),
       "WAIT WINDOW NOWAIT \"x\""},
      {"before TIMEOUT", Record2(kWait, kWindow, 0xDB, Expr(Byte(3)), Expr(Str2("x"))), "WAIT WINDOW \"x\" TIMEOUT 3"},
      {"before TO", Record2(kWait, kTo, Name(kA), kWindow, Expr(Str2("x"))), "WAIT \"x\" TO a WINDOW"},
      {"no prompt", Record2(kWait, 0x0C), "WAIT CLEAR"},
  });
}

TEST(OperandOrder, RecordMovesBeforeIn) {
  ExpectOrders({
      {"TOP", Record2(kGoto, kIn, Name(kA), 0x29), "GOTO TOP IN a"},
      {"BOTTOM of an expression's area", Record2(kGoto, kIn, Expr(Name(kA)), 0x36), "GOTO BOTTOM IN a"},
      {"a record number", Record2(kGoto, kIn, Name(kA), Expr(Name(kB))), "GOTO b IN a"},
      {"SKIP count", Record2(kSkip, kIn, Name(kA), Expr(fixture::Word(-1))), "SKIP -1 IN a"},
      {"SKIP without a count", Record2(kSkip, kIn, Name(kA)), "SKIP IN a"},
  });
}

TEST(OperandOrder, ExpressionListsLeadSumAndCalculate) {
  ExpectOrders({
      {"behind FOR and TO", Record2(kSum, kFor, Expr(Name(kA)), kTo, Name(kB), Expr(Name(kC))),
       "SUM c FOR a TO b"},
      {"lists after ALL", Record2(kSum, kAll, kTo, Name(kA), kComma, Name(kB), Expr(Name(kC)), kComma, Expr(Name(kArr))),
       "SUM ALL c, arr TO a, b"},
      {"after a subscripted TO",
       Record2(kSum, kAll, kTo, fixture::ArrayName(kArr), Expr(Byte(1)), 0x03, Expr(Name(kA))), "SUM ALL a TO arr( 1)"},
      {"CALCULATE's functions with their brackets",
       Record2(kCalculate, kFor, Expr(Name(kA)), kTo, Name(kB), kComma, Name(kC), 0xCF, 0x02, Expr(Name(kA)), 0x03,
               kComma, 0xCB, 0x02, Expr(Name(kB)), 0x03),
       "CALCULATE SUM( a), MAX( b) FOR a TO b, c"},
  });
}

TEST(OperandOrder, WindowNamesBeforeTheirFlags) {
  ExpectOrders({
      {"ACTIVATE ... SAME", Record2(kActivate, kWindow, 0xDC, Name(kA)), "ACTIVATE WINDOW a SAME"},
      {"ACTIVATE ... NOSHOW", Record2(kActivate, kWindow, 0xDB, Expr(Name(kA))), "ACTIVATE WINDOW a NOSHOW"},
      {"SHOW ... REFRESH", Record2(kShow, kWindow, 0xD1, Name(kA)), "SHOW WINDOW a REFRESH"},
      {"HIDE ... IN", Record2(kHide, kWindow, kIn, Name(kA), Name(kB)), "HIDE WINDOW b IN a"},
      {"SAVE WINDOW ALL", Record2(kSave, kWindow, kTo, 0x1B, Name(kA), kAll), "SAVE WINDOW ALL TO MEMO a"},
      {"in order already", Record2(kDeactivate, kWindow, kAll), "DEACTIVATE WINDOW ALL"},
      {"SHOW GET is not a window", Record2(kShow, 0xCE, Name(kA), 0xCC), "SHOW GET a DISABLE"},
  });
}

TEST(OperandOrder, ListFieldsBeforeTheScope) {
  ExpectOrders({
      {"behind OFF, after its unspelled count",
       Record2(kList, kAll, kFor, Expr(Name(kA)), 0x1F, Byte(2), Name(kB), kComma, Name(kC)), "LIST b, c ALL FOR a OFF"},
      {"TO PRINTER takes nothing more",
       Record2(kList, kTo, 0x21, Byte(1), Name(kB)), "LIST b TO PRINTER"},
  });
}

TEST(OperandOrder, FoxPro1LinesKeepTheirStoredOrder) {
  // The same bytes in an FE 2B program: EXCLUSIVE (0x33) before the name is
  // how those records read, and they stay as they were.
  EXPECT_EQ(DecodeOne(format::CompiledFormat::FoxPro1, testing_support::LineRecord(kUse, {0x33, 0xF7, 0x00, 0x00})),
            "USE EXCLUSIVE a\n");
}

}  // namespace
