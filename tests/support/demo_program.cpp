#include "support/demo_program.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace demo {
namespace {

using fixture::Byte;
using fixture::Bytes;
using fixture::Double;
using fixture::Expr;
using fixture::Join;
using fixture::Str;

// Command codes.
constexpr int kPrint = 0x02, kAt = 0x04, kCase = 0x0C, kClear = 0x0E, kClose = 0x0F;
constexpr int kDo = 0x18, kEject = 0x1A, kEndCase = 0x1C, kEndDo = 0x1D, kEndIf = 0x1E;
constexpr int kGoto = 0x23, kIf = 0x25, kOtherwise = 0x32, kParameters = 0x34, kPrivate = 0x35;
constexpr int kPublic = 0x37, kRead = 0x39, kReturn = 0x42, kSet = 0x47, kSkip = 0x48, kStore = 0x4A;
constexpr int kUse = 0x51, kWait = 0x52, kAssign = 0x54, kScan = 0x7E, kEndScan = 0x7F;

// Clause keywords and operators.
constexpr int kComma = 0x07, kAnd = 0x09, kNot = 0x0A, kPlus = 0x06, kMinus = 0x08, kLess = 0x0D;
constexpr int kLessEqual = 0x0E, kNotEqual = 0x0F, kEquals = 0x10, kGreater = 0x11, kGreaterEqual = 0x12;
constexpr int kAssignToken = 0x10, kCaseWord = 0x25, kDatabases = 0x29, kFor = 0x37, kGet = 0x3C;
constexpr int kIndex = 0x40, kOff = 0x53, kOn = 0x54, kPicture = 0x56, kPrintWord = 0x59, kSay = 0x67;
constexpr int kScreen = 0x68, kTo = 0x70, kTop = 0x71, kValid = 0x76, kWhile = 0x78, kWith = 0x7A;
constexpr int kColor = 0x8D, kWindow = 0x8E, kNoWait = 0xD3;
constexpr int kAndJump = 0xF0, kArgs = 0x46, kUserFunction = 0xF6, kSystemVariable = 0xED, kDate = 0xEE;

// SET keywords.
constexpr int kSetCentury = 0x05, kSetColor = 0x07, kSetDeleted = 0x0F, kSetDevice = 0x11;
constexpr int kSetSafety = 0x2E, kSetTalk = 0x32;

// Functions.
constexpr int kDateFn = 0x24, kDtoc = 0x2B, kEof = 0x2C, kIif = 0x38, kLtrim = 0x44, kRecCount = 0x51;
constexpr int kStr = 0x5E, kPadr = 0xC7;

constexpr int kPageNo = 0x05;  // system variable _PAGENO

// Julian day number of 1 January 1993, as a date constant stores it.
constexpr double kCutoffDay = 2448989.0;

Bytes DateConstant(double julianDay) {
  Bytes out = {static_cast<std::uint8_t>(kDate)};
  auto bits = std::bit_cast<std::uint64_t>(julianDay);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return out;
}

std::uint16_t IndexOf(CodeBlock& block, const std::string& name) {
  auto at = std::find(block.names.begin(), block.names.end(), name);
  if (at == block.names.end()) {
    block.names.push_back(name);
    return static_cast<std::uint16_t>(block.names.size() - 1);
  }
  return static_cast<std::uint16_t>(at - block.names.begin());
}

// Builds one block's records while collecting its name table.
struct BlockWriter {
  CodeBlock block;

  Bytes N(const std::string& name) { return fixture::Name(IndexOf(block, name)); }
  Bytes UserFunction(const std::string& name) { return Join(kUserFunction, fixture::U16(IndexOf(block, name))); }

