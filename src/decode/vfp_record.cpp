#include "decode/vfp_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "decode/literals.h"
#include "decode/vfp_words.h"
#include "format/vfp_layout.h"
#include "text/string_utils.h"

namespace decode {
namespace {

// Commands with a reading of their own.
constexpr std::uint8_t kCommandText = 0x01;
constexpr std::uint8_t kCommandPrint = 0x02;
constexpr std::uint8_t kCommandPrintMore = 0x03;
constexpr std::uint8_t kCommandAt = 0x04;
constexpr std::uint8_t kCommandReplace = 0x3E;
constexpr std::uint8_t kCommandSet = 0x47;
constexpr std::uint8_t kCommandSum = 0x4B;
constexpr std::uint8_t kCommandUse = 0x51;
constexpr std::uint8_t kCommandWait = 0x52;
constexpr std::uint8_t kCommandAssign = 0x54;
constexpr std::uint8_t kCommandSelectSql = 0x6F;
constexpr std::uint8_t kCommandInsert = 0x72;
constexpr std::uint8_t kCommandBrowse = 0x09;
constexpr std::uint8_t kCommandEdit = 0x19;
constexpr std::uint8_t kCommandCall = 0x99;
constexpr std::uint8_t kCommandDefine = 0x73;
constexpr std::uint8_t kCommandLocal = 0xAE;
constexpr std::uint8_t kCommandFailed = 0xB4;  // a line that did not compile, kept as text
constexpr std::uint8_t kCommandVerbatim = 0xFB;

// Tokens.
constexpr std::uint8_t kEnd = 0xFD;
constexpr std::uint8_t kRecordEnd = 0xFE;
constexpr std::uint8_t kUnfilledEnd = 0x02;  // a record whose jump was never filled in
constexpr std::uint8_t kExpression = 0xFC;
constexpr std::uint8_t kComma = 0x07;
constexpr std::uint8_t kListOpen = 0x43;
constexpr std::uint8_t kBracket = 0x03;
constexpr std::uint8_t kSubscriptClose = 0x16;
constexpr std::uint8_t kClauseIn = 0x16;
constexpr std::uint8_t kNot = 0x0A;
constexpr std::uint8_t kNegate = 0x63;
constexpr std::uint8_t kName = 0xF7;
constexpr std::uint8_t kObject = 0xF4;
constexpr std::uint8_t kArea = 0xF5;
constexpr std::uint8_t kCallName = 0xF6;
constexpr std::uint8_t kMemberCall = 0xE5;
constexpr std::uint8_t kArrayProperty = 0xE0;
constexpr std::uint8_t kSystemObject = 0xE1;
constexpr std::uint8_t kWithMember = 0xE2;
constexpr std::uint8_t kExtended = 0xFF;    // then kInSet or kBinary
constexpr std::uint8_t kInSet = 0x00;       // SQL x IN (a, b): a length, the members, kInSetEnd
constexpr std::uint8_t kInSetEnd = 0xD5;
constexpr std::uint8_t kBinary = 0x01;      // a counted binary literal, 0h...
constexpr std::uint8_t kLike = 0xCF;        // SQL x LIKE y, closing a list of two
constexpr std::uint8_t kDateTime = 0xE6;
constexpr std::uint8_t kCurrency = 0xDE;    // width, decimals, a 64-bit count of ten-thousandths
constexpr std::uint8_t kSubquery = 0xE8;    // a u16 length and a SELECT's tokens
constexpr std::uint8_t kSqlUnion = 0xC4;    // then kSqlAll and a kSubquery
constexpr std::uint8_t kSqlAll = 0x03;
constexpr std::uint8_t kSqlIn = 0xF8;       // second page: x IN (sub-query)
constexpr std::uint8_t kSqlExists = 0xF9;   // second page: EXISTS (sub-query)
constexpr std::uint8_t kSqlDistinct = 0xFF; // second page: DISTINCT in an aggregate's list
constexpr std::uint8_t kScope = 0xDF;       // then kScopeClass and a name: Class::
constexpr std::uint8_t kScopeClass = 0xE3;
constexpr std::uint8_t kOmitted = 0xDB;
constexpr std::uint8_t kByReference = 0x18;
constexpr std::uint8_t kArrayMark = 0xEB;
constexpr std::uint8_t kComputed = 0xCC;
constexpr std::uint8_t kSecondPage = 0xEA;
constexpr std::uint8_t kSecondPageArray = 0x19;
constexpr std::uint8_t kThirdPage = 0x1A;
constexpr std::uint8_t kCast = 0x0F;  // on the third page
constexpr std::uint8_t kString = 0xFB;
constexpr std::uint8_t kQuotedString = 0xD9;
constexpr std::uint8_t kByteNumber = 0xF8;
constexpr std::uint8_t kWordNumber = 0xF9;
constexpr std::uint8_t kLongNumber = 0xE9;
constexpr std::uint8_t kFixedPoint = 0xE7;
constexpr std::uint8_t kDecimal = 0xFA;
constexpr std::uint8_t kDate = 0xEE;
constexpr std::uint8_t kFalse = 0x2D;
constexpr std::uint8_t kTrue = 0x61;
constexpr std::uint8_t kNull = 0xE4;
constexpr std::uint8_t kSystemVariable = 0xED;
constexpr std::uint8_t kMenuName = 0xEC;
constexpr std::uint8_t kMemoryArea = 0x0D;  // F5 0D: m.
constexpr std::uint8_t kRgb = 0x42;         // RGB( and its colour numbers

// SQL SELECT clauses that the compiler stores out of their written place.
constexpr std::uint8_t kSqlFrom = 0x15;
constexpr std::uint8_t kSqlTop = 0x29;
constexpr std::uint8_t kSqlAs = 0x51;
constexpr std::uint8_t kSqlAllFields = 0xC7;

// DEFINE BAR and DEFINE PAD, their AFTER (the code of .F.) and BEFORE, and
// the mark of a bar's position.
constexpr std::uint8_t kDefineBar = 0x06;
constexpr std::uint8_t kDefinePad = 0xBC;
constexpr std::uint8_t kBefore = 0xBE;
constexpr std::uint8_t kBarPosition = 0x06;

// BROWSE and EDIT: FIELDS, a field's width (its ":") and "=".
constexpr std::uint8_t kFields = 0x11;
constexpr std::uint8_t kFieldWidth = 0xC9;
constexpr std::uint8_t kEquals = 0x10;
constexpr std::uint8_t kSqlOrderBy = 0xC3;
constexpr std::uint8_t kSqlDescending = 0x3C;
constexpr std::uint8_t kSqlInto = 0xBC;
constexpr std::uint8_t kSqlTo = 0x28;

// Statements whose first clause names the kind of object the line is about
// (DEFINE WINDOW, ACTIVATE POPUP, ON PAD ...): the words of later clauses
// depend on it.
bool NamesObjectFirst(std::uint8_t command) {
  switch (command) {
    case 0x06: case 0x13: case 0x2F: case 0x31: case 0x68: case 0x6A:
    case 0x73: case 0x74: case 0x75: case 0x80: case 0x87: case 0x95:
      return true;
    default:
      return false;
  }
}

// Statements whose jump distances stand behind their tokens.
bool HasJumps(std::uint8_t command) {
  switch (command) {
    case 0x0C: case 0x18: case 0x1B: case 0x25: case 0x32: case 0x7E:
    case 0x76: case 0x84: case 0xA6: case 0xB5: case 0xBA: case 0xBB: case 0xBC:
      return true;
    default:
      return false;
  }
}

// A record that cannot be read further: the code where it stopped.
struct Stop {
  std::uint8_t code;
};

// The longest text a statement or one of its operands may grow to: longer
// than any source line, and short enough that a record of repeated long
// names or nested calls stays bounded in time and memory.
constexpr std::size_t kLongestText = 8192;

void CheckLength(std::size_t length, std::uint8_t code) {
  if (length > kLongestText) throw Stop{code};
}

struct Bytes {
  std::span<const std::uint8_t> record;
  std::size_t at = 0;
  std::size_t end = 0;

