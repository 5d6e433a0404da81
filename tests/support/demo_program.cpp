#include "support/demo_program.h"

namespace fixture {
namespace {

// Command, clause and function codes of the compiled format.
enum : int {
  kPrint = 0x02, kAt = 0x04, kClear = 0x0E, kClose = 0x0F, kDo = 0x18, kElse = 0x1B, kEndDo = 0x1D,
  kEndIf = 0x1E, kIf = 0x25, kParameters = 0x34, kPrivate = 0x35, kReturn = 0x42, kSet = 0x47,
  kSkip = 0x48, kUse = 0x51, kWait = 0x52, kAssign = 0x54,
};
enum : int {
  kComma = 0x07, kEquals = 0x10, kPlus = 0x06, kGreater = 0x11, kNot = 0x0A, kDatabases = 0x29,
  kOff = 0x53, kSay = 0x67, kTo = 0x70, kWhile = 0x78, kWith = 0x7A, kWindow = 0x8E,
};
enum : int { kSetTalk = 0x32, kSetColor = 0x07 };
enum : int { kArguments = 0x46, kEof = 0x2C, kRow = 0x58, kUpper = 0x6A };

}  // namespace

Fxp DemoProgramDescription() {
  Fxp file;
  file.major = 1;
  file.minor = 1;
  file.debug = true;
  file.sourceLines = 34;

  // customer 0, total 1, custno 2, printit 3, balance 4, report 5
  file.main.names = {"CUSTOMER", "TOTAL", "CUSTNO", "PRINTIT", "BALANCE", "REPORT"};
  file.main.lines = {
      Record(kSet, kSetTalk, kOff),
      Record(kSet, kSetColor, kTo, Byte(0x1F)),
      Record(kClear),
      Record(kUse, Name(0)),
      Record(kAssign, Name(1), kEquals, Expr(Byte(0))),
      Record(kAt, Expr(Byte(1)), kComma, Expr(Byte(2)), kSay, Expr(Str("Customer list"))),
      Record(kDo, kWhile, Expr(kArguments, kEof, kNot)),
      Record(kDo, Name(3), kWith, Name(2)),
      Record(kAssign, Name(1), kEquals, Expr(Name(1), Name(4), kPlus)),
      Record(kSkip),
      Record(kEndDo),
      Record(kIf, Expr(Name(1), Word(1000), kGreater)),
      Record(kPrint, Expr(Str("Large total:")), kComma, Expr(Name(1))),
      Record(kElse),
      Record(kPrint, Expr(Str("Total:")), kComma, Expr(Name(1))),
      Record(kEndIf),
      Record(kDo, Name(5)),
      Record(kClose, kDatabases),
      Record(kReturn),
  };

  Block printit;
  printit.names = {"CODE", "NAME"};
  printit.lines = {
      Record(kParameters, Name(0)),
      Record(kAt, Expr(kArguments, kRow, Byte(1), kPlus), kComma, Expr(Byte(2)), kSay, Expr(Name(0))),
      Record(kAt, Expr(kArguments, kRow), kComma, Expr(Byte(12)), kSay, Expr(kArguments, Name(1), kUpper)),
      Record(kReturn),
  };
  file.procedures.push_back(Proc("PRINTIT", printit));

  Block report;
  report.names = {"LINES"};
  report.lines = {
      Record(kPrivate, Name(0)),
      Record(kAssign, Name(0), kEquals, Expr(Byte(0))),
      Record(kWait, Expr(Str("Press any key")), kWindow),
      Record(kReturn),
  };
  file.procedures.push_back(Proc("REPORT", report));
  return file;
}

Bytes DemoProgram() { return Build(DemoProgramDescription()); }

}  // namespace fixture