  template <typename... Pieces>
  void Line(std::string source, int command, const Pieces&... tokens) {
    block.lines.push_back({fixture::Record(static_cast<std::uint8_t>(command), tokens...), std::move(source)});
  }
};

// "@ row, column SAY": the position and the SAY keyword.
template <typename Row, typename Column>
Bytes SayAt(const Row& row, const Column& column) {
  return Join(Expr(row), kComma, Expr(column), kSay);
}

CodeBlock Main() {
  BlockWriter w{{"MAIN", {}, {}}};
  w.Line("SET TALK OFF", kSet, kSetTalk, kOff);
  w.Line("SET SAFETY OFF", kSet, kSetSafety, kOff);
  w.Line("SET DELETED ON", kSet, kSetDeleted, kOn);
  w.Line("SET CENTURY ON", kSet, kSetCentury, kOn);
  w.Line("SET COLOR TO W+/B", kSet, kSetColor, kTo, Byte(0x1F));
  w.Line("CLEAR", kClear);
  w.Line("PUBLIC total, counted, cutoff", kPublic, w.N("TOTAL"), kComma, w.N("COUNTED"), kComma, w.N("CUTOFF"));
  w.Line("STORE 0 TO total, counted", kStore, Expr(Byte(0)), kTo, w.N("TOTAL"), kComma, w.N("COUNTED"));
  w.Line("cutoff = {01/01/1993}", kAssign, w.N("CUTOFF"), kAssignToken, Expr(DateConstant(kCutoffDay)));
  w.Line("USE customer INDEX custno", kUse, w.N("CUSTOMER"), kIndex, w.N("CUSTNO"));
  w.Line("DO WHILE .NOT.EOF()", kDo, kWhile, Expr(kArgs, kEof, kNot));
  w.Line("IF balance>0.AND.lastpaid<cutoff", kIf,
         Expr(w.N("BALANCE"), Byte(0), kGreater, kAndJump, 0x00, w.N("LASTPAID"), w.N("CUTOFF"), kLess, kAnd));
  w.Line("total = total+balance", kAssign, w.N("TOTAL"), kAssignToken, Expr(w.N("TOTAL"), w.N("BALANCE"), kPlus));
  w.Line("counted = counted+1", kAssign, w.N("COUNTED"), kAssignToken, Expr(w.N("COUNTED"), Byte(1), kPlus));
  w.Line("ENDIF", kEndIf);
  w.Line("SKIP", kSkip);
  w.Line("ENDDO", kEndDo);
  w.Line("@ 5, 10 SAY \"Overdue accounts: \"+LTRIM(STR(counted))", kAt,
         SayAt(Byte(5), Byte(10)), Expr(Str("Overdue accounts: "), kArgs, kArgs, w.N("COUNTED"), kStr, kLtrim, kPlus));
  // The compiler stores COLOR before PICTURE; the source had it last.
  w.Line("@ 6, 10 SAY total PICTURE \"999,999.99\" COLOR W+/B", kAt, SayAt(Byte(6), Byte(10)),
         Expr(w.N("TOTAL")), kColor, Byte(0x1F), kPicture, Expr(Str("999,999.99")));
  w.Line("IF total>10000.00", kIf, Expr(w.N("TOTAL"), Double(8, 2, 10000.0), kGreater));
  w.Line("WAIT \"Overdue total exceeds the credit limit\" WINDOW", kWait,
         Expr(Str("Overdue total exceeds the credit limit")), kWindow);
  w.Line("ENDIF", kEndIf);
  w.Line("choice = 0", kAssign, w.N("CHOICE"), kAssignToken, Expr(Byte(0)));
  w.Line("DO WHILE choice#3", kDo, kWhile, Expr(w.N("CHOICE"), Byte(3), kNotEqual));
  w.Line("DO showmenu", kDo, w.N("SHOWMENU"));
  w.Line("@ 20, 10 SAY \"Choice:\" GET choice PICTURE \"9\" VALID choice>=1.AND.choice<=3", kAt,
         SayAt(Byte(20), Byte(10)), Expr(Str("Choice:")), kGet, w.N("CHOICE"), kPicture, Expr(Str("9")), kValid,
         Expr(w.N("CHOICE"), Byte(1), kGreaterEqual, kAndJump, 0x00, w.N("CHOICE"), Byte(3), kLessEqual, kAnd));
  w.Line("READ", kRead);
  w.Line("DO CASE", kDo, kCaseWord);
  w.Line("CASE choice=1", kCase, Expr(w.N("CHOICE"), Byte(1), kEquals));
  w.Line("DO printit WITH total", kDo, w.N("PRINTIT"), kWith, Expr(w.N("TOTAL")));
  w.Line("CASE choice=2", kCase, Expr(w.N("CHOICE"), Byte(2), kEquals));
  // "?" carries a leading number that the source did not spell.
  w.Line("? \"Customers:\", RECCOUNT()", kPrint, Byte(1), Expr(Str("Customers:")), kComma, Expr(kArgs, kRecCount));
  w.Line("? \"Oldest payment:\", status(cutoff)", kPrint, Byte(1), Expr(Str("Oldest payment:")), kComma,
         Expr(kArgs, w.N("CUTOFF"), w.UserFunction("STATUS")));
  w.Line("OTHERWISE", kOtherwise);
  w.Line("WAIT \"Thank you\" WINDOW NOWAIT", kWait, Expr(Str("Thank you")), kWindow, kNoWait);
  w.Line("ENDCASE", kEndCase);
  w.Line("ENDDO", kEndDo);
  w.Line("CLOSE DATABASES", kClose, kDatabases);
  w.Line("SET TALK ON", kSet, kSetTalk, kOn);
  w.Line("RETURN", kReturn);
  return w.block;
}

CodeBlock ShowMenu() {
  BlockWriter w{{"SHOWMENU", {}, {}}};
  w.Line("CLEAR", kClear);
  // A COLOR clause that ends the record stays where it is.
  w.Line("@ 2, 10 SAY \"Accounts Receivable\" COLOR GR+/B", kAt, SayAt(Byte(2), Byte(10)),
         Expr(Str("Accounts Receivable")), kColor, Byte(0x1E));
  w.Line("@ 4, 10 SAY \"1. Print the balance report\"", kAt, SayAt(Byte(4), Byte(10)),
         Expr(Str("1. Print the balance report")));
  w.Line("@ 5, 10 SAY \"2. Count the customers\"", kAt, SayAt(Byte(5), Byte(10)),
         Expr(Str("2. Count the customers")));
  w.Line("@ 6, 10 SAY \"3. Quit\"", kAt, SayAt(Byte(6), Byte(10)), Expr(Str("3. Quit")));
  w.Line("@ 8, 10 SAY \"Today: \"+DTOC(DATE())", kAt, SayAt(Byte(8), Byte(10)),
         Expr(Str("Today: "), kArgs, kArgs, kDateFn, kDtoc, kPlus));
  w.Line("RETURN", kReturn);
  return w.block;
}

CodeBlock PrintIt() {
  BlockWriter w{{"PRINTIT", {}, {}}};
  w.Line("PARAMETERS amount", kParameters, w.N("AMOUNT"));
  w.Line("PRIVATE lineno", kPrivate, w.N("LINENO"));
  w.Line("SET DEVICE TO PRINT", kSet, kSetDevice, kTo, kPrintWord);
  w.Line("_PAGENO = 1", kAssign, kSystemVariable, kPageNo, kAssignToken, Expr(Byte(1)));
  w.Line("lineno = 1", kAssign, w.N("LINENO"), kAssignToken, Expr(Byte(1)));
  w.Line("GOTO TOP", kGoto, kTop);
  w.Line("SCAN FOR balance>0", kScan, kFor, Expr(w.N("BALANCE"), Byte(0), kGreater));
  w.Line("@ lineno, 1 SAY PADR(name,30)+STR(balance,10,2)", kAt, SayAt(w.N("LINENO"), Byte(1)),
         Expr(kArgs, w.N("NAME"), Byte(30), kPadr, kArgs, w.N("BALANCE"), Byte(10), Byte(2), kStr, kPlus));
  w.Line("lineno = lineno+1", kAssign, w.N("LINENO"), kAssignToken, Expr(w.N("LINENO"), Byte(1), kPlus));
  w.Line("IF lineno>60", kIf, Expr(w.N("LINENO"), Byte(60), kGreater));
  w.Line("EJECT", kEject);
  w.Line("lineno = 1", kAssign, w.N("LINENO"), kAssignToken, Expr(Byte(1)));
  w.Line("ENDIF", kEndIf);
  w.Line("ENDSCAN", kEndScan);
  w.Line("@ lineno+1, 1 SAY \"Total: \"+STR(amount,12,2)", kAt,
         SayAt(Join(w.N("LINENO"), Byte(1), kPlus), Byte(1)),
         Expr(Str("Total: "), kArgs, w.N("AMOUNT"), Byte(12), Byte(2), kStr, kPlus));
  w.Line("EJECT", kEject);
  w.Line("SET DEVICE TO SCREEN", kSet, kSetDevice, kTo, kScreen);
  w.Line("RETURN", kReturn);
  return w.block;
}

CodeBlock Status() {
  BlockWriter w{{"STATUS", {}, {}}};
  w.Line("PARAMETERS paid", kParameters, w.N("PAID"));
  w.Line("PRIVATE days", kPrivate, w.N("DAYS"));
  w.Line("days = DATE()-paid", kAssign, w.N("DAYS"), kAssignToken, Expr(kArgs, kDateFn, w.N("PAID"), kMinus));
  w.Line("RETURN IIF(days>90,\"OVERDUE\",IIF(days>30,\"LATE\",\"CURRENT\"))", kReturn,
         Expr(kArgs, w.N("DAYS"), Byte(90), kGreater, Str("OVERDUE"), kArgs, w.N("DAYS"), Byte(30), kGreater,
              Str("LATE"), Str("CURRENT"), kIif, kIif));
  return w.block;
}

}  // namespace