  std::uint8_t Byte() {
    if (at >= end) throw Stop{kRecordEnd};
    return record[at++];
  }
  std::uint8_t Peek(std::size_t ahead = 0) const { return at + ahead < end ? record[at + ahead] : 0; }
  std::uint16_t U16() {
    std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  std::int32_t I32() {
    std::uint32_t value = U16();
    value |= static_cast<std::uint32_t>(U16()) << 16;
    return static_cast<std::int32_t>(value);
  }
  double Double() {
    std::uint8_t raw[8];
    for (std::uint8_t& byte : raw) byte = Byte();
    double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
  }
  std::string_view Text() {
    std::uint16_t length = U16();
    if (length > end - at) throw Stop{kString};
    std::string_view text(reinterpret_cast<const char*>(record.data()) + at, length);
    at += length;
    return text;
  }
};

struct Reading {
  Bytes bytes;
  std::span<const std::string_view> names;
  VfpStatement* statement;
  int depth = 0;  // sub-queries inside this one's tokens
};

// Sub-queries nest no deeper than sources write them; a record that asks for
// more stops, so that its reading stays bounded.
constexpr int kDeepestSubquery = 16;

// A SELECT kept inside a statement: its tokens, as a whole statement's
// would be read, with SELECT before them.
std::string Subquery(Reading& reading);

std::string Marker(Reading& reading, std::string_view prefix, std::uint8_t code) {
  reading.statement->error = true;
  return std::string(prefix) + std::string(text::HexByte(code).View());
}

std::string WordOr(Reading& reading, std::string_view word, std::string_view prefix, std::uint8_t code) {
  return word.empty() ? Marker(reading, prefix, code) : std::string(word);
}

std::string Name(Reading& reading) {
  std::uint16_t index = reading.bytes.U16();
  if (index >= reading.names.size()) {
    reading.statement->error = true;
    reading.statement->note = "VARIABLE NOT IN TABLE";
    return "UNK_VARIABLE";
  }
  return std::string(reading.names[index]);
}

// A string in the quotes the source most likely used: the preferred one,
// else any that the text does not hold, else brackets.
std::string Quote(std::string_view text, char preferred) {
  for (char quote : {preferred, '"', '\''}) {
    if (text.find(quote) == std::string_view::npos) return quote + std::string(text) + quote;
  }
  if (text.find(']') == std::string_view::npos) return "[" + std::string(text) + "]";
  return "\"" + std::string(text) + "\"";
}

std::string Shortest(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return Shortest(value);
  if (decimals == 0 && std::fabs(value) >= 1e18) return Shortest(value);
  char buffer[700];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text(buffer);
  return text == "-0" ? "0" : text;
}

// A date stored as its Julian day; a fraction of a day is a time.
std::string DateLiteral(Reading& reading, double day) {
  if (day == 0) return "{}";
  if (!std::isfinite(day) || day < 1721426 || day >= 5373485) return Marker(reading, " UNK_D:$", kDate);
  auto whole = static_cast<std::int64_t>(day);
  // Days since 1970-01-01, then the civil date (proleptic Gregorian).
  std::int64_t z = whole - 2440588 + 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t dayOfEra = z - era * 146097;
  std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  std::int64_t mp = (5 * dayOfYear + 2) / 153;
  std::int64_t dayOfMonth = dayOfYear - (153 * mp + 2) / 5 + 1;
  std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char buffer[160];
  double fraction = day - static_cast<double>(whole);
  if (fraction > 1e-9) {
    auto seconds = static_cast<std::int64_t>(std::llround(fraction * 86400));
    std::snprintf(buffer, sizeof buffer, "{^%04lld-%02lld-%02lld %02lld:%02lld:%02lld}", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(dayOfMonth),
                  static_cast<long long>(seconds / 3600), static_cast<long long>((seconds / 60) % 60),
                  static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(buffer, sizeof buffer, "{^%04lld-%02lld-%02lld}", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(dayOfMonth));
  }
  return buffer;
}

// A currency value: $ and the number, with the decimals it needs.
std::string CurrencyLiteral(std::int64_t tenThousandths) {
  bool negative = tenThousandths < 0;
  // The magnitude, also of the most negative count.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                     : static_cast<std::uint64_t>(tenThousandths);
  std::string text = (negative ? "-$" : "$") + std::to_string(magnitude / 10000);
  std::string fraction = std::to_string(magnitude % 10000);
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// A datetime stored as its Julian day and the fraction of it; midnight is a
// time too.
std::string DateTimeLiteral(Reading& reading, double value) {
  if (value == 0) return "{//::}";
  std::string date = DateLiteral(reading, value);
  if (date.size() < 3 || date[0] != '{' || date[1] != '^') return date;  // a marker
  if (date.find(' ') != std::string::npos) return date;                   // a time was written
  return date.substr(0, date.size() - 1) + " 00:00:00}";
}

// The operands that read the same in expressions and at statement level;
// false for any other code.
bool ReadOperand(Reading& reading, std::uint8_t code, std::string& operand) {
  Bytes& bytes = reading.bytes;
  switch (code) {
    case kName:
      operand = Name(reading);
      return true;
    case kByteNumber:
      bytes.Byte();
      operand = std::to_string(bytes.Byte());
      return true;
    case kWordNumber:
      bytes.Byte();
      operand = std::to_string(static_cast<std::int16_t>(bytes.U16()));
      return true;
    case kLongNumber:
      bytes.Byte();
      operand = std::to_string(bytes.I32());
      return true;
    case kFixedPoint:
      operand = Fixed(bytes.I32() / 65536.0, 3);
      return true;
    case kDecimal: {
      bytes.Byte();
      int decimals = bytes.Byte();
      double value = bytes.Double();
      // A constant the compiler computed: its width is not the source's.
      // Nor is it where the stored decimals would print another value.
      operand = bytes.Peek() == kComputed ? Shortest(value) : Fixed(value, decimals);
      if (std::isfinite(value) && std::strtod(operand.c_str(), nullptr) != value) operand = Shortest(value);
      return true;
    }
    case kQuotedString:
      operand = Quote(bytes.Text(), '"');
      return true;
    case kDate:
      operand = DateLiteral(reading, bytes.Double());
      return true;
    case kDateTime:
      operand = DateTimeLiteral(reading, bytes.Double());
      return true;
    case kCurrency: {
      bytes.Byte();
      bytes.Byte();  // width and decimals: the source writes its own digits
      std::uint64_t raw = 0;
      for (int shift = 0; shift < 64; shift += 8) raw |= static_cast<std::uint64_t>(bytes.Byte()) << shift;
      operand = CurrencyLiteral(static_cast<std::int64_t>(raw));
      return true;
    }
    case kFalse:
      operand = ".F.";
      return true;
    case kTrue:
      operand = ".T.";
      return true;
    case kNull:
      operand = ".NULL.";
      return true;
    case kSystemVariable: {
      std::uint8_t variable = bytes.Byte();
      operand = "_" + WordOr(reading, VfpSystemVariableWord(variable), "UNK_V:$", variable);
      return true;
    }
    case kMenuName: {
      std::uint8_t menu = bytes.Byte();
      operand = "_" + WordOr(reading, VfpMenuWord(menu), "UNK_M:$", menu);
      return true;
    }
    default:
      return false;
  }
}

// The prefixes that name what the next operand is a member of; false for
// any other code.
bool ReadPrefix(Reading& reading, std::uint8_t code, std::string& prefix) {
  Bytes& bytes = reading.bytes;
  switch (code) {
    case kArea: {
      std::uint8_t area = bytes.Byte();
      if (area == kMemoryArea) {
        prefix = "M.";
      } else if (area >= 1 && area < 27) {
        prefix = std::string(1, static_cast<char>('@' + area)) + ".";
      } else {
        prefix = Marker(reading, "UNK_A:$", area) + ".";
      }
      return true;
    }
    case kObject:
      prefix = Name(reading) + ".";
      return true;
    case kSystemObject: {
      std::uint8_t object = bytes.Byte();
      prefix = "_" + WordOr(reading, VfpSystemObjectWord(object), "UNK_O:$", object) + ".";
      return true;
    }
    case kWithMember:
      prefix = ".";
      return true;
    case kScope: {
      // DF E3 and a class name: the class whose method the call names,
      // Parent::Init(); the members of a container before it, F4 each:
      // toolbar.cmdTop::Click.
      prefix.clear();
      while (bytes.Peek() == kObject) {
        bytes.Byte();
        prefix += Name(reading) + ".";
        CheckLength(prefix.size(), code);
      }
      if (bytes.Byte() != kScopeClass) throw Stop{code};
      prefix += Name(reading) + "::";
      return true;
    }
    default:
      return false;
  }
}

std::string_view BinaryOperator(std::uint8_t code) {
  switch (code) {
    case 0x01: return "$";
    case 0x02: return "%";
    case 0x04: return "*";
    case 0x05: return "^";
    case 0x06: return "+";
    case 0x08: return "-";
    case 0x09: return " AND ";
    case 0x0B: return " OR ";
    case 0x0C: return "/";
    case 0x0D: return "<";
    case 0x0E: return "<=";
    case 0x0F: return "#";
    case 0x10: return "=";
    case 0x11: return ">";
    case 0x12: return ">=";
    case 0x14: return "==";
    default: return {};
  }
}

// The postfix expression after FC, up to its FD: operands are pushed,
// operators and calls take theirs from the stack.
struct StackItem {
  std::string text;
  bool list = false;  // where an argument list opens
  bool set = false;   // the list is the set of an SQL IN (a, b)
  bool distinct = false;  // the list is an SQL aggregate's over DISTINCT values
};

struct ExpressionStack {
  Reading& reading;
  std::vector<StackItem> items;
  std::vector<std::string> pending;  // member prefixes for the next operand
  bool byReference = false;
};

void Push(ExpressionStack& stack, std::string text) {
  CheckLength(text.size(), kName);
  while (!stack.pending.empty()) {
    text = stack.pending.back() + text;
    stack.pending.pop_back();
  }
  if (stack.byReference) {
    text = "@" + text;
    stack.byReference = false;
  }
  CheckLength(text.size(), kName);
  stack.items.push_back({std::move(text), false});
}

std::string Pop(ExpressionStack& stack, std::uint8_t code) {
  if (stack.items.empty() || stack.items.back().list) throw Stop{code};
  std::string text = std::move(stack.items.back().text);
  stack.items.pop_back();
  return text;
}

// The arguments since the innermost open list, joined by commas.
std::string PopList(ExpressionStack& stack, std::uint8_t code) {
  std::vector<StackItem>& items = stack.items;
  std::size_t open = items.size();
  while (open > 0 && !items[open - 1].list) --open;
  if (open == 0) throw Stop{code};
  std::string arguments;
  for (std::size_t i = open; i < items.size(); ++i) {
    if (i > open) arguments += ',';
    arguments += items[i].text;
    CheckLength(arguments.size(), code);
  }
  items.resize(open - 1);
  return arguments;
}

bool InSetOpen(const ExpressionStack& stack) {
  for (std::size_t i = stack.items.size(); i > 0; --i) {
    if (stack.items[i - 1].list) return stack.items[i - 1].set;
  }
  return false;
}

bool ListOpen(const ExpressionStack& stack) {
  for (const StackItem& item : stack.items) {
    if (item.list) return true;
  }
  return false;
}

void Call(ExpressionStack& stack, const std::string& word, std::uint8_t code) {
  std::size_t open = stack.items.size();
  while (open > 0 && !stack.items[open - 1].list) --open;
  bool distinct = open > 0 && stack.items[open - 1].distinct;
  std::string arguments = PopList(stack, code);
  Push(stack, word + "(" + (distinct ? "DISTINCT " : "") + arguments + ")");
}

void Replace(ExpressionStack& stack, std::string text) {
  CheckLength(text.size(), kEnd);
  stack.items.push_back({std::move(text), false});
}

// CAST(x AS type(width, decimals)), stored as a call of x, the type's letter
// as a string, its width and decimals, and .NULL. where the source says
// neither NULL nor NOT NULL. Another form stays the call it is stored as.
bool CastCall(ExpressionStack& stack) {
  std::vector<StackItem>& items = stack.items;
  std::size_t open = items.size();
  while (open > 0 && !items[open - 1].list) --open;
  if (open == 0 || items.size() - open < 3 || items.size() - open > 5) return false;
  const std::string& type = items[open + 1].text;
  bool letter = type.size() == 3 && (type[0] == '\'' || type[0] == '"') && type[2] == type[0] &&
                type[1] >= 'A' && type[1] <= 'Z';
  if (!letter || items.back().text != ".NULL.") return false;
  std::string text = "CAST(" + items[open].text + " AS " + type[1];
  if (items.size() - open > 3) {
    text += "(";
    for (std::size_t k = open + 2; k + 1 < items.size(); ++k) text += (k > open + 2 ? "," : "") + items[k].text;
    text += ")";
  }
  text += ")";
  items.resize(open - 1);
  Push(stack, std::move(text));
  return true;
}

void Element(ExpressionStack& stack, std::uint8_t code) {
  Reading& reading = stack.reading;
  Bytes& bytes = reading.bytes;
  std::string text;
  if (code == kRecordEnd) throw Stop{code};
  if (ReadOperand(reading, code, text)) {
    Push(stack, std::move(text));
    return;
  }
  if (ReadPrefix(reading, code, text)) {
    CheckLength(text.size(), code);
    stack.pending.push_back(std::move(text));
    return;
  }
  if (code == kString) {
    Push(stack, Quote(bytes.Text(), '\''));
    return;
  }
  if (code == kListOpen) {
    stack.items.push_back({{}, true});
    return;
  }
  // COUNT(*) and the like: "*" as the only argument.
  if (code == 0x04 && !stack.items.empty() && stack.items.back().list && bytes.Peek() == kSecondPage) {
    Replace(stack, "*");
    return;
  }
  if (std::string_view op = BinaryOperator(code); !op.empty()) {
    std::string right = Pop(stack, code);
    std::string left = Pop(stack, code);
    Replace(stack, left + std::string(op) + right);
    return;
  }
  switch (code) {
    case kBracket:
      Replace(stack, "(" + Pop(stack, code) + ")");
      return;
    case kNot:
      Replace(stack, "NOT " + Pop(stack, code));
      return;
    case kNegate:
      Replace(stack, "-" + Pop(stack, code));
      return;
    case 0xF0: case 0xF1: case 0xF2: case 0xF3:
      bytes.U16();  // a jump distance: no source text
      return;
    case kCallName:
      Call(stack, Name(reading), code);
      return;
    case kArrayProperty:
      Push(stack, Name(reading));
      return;
    case kMemberCall: {
      std::string name = Name(reading);
      stack.pending.push_back(name + "(" + PopList(stack, code) + ").");
      return;
    }
    case kOmitted:
      Replace(stack, {});
      return;
    case 0x00:
    case kComputed:
    case kArrayMark:
      return;  // marks without source text
    case kByReference:
      stack.byReference = true;
      return;
    case kSubquery:
      Push(stack, "(" + Subquery(reading) + ")");
      return;
    case kSecondPage: {
      std::uint8_t function = bytes.Byte();
      if (function == kSecondPageArray) return;
      if (function == kSqlDistinct) {
        // COUNT(DISTINCT x): marks the aggregate's list.
        std::size_t open = stack.items.size();
        while (open > 0 && !stack.items[open - 1].list) --open;
        if (open == 0) throw Stop{code};
        stack.items[open - 1].distinct = true;
        return;
      }
      bool onSubquery = !stack.items.empty() && !stack.items.back().list &&
                        stack.items.back().text.rfind("(SELECT ", 0) == 0;
      if (function == kSqlIn && onSubquery && stack.items.size() >= 2 && !stack.items[stack.items.size() - 2].list) {
        std::string right = Pop(stack, code);
        Replace(stack, Pop(stack, code) + " IN " + right);
        return;
      }
      if (function == kSqlExists && onSubquery) {
        Replace(stack, "EXISTS " + Pop(stack, code));
        return;
      }
      Call(stack, WordOr(reading, VfpSecondPageWord(function), " UNK_G:$", function), code);
      return;
    }
    case kThirdPage: {
      std::uint8_t function = bytes.Byte();
      if (function == kCast && CastCall(stack)) return;
      Call(stack, WordOr(reading, VfpThirdPageWord(function), " UNK_T:$", function), code);
      return;
    }
    case kExtended: {
      std::uint8_t kind = bytes.Byte();
      if (kind == kInSet) {
        bytes.U16();  // the set's length: no source text
        stack.items.push_back({{}, true, true});
        return;
      }
      if (kind == kBinary) {
        std::string_view raw = bytes.Text();
        std::string literal = "0h";
        for (char c : raw) literal += text::HexByte(static_cast<std::uint8_t>(c)).View();
        Push(stack, std::move(literal));
        return;
      }
      throw Stop{kind};
    }
    case kInSetEnd: {
      if (!InSetOpen(stack)) break;
      std::string members = PopList(stack, code);
      std::string left = Pop(stack, code);
      Replace(stack, left + " IN (" + members + ")");
      return;
    }
    case kComma:
      if (InSetOpen(stack)) return;  // between the members of an IN set
      break;
    case kLike:
      if (stack.items.size() < 3 || !stack.items[stack.items.size() - 3].list) break;
      {
        // x LIKE y, stored as a call of two arguments.
        std::string right = Pop(stack, code);
        std::string left = Pop(stack, code);
        stack.items.pop_back();
        Push(stack, left + " LIKE " + right);
      }
      return;
    default:
      break;
  }
  std::string_view word = VfpFunctionWord(code);
  if (!word.empty() || ListOpen(stack)) {
    Call(stack, WordOr(reading, word, " UNK_F:$", code), code);
    return;
  }
  throw Stop{code};
}

std::string DecodeExpression(Reading& reading) {
  ExpressionStack stack{reading, {}, {}, false};
  for (;;) {
    std::uint8_t code = reading.bytes.Byte();
    if (code == kEnd) break;
    Element(stack, code);
  }
  if (!stack.pending.empty()) throw Stop{kEnd};
  std::string text;
  for (const StackItem& item : stack.items) {
    if (item.list) continue;
    if (!text.empty()) text += ' ';
    text += item.text;
    CheckLength(text.size(), kEnd);
  }
  return text;
}

// One piece of a statement: a clause word, an expression, or other text.
enum class PartKind : std::uint8_t { Text, Clause, Expression, Union };
struct RecordPiece {
  std::string text;
  PartKind kind = PartKind::Text;
  std::uint8_t code = 0;
};

bool IsClause(const RecordPiece& part, int code = -1) {
  return part.kind == PartKind::Clause && (code < 0 || part.code == code);
}

std::string Join(const std::vector<RecordPiece>& parts) {
  std::string line;
  for (const RecordPiece& part : parts) {
    if (part.text == "," || part.text == ")") {
      line += part.text;
      continue;
    }
    // A member after a subscript's close joins it: a(2).Width.
    bool member = !part.text.empty() && part.text.front() == '.' && !line.empty() && line.back() == ')';
    if (!line.empty() && line.back() != '(' && !member) line += ' ';
    line += part.text;
  }
  return line;
}

using RecordPieces = std::vector<RecordPiece>;
using Offset = RecordPieces::difference_type;
Offset At(std::size_t index) { return static_cast<Offset>(index); }

// The * of all fields; the same code is OUTER in a join.
bool AllFields(const RecordPiece& part) { return IsClause(part, kSqlAllFields) && part.text != "OUTER"; }

// SQL SELECT keeps its FROM list ahead of the field list and TOP n behind
// ORDER BY: both go back where the statement has them.
void ReorderSelect(RecordPieces& parts) {
  std::size_t from = 1;
  while (from + 1 < parts.size() && IsClause(parts[from]) && !IsClause(parts[from], kSqlFrom)) ++from;
  if (parts.size() > from + 1 && IsClause(parts[from], kSqlFrom)) {
    std::size_t i = from + 1;
    const RecordPiece* previous = &parts[from];
    while (i < parts.size()) {
      const RecordPiece& part = parts[i];
      if (part.kind == PartKind::Expression && !(IsClause(*previous) || previous->text == ",")) break;
      if (AllFields(part)) break;
      previous = &part;
      ++i;
    }
    RecordPieces list(parts.begin() + At(from), parts.begin() + At(i));
    parts.erase(parts.begin() + At(from), parts.begin() + At(i));
    std::size_t to = from;
    if (to < parts.size() && AllFields(parts[to])) ++to;
    while (to < parts.size() && !(IsClause(parts[to]) && parts[to].code != kSqlAs)) ++to;
    parts.insert(parts.begin() + At(to), list.begin(), list.end());
  }
  for (std::size_t k = 2; k + 1 < parts.size(); ++k) {
    if (IsClause(parts[k], kSqlTop)) {
      RecordPieces top(parts.begin() + At(k), parts.begin() + At(k + 2));
      parts.erase(parts.begin() + At(k), parts.begin() + At(k + 2));
      parts.insert(parts.begin() + 1, top.begin(), top.end());
      break;
    }
  }
}

bool IsUseOperandClause(const RecordPiece& part) {
  static constexpr std::string_view kWords[] = {"IN", "ALIAS", "ORDER", "TAG", "OF", "CONNSTRING", "ASCENDING",
                                                "DESCENDING"};
  for (std::string_view word : kWords) {
    if (part.text == word) return true;
  }
  return false;
}

// USE stores its flags and IN ahead of the table's name: the name goes back
// behind USE. BC after the name is AGAIN, before it EXCLUSIVE.
void ReorderUse(RecordPieces& parts) {
  bool seenName = false;
  for (std::size_t i = 1; i < parts.size();) {
    if (IsClause(parts[i])) {
      if (parts[i].code == 0xBC && seenName) parts[i].text = "AGAIN";
      i += IsUseOperandClause(parts[i]) ? 2 : 1;
      continue;
    }
    seenName = true;
    ++i;
  }
  if (parts.size() < 2 || !IsClause(parts[1])) return;
  std::size_t i = 1;
  while (i < parts.size() && IsClause(parts[i])) i += IsUseOperandClause(parts[i]) ? 2 : 1;
  if (i < parts.size() && !IsClause(parts[i])) {
    RecordPiece name = parts[i];
    parts.erase(parts.begin() + At(i));
    parts.insert(parts.begin() + 1, name);
  }
}

// The compiler's clause order where it differs from the written one, put
// back where sources have it.
void Reorder(std::uint8_t command, RecordPieces& parts) {
  if (command == kCommandSelectSql) ReorderSelect(parts);
  if (command == kCommandLocal && parts.size() > 1 && !parts[1].text.empty() && parts[1].text.back() == '(') {
    parts.insert(parts.begin() + 1, RecordPiece{"ARRAY", PartKind::Clause, 0});
  }
  if (command == kCommandUse) ReorderUse(parts);
  if (command == kCommandReplace) {
    // The scope stands behind the WITH list; sources write it first.
    for (std::size_t k = 2; k < parts.size(); ++k) {
      std::uint8_t code = parts[k].code;
      if (IsClause(parts[k]) && (code == 0x03 || code == 0x24 || code == 0x1E || code == 0x23)) {
        std::size_t n = (code == 0x03 || code == 0x24) ? 1 : 2;
        if (k + n > parts.size()) n = parts.size() - k;
        RecordPieces scope(parts.begin() + At(k), parts.begin() + At(k + n));
        parts.erase(parts.begin() + At(k), parts.begin() + At(k + n));
        parts.insert(parts.begin() + 1, scope.begin(), scope.end());
        break;
      }
    }
  }
  if (command == kCommandWait) {
    // The flags stand ahead of the message: WAIT WINDOW message NOWAIT.
    for (std::size_t k = 1; k < parts.size(); ++k) {
      // TO, TIMEOUT and AT (with its second number after the comma) take
      // operands of their own; the message is none of them.
      const RecordPiece& before = parts[k - 1];
      bool operandOfFlag = k > 1 && ((IsClause(before) && (before.code == 0xCE || before.code == 0x28 ||
                                                             before.code == 0x05)) ||
                                     before.text == ",");
      if (!IsClause(parts[k]) && parts[k].text != "," && !operandOfFlag) {
        RecordPiece message = parts[k];
        parts.erase(parts.begin() + At(k));
        std::size_t at = 1;
        for (std::size_t j = 1; j < parts.size(); ++j) {
          if (IsClause(parts[j], 0x2C)) {
            at = j + 1;
            break;
          }
        }
        parts.insert(parts.begin() + At(at), message);
        break;
      }
    }
  }
  if ((command == 0x74 || command == 0x75 || command == 0x87 || command == 0x80) && parts.size() > 3 &&
      IsClause(parts[1]) && IsClause(parts[2]) && parts[2].code != kClauseIn && !IsClause(parts[3])) {
    // ACTIVATE WINDOW SAME x: the object's name goes back behind its kind.
    RecordPiece name = parts[3];
    parts.erase(parts.begin() + 3);
    parts.insert(parts.begin() + 2, name);
  }
  if (command == kCommandSum) {
    // TO and its names stand ahead of the expressions summed.
    for (std::size_t k = 1; k < parts.size(); ++k) {
      if (!IsClause(parts[k], 0x28)) continue;
      std::size_t m = k + 1;
      while (m < parts.size() && !IsClause(parts[m]) && parts[m].kind != PartKind::Expression) ++m;
      std::size_t e = m;
      while (e < parts.size() && !IsClause(parts[e])) ++e;
      if (m < e) {
        RecordPieces summed(parts.begin() + At(m), parts.begin() + At(e));
        parts.erase(parts.begin() + At(m), parts.begin() + At(e));
        parts.insert(parts.begin() + 1, summed.begin(), summed.end());
      }
      break;
    }
  }
  if (command == kCommandAt) {
    // COLOR and its pairs stand ahead of SAY and GET: they go to the end.
    for (std::size_t k = 1; k < parts.size(); ++k) {
      if (!IsClause(parts[k], 0x0D)) continue;
      std::size_t m = k + 1;
      while (m < parts.size() && (!IsClause(parts[m]) || parts[m].code == kRgb)) ++m;
      RecordPieces colour(parts.begin() + At(k), parts.begin() + At(m));
      parts.erase(parts.begin() + At(k), parts.begin() + At(m));
      parts.insert(parts.end(), colour.begin(), colour.end());
      break;
    }
  }
  if (command != kCommandUse && parts.size() > 2 && IsClause(parts[1], kClauseIn)) {
    // IN and its work area stand first; sources write them last.
    RecordPiece in = parts[1];
    RecordPiece area = parts[2];
    parts.erase(parts.begin() + 1, parts.begin() + 3);
    parts.push_back(in);
    parts.push_back(area);
  }
}

// Statements whose first clause and its operands stay where they are when
// the others are put in order: it names what the line is about.
bool KeepsFirstClause(std::uint8_t command) {
  switch (command) {
    case 0x18: case 0x73: case 0x74: case 0x75: case 0x7A: case 0x80: case 0x87:
      return true;
    default:
      return false;
  }
}

// The clauses (each with its operands) in the order sources write them,
// where that order was settled for the command; a clause the order does not
// name keeps its place.
void SortClauses(std::uint8_t command, int setKeyword, RecordPieces& parts) {
  std::size_t first = 0;
  while (first < parts.size() && !IsClause(parts[first])) ++first;
  std::vector<std::pair<std::size_t, std::size_t>> segments;  // [begin, end) of each clause and its operands
  for (std::size_t i = first; i < parts.size(); ++i) {
    if (IsClause(parts[i]) || segments.empty()) {
      segments.push_back({i, i + 1});
    } else {
      segments.back().second = i + 1;
    }
  }
  std::size_t fixed = 0;
  int context = -1;
  if (command == kCommandSet) {
    context = setKeyword;
  } else if (KeepsFirstClause(command) && !segments.empty()) {
    context = parts[segments.front().first].code;
    fixed = 1;
  }
  std::string_view order = VfpClauseOrder(command, context);
  // DEFINE lines keep the stored order: more of them match their source so
  // than in any one order.
  if (order.empty() || segments.size() < fixed + 2 || command == kCommandDefine) return;

  auto rank = [&](const std::pair<std::size_t, std::size_t>& segment) {
    return order.find(static_cast<char>(parts[segment.first].code));
  };
  std::vector<std::size_t> slots;  // the segments the order names, in their places
  for (std::size_t i = fixed; i < segments.size(); ++i) {
    if (rank(segments[i]) != std::string_view::npos) slots.push_back(i);
  }
  std::vector<std::size_t> sorted = slots;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](std::size_t a, std::size_t b) { return rank(segments[a]) < rank(segments[b]); });
  std::vector<std::pair<std::size_t, std::size_t>> placed = segments;
  for (std::size_t i = 0; i < slots.size(); ++i) placed[slots[i]] = segments[sorted[i]];
  RecordPieces result(parts.begin(), parts.begin() + At(first));
  for (const auto& [begin, end] : placed) result.insert(result.end(), parts.begin() + At(begin), parts.begin() + At(end));
  parts = std::move(result);
}

// The end of the tokens: a statement with jumps keeps their distances
// behind its tokens (F9 05 and 16 bits, or E9 00 and 32 bits in long blocks).
std::size_t TokensEnd(std::span<const std::uint8_t> record, std::uint8_t command) {
  std::size_t end = record.size() - 1;
  if (!HasJumps(command)) return end;
  for (;;) {
    if (end >= 3 + 4 && record[end - 4] == kWordNumber && record[end - 3] == 0x05) {
      end -= 4;
    } else if (end >= 3 + 6 && record[end - 6] == kLongNumber && record[end - 5] == 0x00) {
      end -= 6;
    } else {
      return end;
    }
  }
}

std::string TextLine(std::span<const std::uint8_t> record) {
  std::size_t begin = 3;
  std::size_t end = record.size() - 1;
  if (record.back() == kRecordEnd && end >= begin + 4 && record[end - 4] == kWordNumber) end -= 4;
  std::string text(reinterpret_cast<const char*>(record.data()) + begin, end - begin);
  while (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

// SQL codes whose word is their place's: AS is ASC in an ORDER BY list, the
// * of all fields is OUTER after LEFT, RIGHT or FULL.
std::string_view SqlPlaceWord(const RecordPieces& parts, std::uint8_t code, std::string_view word) {
  if (code == kSqlAs) {
    for (std::size_t k = parts.size(); k-- > 0;) {
      if (!IsClause(parts[k])) continue;
      if (IsClause(parts[k], kSqlOrderBy)) return "ASC";
      if (!IsClause(parts[k], kSqlAs) && !IsClause(parts[k], kSqlDescending)) break;
    }
  }
  if (code == kSqlAllFields && !parts.empty() && IsClause(parts.back())) {
    std::string_view before = parts.back().text;
    if (before == "LEFT" || before == "RIGHT" || before == "FULL") return "OUTER";
  }
  return word;
}

// The options after a field of BROWSE's and EDIT's FIELDS list.
std::string_view FieldOptionWord(std::uint8_t code) {
  switch (code) {
    case 0xC8: return ":R";
    case 0xBD: return ":W";
    case 0xC2: return ":P";
    case 0xBF: return ":H";
    default: return {};
  }
}

void DecodeTokens(Reading& reading, std::uint8_t command, int setKeyword, RecordPieces& parts) {
  Bytes& bytes = reading.bytes;
  std::string pending;
  std::vector<bool> subscripts;  // open subscripts; true: a member follows the close
  std::size_t length = 0;
  std::size_t counted = 0;
  int object = -1;  // the first clause's code, for the commands that name an object
  bool openRgb = false;  // an RGB( colour list whose close is not stored
  bool colour = false;   // after COLOR, up to the next clause
  int rgbNumbers = 0;    // RGB( takes six numbers: its list ends after them
  bool insertQuery = false;  // INSERT ... SELECT: after its SELECT
  bool fieldList = false;    // BROWSE and EDIT: inside the FIELDS list
  while (bytes.at < bytes.end) {
    std::uint8_t code = bytes.Byte();
    std::string text;
    std::size_t partsBefore = parts.size();
    for (; counted < parts.size(); ++counted) length += parts[counted].text.size() + 1;
    CheckLength(length + pending.size(), code);
    // DEFINE PAD and DEFINE BAR keep AFTER in the code of .F. at statement
    // level; a bar's position after AFTER or BEFORE is marked as a BAR.
    bool positioned = command == kCommandDefine && (object == kDefineBar || object == kDefinePad);
    if (positioned && code == kBarPosition && object == kDefineBar && !parts.empty() &&
        (IsClause(parts.back(), kFalse) || IsClause(parts.back(), kBefore))) {
      continue;
    }
    if (positioned && code == kFalse) {
      parts.push_back({pending + WordOr(reading, VfpClauseWord(command, object, setKeyword, code), " UNK_E:$", code),
                       PartKind::Clause, code});
      pending.clear();
      continue;
    }
    if (code == kExpression) {
      std::string expression = DecodeExpression(reading);
      parts.push_back({pending + expression, PartKind::Expression});
      pending.clear();
    } else if (colour && code == kByteNumber) {
      // A number after COLOR is a colour pair's attribute byte.
      bytes.Byte();
      parts.push_back({pending + ColourPairText(bytes.Byte()).Str()});
      pending.clear();
    } else if (ReadOperand(reading, code, text)) {
      parts.push_back({pending + text});
      pending.clear();
    } else if (code == kString) {
      parts.push_back({pending + std::string(bytes.Text())});
      pending.clear();
    } else if (ReadPrefix(reading, code, text)) {
      pending += text;
    } else if (code == kComma) {
      parts.push_back({","});
    } else if (code == kCallName || code == kMemberCall || code == kArrayProperty) {
      parts.push_back({pending + Name(reading) + "("});
      pending.clear();
      subscripts.push_back(code == kMemberCall);
    } else if (code == kSqlUnion && command == kCommandSelectSql &&
               (bytes.Peek() == kSubquery || (bytes.Peek() == kSqlAll && bytes.Peek(1) == kSubquery))) {
      // The SELECTs a UNION adds stand ahead of the first one's tokens.
      std::string text = "UNION ";
      if (bytes.Peek() == kSqlAll) {
        bytes.Byte();
        text += "ALL ";
      }
      bytes.Byte();
      parts.push_back({text + Subquery(reading), PartKind::Union});
    } else if (!subscripts.empty() && (code == kSubscriptClose || code == kBracket)) {
      parts.push_back({")"});
      if (subscripts.back()) pending = ".";
      subscripts.pop_back();
    } else {
      // INSERT INTO t SELECT ...: the query's clauses have the words of SELECT.
      bool query = command == kCommandSelectSql || (command == kCommandInsert && insertQuery);
      std::string_view word = VfpClauseWord(query ? kCommandSelectSql : command, query ? -1 : object, setKeyword, code);
      if (query) word = SqlPlaceWord(parts, code, word);
      if (command == kCommandBrowse || command == kCommandEdit) {
        // The options of a field in a FIELDS list: width (:10), :R, :W=, :P=, :H=.
        std::string_view option = fieldList ? FieldOptionWord(code) : std::string_view{};
        if (!option.empty()) word = option;
        else if (code != kFieldWidth && code != kEquals) fieldList = code == kFields;
      }
      if (command == kCommandInsert && code == kCommandSelectSql) insertQuery = true;
      // Any clause ends an open colour list; RGB opens one.
      if (openRgb) parts.push_back({")"});
      openRgb = code == kRgb && (word == "RGB" || word == "(");
      colour = word == "COLOR";
      // A clause word after a name prefix belongs to it: alias.* in SELECT.
      std::string clause = openRgb ? std::string("RGB(") : WordOr(reading, word, " UNK_E:$", code);
      parts.push_back({pending + clause, PartKind::Clause, code});
      pending.clear();
      if (object < 0 && NamesObjectFirst(command)) object = code;
      rgbNumbers = 0;
      continue;
    }
    if (openRgb && parts.size() > partsBefore && parts.back().text != "," && ++rgbNumbers == 6) {
      parts.push_back({")"});
      openRgb = false;
    }
  }
  if (openRgb) parts.push_back({")"});
}

// The clauses back in their written places; a UNION's SELECTs follow the
// first SELECT's clauses, ahead of what orders or keeps the whole result.
void Arrange(std::uint8_t command, int setKeyword, RecordPieces& parts) {
  RecordPieces unions;
  std::erase_if(parts, [&](const RecordPiece& part) {
    if (part.kind != PartKind::Union) return false;
    unions.push_back(part);
    return true;
  });
  Reorder(command, parts);
  SortClauses(command, setKeyword, parts);
  if (command == kCommandInsert) {
    // The query of INSERT INTO t SELECT ... is stored as a SELECT is.
    for (std::size_t k = 1; k < parts.size(); ++k) {
      if (!IsClause(parts[k], kCommandSelectSql)) continue;
      RecordPieces query(parts.begin() + At(k), parts.end());
      ReorderSelect(query);
      parts.resize(k);
      parts.insert(parts.end(), query.begin(), query.end());
      break;
    }
  }
  if (unions.empty()) return;
  std::size_t at = 1;
  while (at < parts.size() && !(IsClause(parts[at], kSqlOrderBy) || IsClause(parts[at], kSqlInto) ||
                                IsClause(parts[at], kSqlTo))) {
    ++at;
  }
  parts.insert(parts.begin() + At(at), unions.begin(), unions.end());
}

std::string Subquery(Reading& reading) {
  Bytes& bytes = reading.bytes;
  std::uint16_t length = bytes.U16();
  if (length > bytes.end - bytes.at || reading.depth >= kDeepestSubquery) throw Stop{kSubquery};
  Reading inner{{bytes.record, bytes.at, bytes.at + length}, reading.names, reading.statement, reading.depth + 1};
  bytes.at += length;
  if (inner.bytes.Peek() == 0x00 && inner.bytes.at < inner.bytes.end) inner.bytes.Byte();  // opens every sub-query
  RecordPieces parts{{"SELECT"}};
  DecodeTokens(inner, kCommandSelectSql, -1, parts);
  Arrange(kCommandSelectSql, -1, parts);
  return Join(parts);
}

}  // namespace

VfpStatement DecodeVfpRecord(std::span<const std::uint8_t> record, std::span<const std::string_view> names) {
  VfpStatement statement;
  if (record.size() < 4) {
    statement.error = true;
    statement.text = "* UNK_R: a line record of " + std::to_string(record.size()) + " bytes";
    return statement;
  }
  std::uint8_t command = record[2];
  if (command == kCommandText || command == kCommandFailed) {
    statement.text = TextLine(record);
    return statement;
  }
  // An ELSE (or another statement with a jump) whose IF was never closed
  // keeps its four jump bytes unfilled and ends in 02, not FE: the
  // statement is its word alone.
  if (HasJumps(command) && record.size() == 8 && record.back() == kUnfilledEnd) {
    std::string_view word = VfpCommandWord(command);
    statement.text = word.empty() ? " UNK_C:$" + std::string(text::HexByte(command).View()) : std::string(word);
    statement.error = word.empty();
    return statement;
  }
  Reading reading{{record, 3, TokensEnd(record, command)}, names, &statement};
  if (command == kCommandVerbatim) {
    try {
      statement.text = std::string(reading.bytes.Text());
    } catch (const Stop&) {
      statement.text = Marker(reading, " UNK_X:$", kCommandVerbatim);
    }
    return statement;
  }

  RecordPieces parts;
  int setKeyword = -1;
  try {
    if (command == kCommandSet) {
      parts.push_back({"SET"});
      std::uint8_t keyword = reading.bytes.Byte();
      setKeyword = keyword;
      parts.push_back({WordOr(reading, VfpSetWord(keyword), " UNK_S:$", keyword)});
    } else if (command != kCommandAssign && command != kCommandCall) {
      parts.push_back({WordOr(reading, VfpCommandWord(command), " UNK_C:$", command)});
    }
    std::uint8_t first = reading.bytes.Peek();
    if ((command == kCommandPrint || command == kCommandPrintMore) && (first == kByteNumber || first == kWordNumber)) {
      // A leading number that the source does not spell.
      std::string ignored;
      ReadOperand(reading, reading.bytes.Byte(), ignored);
    }
    DecodeTokens(reading, command, setKeyword, parts);
    // Class::Method written without a list keeps the method's name once
    // more behind it.
    if (command == kCommandCall && parts.size() == 2) {
      std::size_t scope = parts[0].text.rfind("::");
      if (scope != std::string::npos && parts[0].text.substr(scope + 2) == parts[1].text) parts.pop_back();
    }
    Arrange(command, setKeyword, parts);
    statement.text = Join(parts);
  } catch (const Stop& stop) {
    statement.text = Join(parts);
    statement.text += Marker(reading, " UNK_X:$", stop.code);
  }
  return statement;
}

std::uint32_t VfpMethodEntryIndex(std::span<const std::uint8_t> record) {
  if (record.size() != 10) return 0;
  std::uint8_t command = record[2];
  bool entry = command == kVfpMethodEntry || command == kVfpProtectedMethodEntry || command == kVfpHiddenMethodEntry;
  if (!entry || record[3] != kLongNumber || record[4] != 0 || record[9] != kRecordEnd) return 0;
  return format::VfpLongAt(record, 5);
}

}  // namespace decode