std::vector<CodeBlock> DemoBlocks() { return {Main(), ShowMenu(), PrintIt(), Status()}; }

fixture::Fxp DemoFile() {
  fixture::Fxp file;
  std::vector<CodeBlock> blocks = DemoBlocks();
  std::uint16_t sourceLines = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    fixture::Block compiled;
    for (const SourceLine& line : blocks[i].lines) compiled.lines.push_back(line.record);
    compiled.names = blocks[i].names;
    sourceLines = static_cast<std::uint16_t>(sourceLines + blocks[i].lines.size() + (i > 0 ? 1 : 0));
    if (i == 0) {
      file.main = compiled;
    } else {
      file.procedures.push_back(fixture::Proc(blocks[i].name, compiled));
    }
  }
  file.debug = true;
  file.sourceLines = sourceLines;
  return file;
}

std::vector<std::string> DemoDecodedLines() {
  std::vector<std::string> lines = {"* DEMO.TVP"};
  std::vector<CodeBlock> blocks = DemoBlocks();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    std::string name = blocks[i].name;
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (i > 0) {
      lines.push_back(std::string(20, '*'));
      lines.push_back("PROCEDURE " + name);
    }
    for (const SourceLine& line : blocks[i].lines) lines.push_back(line.source);
    if (i > 0) {
      lines.push_back("* EOP " + name);
      lines.push_back("*");
    }
  }
  lines.push_back("* EOF DEMO.TVP");
  return lines;
}

}  // namespace demo

namespace fixture {

Fxp DemoProgramDescription() { return demo::DemoFile(); }
Bytes DemoProgram() { return Build(DemoProgramDescription()); }

}  // namespace fixture
