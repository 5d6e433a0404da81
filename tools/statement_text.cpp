#include "statement_text.h"

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace match {
namespace {

bool IsWordChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c >= 0x80;
}
bool IsWordStart(unsigned char c) { return IsWordChar(c) && !(c >= '0' && c <= '9'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Visual FoxPro keeps names in upper case in the source's code page too:
// in the Windows code pages of Latin and Cyrillic letters a small letter
// at 0xE0-0xFF is its capital plus 0x20.
std::string UpperCodePage(std::string s) {
  for (char& c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 'a' + 'A');
    else if (u >= 0xE0) c = static_cast<char>(u - 0x20);
  }
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

bool IsPrefixOf(const std::string& word, const char* full, size_t least) {
  std::string f = full;
  return word.size() >= least && word.size() <= f.size() && f.compare(0, word.size(), word) == 0;
}

// A "[" opens a string unless it follows something that can be subscripted;
// a word written apart from it is a clause word (SAY [text]), except in the
// statements that declare arrays and where the word is an operand (below).
// `rest` is the text from the bracket on.
bool BracketIsSubscript(const std::vector<Token>& tokens, bool spaced, std::string_view rest) {
  if (tokens.empty()) return false;
  const Token& t = tokens.back();
  if (t.kind == TokenKind::Op) return t.text == ")";
  if (t.kind != TokenKind::Word) return false;
  if (!spaced) return true;
  const std::string& first = tokens[0].text;
  if (tokens[0].kind == TokenKind::Word &&
      (IsPrefixOf(first, "DIMENSION", 4) || IsPrefixOf(first, "DECLARE", 4) || IsPrefixOf(first, "PUBLIC", 4) ||
       IsPrefixOf(first, "PRIVATE", 4))) {
    return true;
  }
  // A name after an operator or an opening bracket is an operand, and the
  // compiler reads a bracket after it as its subscript, spaced or not
  // (lnLen + laSize [n,1]); so it does for the name an assignment starts
  // with (laObj [1,1] = x). After a command word it opens a string.
  if (tokens.size() >= 2) {
    const Token& before = tokens[tokens.size() - 2];
    return before.kind == TokenKind::Op && before.text != ")";
  }
  if (first == "IF" || first == "CASE" || IsPrefixOf(first, "RETURN", 4) || first == "WAIT") return false;
  std::size_t close = rest.find(']');
  if (close == std::string_view::npos) return false;
  std::size_t next = rest.find_first_not_of(" \t", close + 1);
  return next != std::string_view::npos && rest[next] == '=' && (next + 1 >= rest.size() || rest[next + 1] != '=');
}

bool BracketIsSubscriptRaw(const std::string& line, size_t at) {
  size_t i = at;
  while (i > 0 && (line[i - 1] == ' ' || line[i - 1] == '\t')) --i;
  if (i == 0) return false;
  unsigned char p = static_cast<unsigned char>(line[i - 1]);
  return IsWordChar(p) || p == ')' || p == ']';
}

// Where an "&&" comment starts in one physical line, outside strings;
// `quote` carries an open string from one continued line to the next.
size_t CommentStart(const std::string& line, char& quote) {
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    else if (c == '[' && !BracketIsSubscriptRaw(line, i)) quote = ']';
    else if (c == '&' && i + 1 < line.size() && line[i + 1] == '&') return i;
  }
  return std::string::npos;
}

size_t CommentStart(const std::string& line) {
  char quote = 0;
  return CommentStart(line, quote);
}

// A date by its numbers, whatever separates them, a two-digit year in the
// 1900s as the compiler reads it; an empty date whatever its punctuation.
std::string CanonicalDate(const std::string& content) {
  std::vector<long> parts;
  // {^yyyy-mm-dd [hh:mm:ss]}, the strict form, is read year first.
  bool yearFirst = !content.empty() && content[0] == '^';
  for (size_t i = 0; i < content.size();) {
    if (!IsDigit(static_cast<unsigned char>(content[i]))) {
      ++i;
      continue;
    }
    long v = 0;
    size_t digits = 0;
    while (i < content.size() && IsDigit(static_cast<unsigned char>(content[i])) && digits < 9) {
      v = v * 10 + (content[i] - '0');
      ++i;
      ++digits;
    }
    parts.push_back(v);
  }
  if (parts.empty()) return "";
  if (yearFirst && parts.size() >= 3) std::rotate(parts.begin(), parts.begin() + 1, parts.begin() + 3);
  // A datetime ({^2001-01-01 10:30}, {^1970-1-1 :}): the time's parts that
  // are not written are 0, and PM adds twelve hours.
  bool time = content.find(':') != std::string::npos;
  if (time && parts.size() >= 3 && parts.size() <= 6) {
    long hour = parts.size() > 3 ? parts[3] : 0, minute = parts.size() > 4 ? parts[4] : 0;
    long second = parts.size() > 5 ? parts[5] : 0;
    bool pm = content.find_first_of("pP") != std::string::npos, am = content.find_first_of("aA") != std::string::npos;
    if (pm && hour < 12) hour += 12;
    if (am && hour == 12) hour = 0;
    if (parts[2] < 100) parts[2] += 1900;
    return std::to_string(parts[0]) + "/" + std::to_string(parts[1]) + "/" + std::to_string(parts[2]) + " " +
           std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second);
  }
  if (parts.size() != 3) return content;
  if (parts[2] < 100) parts[2] += 1900;
  return std::to_string(parts[0]) + "/" + std::to_string(parts[1]) + "/" + std::to_string(parts[2]);
}

std::string CanonicalNumber(const std::string& raw) {
  double v = std::strtod(raw.c_str(), nullptr);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  return buf;
}

void Push(std::vector<Token>& out, TokenKind kind, std::string text, std::string raw,
          bool keyword = false) {
  Token t;
  t.kind = kind;
  t.text = std::move(text);
  t.raw = std::move(raw);
  t.keyword = keyword;
  out.push_back(std::move(t));
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == 0x1A) break;  // end-of-file mark of DOS editors
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else if (c == '\r') {
      lines.push_back(cur);
      cur.clear();
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::string FirstWordUpper(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsWordChar(static_cast<unsigned char>(text[i]))) ++i;
  return Upper(text.substr(0, i));
}

bool EndsTextBlock(const std::string& line) {
  std::string w = FirstWordUpper(line);
  return w.size() >= 4 && IsPrefixOf(w, "ENDTEXT", 4);
}

Statement TextLine(const std::string& line, int lineNo) {
  Statement s;
  s.text = line;
  s.firstLine = s.lastLine = lineNo;
  Push(s.tokens, TokenKind::String, line, line);
  return s;
}

bool IsOperandEnd(const Token& t) {
  return t.kind != TokenKind::Op || t.text == ")" || t.text == ".T." || t.text == ".F.";
}

bool IsOp(const Token& t, const char* op) { return t.kind == TokenKind::Op && t.text == op; }

// The letter of a data type as CAST names it: a letter or its name.
std::string TypeLetter(const std::string& word) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {"BLOB", "W"},     {"CHAR", "C"},  {"CHARACTER", "C"}, {"CURRENCY", "Y"}, {"DATE", "D"},  {"DATETIME", "T"},
      {"DOUBLE", "B"},   {"FLOAT", "F"}, {"GENERAL", "G"},   {"INT", "I"},      {"INTEGER", "I"}, {"LOGICAL", "L"},
      {"MEMO", "M"},     {"NUM", "N"},   {"NUMERIC", "N"},   {"VARBINARY", "Q"}, {"VARCHAR", "V"}};
  for (const auto& [name, letter] : kTypes)
    if (word == name) return letter;
  return word;
}

// SQL spellings that compile alike: a type after AS in CAST( ) by its name
// or letter; JOIN and INNER JOIN; INTO TABLE and INTO DBF; in SELECT, the AS
// before a field's or table's alias, which the compiler keeps either way.
void SqlSpellings(std::vector<Token>& out) {
  if (!out.empty() && out[0].kind == TokenKind::Word && IsPrefixOf(out[0].text, "SELECT", 4)) {
    int depth = 0;
    for (size_t k = 1; k + 1 < out.size(); ++k) {
      if (IsOp(out[k], "(")) ++depth;
      if (IsOp(out[k], ")")) --depth;
      if (depth == 0 && out[k].kind == TokenKind::Word && out[k].text == "AS" && IsOperandEnd(out[k - 1]) &&
          out[k + 1].kind == TokenKind::Word) {
        out.erase(out.begin() + static_cast<long>(k));
        --k;
      }
    }
  }
  std::vector<bool> inCast;  // per open parenthesis: is it CAST's
  for (size_t k = 0; k < out.size(); ++k) {
    if (IsOp(out[k], "(")) {
      inCast.push_back(k > 0 && out[k - 1].kind == TokenKind::Word && out[k - 1].text == "CAST");
    } else if (IsOp(out[k], ")")) {
      if (!inCast.empty()) inCast.pop_back();
    } else if (!inCast.empty() && inCast.back() && out[k].kind == TokenKind::Word && k > 0 &&
               out[k - 1].kind == TokenKind::Word && out[k - 1].text == "AS") {
      out[k].text = TypeLetter(out[k].text);
    }
  }
  for (size_t k = 1; k < out.size(); ++k) {
    if (out[k].kind != TokenKind::Word) continue;
    const std::string& before = out[k - 1].kind == TokenKind::Word ? out[k - 1].text : std::string();
    if (out[k].text == "JOIN" && before != "INNER" && before != "LEFT" && before != "RIGHT" && before != "FULL" &&
        before != "OUTER" && before != "CROSS") {
      Token inner = out[k];
      inner.text = inner.raw = "INNER";
      out.insert(out.begin() + static_cast<long>(k), inner);
      ++k;
    } else if (out[k].text == "TABLE" && before == "INTO") {
      out[k].text = "DBF";
    }
  }
}


bool IsAssignmentStatement(const std::vector<Token>& t);

// Binding strength of an operator as the compiler parses it; -1 for a token
// that ends an expression (comma, clause word, bracket).
int BinaryPrecedence(const Token& t) {
  if (t.kind != TokenKind::Op) return -1;
  const std::string& o = t.text;
  if (o == ".OR.") return 1;
  if (o == ".AND.") return 2;
  if (o == "=" || o == "==" || o == "<>" || o == "<" || o == ">" || o == "<=" || o == ">=" || o == "$") return 4;
  if (o == "+" || o == "-") return 5;
  if (o == "*" || o == "/" || o == "%") return 6;
  if (o == "^") return 7;
  if (o == "." || o == "&") return 100;
  return -1;
}

// What binds the token before a "(" from the left: a prefix or a binary
// operator.
int LeftPrecedence(const std::vector<Token>& t, size_t k) {
  if (k == 0) return -1;
  const Token& p = t[k - 1];
  if (IsOp(p, ".NOT.")) return 3;
  if (IsOp(p, "-") || IsOp(p, "+")) {
    bool prefix = k < 2 || !IsOperandEnd(t[k - 2]);
    if (prefix) return 8;
  }
  return BinaryPrecedence(p);
}

// Parentheses that may be dropped: those inside an expression (after an
// operator, a comma or another "("), or around the expression of a command
// that takes one. After a clause word, a command that takes a name, or a
// value ending another clause, "(x)" is an expression in a name's place
// and is written as such.
bool IsGroupingParen(const std::vector<Token>& t, size_t k) {
  if (k == 0) return true;
  const Token& p = t[k - 1];
  if (p.kind != TokenKind::Word && p.kind != TokenKind::Op) return false;
  if (p.kind == TokenKind::Word) {
    // After a command that takes an expression; after one that takes a
    // name, (name) is a name expression and stays.
    static const char* const kExpressionCommands[] = {"RETURN", "IF", "CASE", "STORE"};
    if (k == 1) {
      for (const char* c : kExpressionCommands)
        if (IsPrefixOf(p.text, c, 4) || p.text == c) return true;
    }
    return k == 2 && p.text == "WHILE" && t[0].kind == TokenKind::Word && t[0].text == "DO";
  }
  return !IsOp(p, ")");
}

}  // namespace

void DropRedundantParens(std::vector<Token>& t) {
  for (size_t round = t.size(); round > 0; --round) {
    bool dropped = false;
    for (size_t open = 0; open < t.size() && !dropped; ++open) {
      if (!IsOp(t[open], "(") || !IsGroupingParen(t, open)) continue;
      int depth = 0, inner = 99;
      size_t close = open;
      for (size_t k = open; k < t.size(); ++k) {
        if (IsOp(t[k], "(")) ++depth;
        else if (IsOp(t[k], ")") && --depth == 0) {
          close = k;
          break;
        } else if (depth == 1 && k > open + 1) {
          if (IsOp(t[k], ",")) inner = -2;
          int b = (IsOp(t[k], "-") || IsOp(t[k], "+")) && !IsOperandEnd(t[k - 1]) ? 8 : BinaryPrecedence(t[k]);
          if (IsOp(t[k], ".NOT.")) b = 3;
          if (b >= 0 && b < inner) inner = b;
        } else if (depth == 1 && k == open + 1) {
          if (IsOp(t[k], ".NOT.")) inner = std::min(inner, 3);
          if (IsOp(t[k], "-") || IsOp(t[k], "+")) inner = std::min(inner, 8);
          if (IsOp(t[k], ",")) inner = -2;
        }
      }
      if (close == open || close == open + 1) continue;
      int left = LeftPrecedence(t, open);
      int right = close + 1 < t.size() ? BinaryPrecedence(t[close + 1]) : -1;
      bool leftAssociative = close + 1 < t.size() && !IsOp(t[close + 1], "^");
      if (inner > left && (inner > right || (inner == right && leftAssociative))) {
        t.erase(t.begin() + static_cast<long>(close));
        t.erase(t.begin() + static_cast<long>(open));
        dropped = true;
      }
    }
    if (!dropped) break;
  }
}

namespace {

// Where the operand that ends just before `end` begins: a literal, a name
// (alias.field), a call or subscript, or a parenthesised group; npos when
// there is none.
size_t OperandStart(const std::vector<Token>& t, size_t end) {
  if (end == 0) return std::string::npos;
  size_t k = end - 1;
  if (IsOp(t[k], ")")) {
    int depth = 0;
    for (;; --k) {
      if (IsOp(t[k], ")")) ++depth;
      if (IsOp(t[k], "(") && --depth == 0) break;
      if (k == 0) return std::string::npos;
    }
    if (k > 0 && t[k - 1].kind == TokenKind::Word && !(k == 1 && !IsAssignmentStatement(t))) --k;
  } else if (t[k].kind == TokenKind::Op) {
    return std::string::npos;
  }
  while (k >= 2 && IsOp(t[k - 1], ".") && t[k - 2].kind == TokenKind::Word) k -= 2;
  return k;
}

// Where the operand that starts at `from` ends (one past it).
size_t OperandEnd(const std::vector<Token>& t, size_t from) {
  size_t k = from;
  if (k >= t.size()) return std::string::npos;
  while (k + 2 < t.size() && t[k].kind == TokenKind::Word && IsOp(t[k + 1], ".") && t[k + 2].kind == TokenKind::Word)
    k += 2;
  if (t[k].kind == TokenKind::Op && !IsOp(t[k], "(")) return std::string::npos;
  bool group = IsOp(t[k], "(") || (t[k].kind == TokenKind::Word && k + 1 < t.size() && IsOp(t[k + 1], "("));
  if (!group) return k + 1;
  if (!IsOp(t[k], "(")) ++k;
  int depth = 0;
  for (; k < t.size(); ++k) {
    if (IsOp(t[k], "(")) ++depth;
    if (IsOp(t[k], ")") && --depth == 0) return k + 1;
  }
  return std::string::npos;
}

// a % b compiles as MOD(a, b).
void ModuloAsCall(std::vector<Token>& t) {
  for (size_t round = t.size(); round > 0; --round) {
    size_t k = 0;
    while (k < t.size() && !IsOp(t[k], "%")) ++k;
    if (k == t.size()) return;
    size_t l = OperandStart(t, k), r = OperandEnd(t, k + 1);
    bool tight = (l != std::string::npos && l > 0 && BinaryPrecedence(t[l - 1]) >= 6) ||
                 (r != std::string::npos && r < t.size() && BinaryPrecedence(t[r]) >= 7);
    if (l == std::string::npos || r == std::string::npos || tight) {
      t[k].text = "MOD%";  // left as it is, but never looked at again
      continue;
    }
    std::vector<Token> call;
    Token w;
    w.kind = TokenKind::Word;
    w.text = w.raw = "MOD";
    call.push_back(w);
    Token p;
    p.kind = TokenKind::Op;
    p.text = p.raw = "(";
    call.push_back(p);
    call.insert(call.end(), t.begin() + static_cast<long>(l), t.begin() + static_cast<long>(k));
    p.text = p.raw = ",";
    call.push_back(p);
    call.insert(call.end(), t.begin() + static_cast<long>(k) + 1, t.begin() + static_cast<long>(r));
    p.text = p.raw = ")";
    call.push_back(p);
    t.erase(t.begin() + static_cast<long>(l), t.begin() + static_cast<long>(r));
    t.insert(t.begin() + static_cast<long>(l), call.begin(), call.end());
  }
}

}  // namespace

std::vector<Token> Tokenise(const std::string& text, bool decodedSide, const Dialect& dialect) {
  std::vector<Token> out;
  const size_t n = text.size();
  size_t i = 0;
  bool space = false;
  size_t marked = 0;
  while (i < n) {
    if (out.size() > marked) {
      out.back().spaceBefore = space;
      marked = out.size();
      space = false;
    }
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= ' ') {
      space = true;
      ++i;
      continue;
    }
    if (c == '"' || c == '\'' || (c == '[' && !BracketIsSubscript(out, space, std::string_view(text).substr(i)))) {
      char close = c == '[' ? ']' : static_cast<char>(c);
      size_t e = text.find(close, i + 1);
      if (e == std::string::npos) e = n;
      std::string content = text.substr(i + 1, e - i - 1);
      bool afterWord = !out.empty() && out.back().kind == TokenKind::Word;
      Push(out, TokenKind::String, content, text.substr(i, e + 1 - i));
      bool name = !content.empty() && IsWordStart(static_cast<unsigned char>(content[0]));
      for (char ch : content) name = name && IsWordChar(static_cast<unsigned char>(ch));
      out.back().quotedName = afterWord && name;
      i = e + 1;
      continue;
    }
    if (c == '[' || c == ']') {
      Push(out, TokenKind::Op, c == '[' ? "(" : ")", std::string(1, static_cast<char>(c)));
      ++i;
      continue;
    }
    if (c == '{') {
      size_t e = text.find('}', i + 1);
      if (e == std::string::npos) e = n;
      std::string content;
      // Blanks go, except the one between a datetime's date and time.
      for (size_t k = i + 1; k < e; ++k)
        if (text[k] != ' ') content += text[k];
        else if (!content.empty() && IsDigit(static_cast<unsigned char>(content.back()))) content += ' ';
      Push(out, TokenKind::Date, content, text.substr(i, e + 1 - i));
      i = e + 1;
      continue;
    }
    bool afterOperand = !out.empty() && out.back().kind == TokenKind::Number;
    // Visual FoxPro reads 0x1F as a number.
    if (dialect.visual && c == '0' && i + 2 < n && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      size_t e = i + 2;
      while (e < n && std::isxdigit(static_cast<unsigned char>(text[e]))) ++e;
      std::string raw = text.substr(i, e - i);
      Push(out, TokenKind::Number, CanonicalNumber(std::to_string(std::strtoull(raw.c_str() + 2, nullptr, 16))), raw);
      i = e;
      continue;
    }
    if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(static_cast<unsigned char>(text[i + 1])) &&
                       !afterOperand)) {
      size_t e = i;
      while (e < n && IsDigit(static_cast<unsigned char>(text[e]))) ++e;
      if (e < n && text[e] == '.' && e + 1 < n && IsDigit(static_cast<unsigned char>(text[e + 1]))) {
        ++e;
        while (e < n && IsDigit(static_cast<unsigned char>(text[e]))) ++e;
      }
      std::string raw = text.substr(i, e - i);
      Push(out, TokenKind::Number, CanonicalNumber(raw), raw);
      i = e;
      continue;
    }
    if (c == '.') {
      size_t e = i + 1;
      while (e < n && ((text[e] >= 'A' && text[e] <= 'Z') || (text[e] >= 'a' && text[e] <= 'z'))) ++e;
      if (e < n && text[e] == '.' && e > i + 1) {
        std::string w = Upper(text.substr(i + 1, e - i - 1));
        const char* op = nullptr;
        if (w == "AND") op = ".AND.";
        else if (w == "OR") op = ".OR.";
        else if (w == "NOT") op = ".NOT.";
        else if (w == "T" || w == "Y") op = ".T.";
        else if (w == "F" || w == "N") op = ".F.";
        else if (w == "NULL" && dialect.visual) op = ".NULL.";
        if (op != nullptr) {
          Push(out, TokenKind::Op, op, text.substr(i, e + 1 - i));
          i = e + 1;
          continue;
        }
      }
      Push(out, TokenKind::Op, ".", ".");
      ++i;
      continue;
    }
    if (IsWordStart(c)) {
      size_t e = i;
      bool upper = false, lower = false;
      while (e < n && IsWordChar(static_cast<unsigned char>(text[e]))) {
        if (text[e] >= 'A' && text[e] <= 'Z') upper = true;
        if (text[e] >= 'a' && text[e] <= 'z') lower = true;
        ++e;
      }
      std::string raw = text.substr(i, e - i);
      std::string w = dialect.visual ? UpperCodePage(raw) : Upper(raw);
      if (IsPrefixOf(w, "NOEDIT", 4)) w = "NOMODIFY";  // two names of one option
      // Visual FoxPro reads NULL as .NULL. (not as a member: x.null).
      bool member = !out.empty() && IsOp(out.back(), ".");
      if (w == "AND" || w == "OR" || w == "NOT" || (dialect.visual && w == "NULL" && !member)) {
        Push(out, TokenKind::Op, "." + w + ".", raw);
      } else {
        Push(out, TokenKind::Word, w, raw, decodedSide && upper && !lower);
        out.back().named = dialect.names != nullptr && dialect.names->count(w) > 0;
      }
      i = e;
      continue;
    }
    std::string two = text.substr(i, 2);
    const char* op = nullptr;
    if (two == "**") op = "^";
    else if (two == "->") op = ".";
    else if (two == "<>" || two == "!=") op = "<>";
    else if (two == "<=" || two == "=<") op = "<=";
    else if (two == ">=" || two == "=>") op = ">=";
    else if (two == "==") op = "==";
    else if (two == ":=") op = ":=";
    if (op != nullptr) {
      Push(out, TokenKind::Op, op, two);
      i += 2;
      continue;
    }
    std::string one(1, static_cast<char>(c));
    if (c == '!') Push(out, TokenKind::Op, ".NOT.", one);
    else if (c == '#') Push(out, TokenKind::Op, "<>", one);
    else Push(out, TokenKind::Op, one, one);
    ++i;
  }
  if (out.size() > marked) out.back().spaceBefore = space;
  // A ")" that closes nothing is not compiled.
  int depth = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    if (IsOp(out[k], "(")) ++depth;
    if (IsOp(out[k], ")") && --depth < 0) {
      out.erase(out.begin() + static_cast<long>(k));
      --k;
      depth = 0;
    }
  }
  // A unary plus compiles to nothing; one before "/" or "," is a colour's
  // brightness (W*+/R).
  for (size_t k = 0; k < out.size(); ++k) {
    if (IsOp(out[k], "+") && (k == 0 || !IsOperandEnd(out[k - 1])) && k + 1 < out.size() &&
        !IsOp(out[k + 1], "/") && !IsOp(out[k + 1], ",")) {
      out.erase(out.begin() + static_cast<long>(k));
      --k;
    }
  }
  for (Token& t : out)
    if (t.kind == TokenKind::Date) t.text = CanonicalDate(t.text);
  ModuloAsCall(out);
  for (Token& t : out)
    if (IsOp(t, "MOD%")) t.text = "%";
  DropRedundantParens(out);
  // "!" opening a statement is RUN.
  if (!out.empty() && IsOp(out[0], ".NOT.") && out[0].raw == "!") {
    out[0].kind = TokenKind::Word;
    out[0].text = "RUN";
  }
  if (!out.empty() && out[0].kind == TokenKind::Word) {
    std::string& w = out[0].text;
    if (w == "GO") w = "GOTO";
    else if (IsPrefixOf(w, "DECLARE", 4)) w = "DIMENSION";
    else if (IsPrefixOf(w, "FUNCTION", 4)) w = "PROCEDURE";
    else if (w == "NEXT") w = "ENDFOR";
    else if (IsPrefixOf(w, "REGIONAL", 4)) w = "PRIVATE";  // the same record
    else if (dialect.visual && IsPrefixOf(w, "ENDFUNC", 4)) w = "ENDPROC";
    else if (dialect.visual && w == "MD") w = "MKDIR";  // the short names of one command
    else if (dialect.visual && w == "RD") w = "RMDIR";
    else if (dialect.visual && w == "CD") w = "CHDIR";
    // EXTERNAL ARRAY a() names the array a.
    if (dialect.visual && IsPrefixOf(w, "EXTERNAL", 4) && out.size() == 5 && IsOp(out[3], "(") && IsOp(out[4], ")"))
      out.resize(3);
    // PROTECTED FUNCTION m and HIDDEN FUNCTION m declare methods alike.
    if (dialect.visual && (IsPrefixOf(w, "PROTECTED", 4) || IsPrefixOf(w, "HIDDEN", 4)) && out.size() > 1 &&
        out[1].kind == TokenKind::Word && IsPrefixOf(out[1].text, "FUNCTION", 4))
      out[1].text = "PROCEDURE";
    // SELECT A to SELECT J name work areas 1 to 10.
    if (IsPrefixOf(w, "SELECT", 4) && out.size() == 2 && out[1].kind == TokenKind::Word && out[1].text.size() == 1 &&
        out[1].text[0] >= 'A' && out[1].text[0] <= 'J') {
      std::string area = std::to_string(out[1].text[0] - 'A' + 1);
      out[1].kind = TokenKind::Number;
      out[1].text = out[1].raw = area;
    }
    // CALCULATE takes COUNT( ) for CNT( ).
    if (dialect.visual && IsPrefixOf(w, "CALCULATE", 4))
      for (size_t k = 1; k + 1 < out.size(); ++k)
        if (out[k].kind == TokenKind::Word && out[k].text == "COUNT" && IsOp(out[k + 1], "(")) out[k].text = "CNT";
    // CREATE TABLE and CREATE DBF are one command.
    if (IsPrefixOf(w, "CREATE", 4) && out.size() > 1 && out[1].kind == TokenKind::Word && out[1].text == "TABLE")
      out[1].text = "DBF";
    // PUBLIC ARRAY a(n) is PUBLIC a(n), and so for LOCAL.
    if ((IsPrefixOf(w, "PUBLIC", 4) || IsPrefixOf(w, "PRIVATE", 4) || IsPrefixOf(w, "LOCAL", 4)) && out.size() > 2 &&
        out[1].kind == TokenKind::Word && IsPrefixOf(out[1].text, "ARRAY", 4) && out[2].kind == TokenKind::Word)
      out.erase(out.begin() + 1);
    // What follows EXIT, and a THEN closing an IF, are not compiled.
    if (w == "EXIT") out.resize(1);
    if (w == "IF" && out.size() > 2 && out.back().kind == TokenKind::Word && out.back().text == "THEN") out.pop_back();
    // The words that close a structure ignore what follows them.
    static const char* const kClosers[] = {"ENDIF", "ENDDO", "ENDCASE", "ENDSCAN", "ENDFOR", "ENDPRINTJOB"};
    for (const char* c : kClosers)
      if (IsPrefixOf(w, c, 4) && out.size() > 1) out.resize(1);
    static const char* const kVisualClosers[] = {"ENDPROC", "ENDDEFINE", "ENDWITH", "ENDTRY"};
    for (const char* c : kVisualClosers)
      if (dialect.visual && IsPrefixOf(w, c, 4) && out.size() > 1) out.resize(1);
    // GOTO RECORD n is GOTO n.
    if (w == "GOTO" && out.size() > 2 && out[1].kind == TokenKind::Word && IsPrefixOf(out[1].text, "RECORD", 4))
      out.erase(out.begin() + 1);
    // FOXPLUS and DB4 are the OFF and ON of SET COMPATIBLE.
    if (w == "SET" && out.size() == 3 && out[1].kind == TokenKind::Word && IsPrefixOf(out[1].text, "COMPATIBLE", 4) &&
        out[2].kind == TokenKind::Word) {
      if (out[2].text == "FOXPLUS") out[2].text = "OFF";
      else if (out[2].text == "DB4") out[2].text = "ON";
    }
  }
  // Optional words the compiler stores nothing for: ORDER TAG t is ORDER t,
  // IN WINDOW w is IN w, TO FILE f is TO f.
  for (size_t k = 1; k + 2 < out.size(); ++k) {
    if (out[k].kind != TokenKind::Word || out[k + 1].kind != TokenKind::Word) continue;
    const std::string& a = out[k].text;
    const std::string& b = out[k + 1].text;
    bool optional = (IsPrefixOf(a, "ORDER", 4) && b == "TAG") || (a == "IN" && IsPrefixOf(b, "WINDOW", 4)) ||
                    (a == "TO" && b == "FILE") ||
                    (k == 2 && a == "TO" && b == "TAG" && out[0].text == "SET" && IsPrefixOf(out[1].text, "ORDER", 4));
    if (optional && (out[k + 2].kind == TokenKind::Word || out[k + 2].kind == TokenKind::String ||
                     IsOp(out[k + 2], "(")))
      out.erase(out.begin() + static_cast<long>(k) + 1);
  }
  // ORDER BY x ASC is ORDER BY x: ascending is what the compiler keeps when
  // nothing is said.
  if (dialect.visual && !out.empty() && out[0].kind == TokenKind::Word && IsPrefixOf(out[0].text, "SELECT", 4)) {
    int depth = 0;
    for (size_t k = 1; k < out.size(); ++k) {
      if (IsOp(out[k], "(")) ++depth;
      if (IsOp(out[k], ")")) --depth;
      if (depth == 0 && out[k].kind == TokenKind::Word && out[k].text == "ASC" && !IsOp(out[k - 1], ".")) {
        out.erase(out.begin() + static_cast<long>(k));
        --k;
      }
    }
  }
  if (dialect.visual) SqlSpellings(out);
  // LOCAL o AS 'Class.Name' names the class as LOCAL o AS Class.Name does.
  if (dialect.visual && !out.empty() && out[0].kind == TokenKind::Word &&
      (IsPrefixOf(out[0].text, "LOCAL", 4) || IsPrefixOf(out[0].text, "LPARAMETERS", 4) ||
       IsPrefixOf(out[0].text, "PARAMETERS", 4) || IsPrefixOf(out[0].text, "PUBLIC", 4))) {
    for (size_t k = 1; k < out.size(); ++k) {
      if (out[k].kind != TokenKind::String || out[k - 1].kind != TokenKind::Word || out[k - 1].text != "AS") continue;
      std::vector<Token> spelled = Tokenise(out[k].text, false);
      bool dotted = !spelled.empty();
      for (const Token& t : spelled) dotted = dotted && (t.kind == TokenKind::Word || IsOp(t, "."));
      if (!dotted) continue;
      out.erase(out.begin() + static_cast<long>(k));
      out.insert(out.begin() + static_cast<long>(k), spelled.begin(), spelled.end());
    }
  }
  for (Token& t : out) t.visual = dialect.visual;
  return out;
}

SourceText ReadSource(const std::string& bytes, const Dialect& dialect) {
  SourceText src;
  std::vector<std::string> lines = SplitLines(bytes);
  src.lines.assign(lines.size(), LineKind::Blank);
  bool inComment = false, inText = false, pending = false;
  char quote = 0;
  Statement cur;
  auto finish = [&](int lineNo) {
    cur.lastLine = lineNo;
    cur.tokens = Tokenise(cur.text, false, dialect);
    if (!cur.tokens.empty() && cur.tokens[0].kind == TokenKind::Word && cur.tokens[0].text == "TEXT")
      inText = true;
    if (!cur.tokens.empty()) src.statements.push_back(cur);
    cur = Statement{};
    pending = false;
  };
  for (size_t li = 0; li < lines.size(); ++li) {
    const int lineNo = static_cast<int>(li) + 1;
    std::string line = Trim(lines[li]);
    LineKind& kind = src.lines[li];
    if (inText) {
      if (EndsTextBlock(line)) {
        inText = false;
      } else {
        kind = LineKind::StatementEnd;
        src.statements.push_back(TextLine(line, lineNo));
        continue;
      }
    }
    if (inComment) {
      kind = LineKind::Comment;
      inComment = !line.empty() && line.back() == ';';
      continue;
    }
    if (!pending) {
      if (line.empty()) continue;
      std::string first = FirstWordUpper(line);
      if (line[0] == '*' || first == "NOTE") {
        kind = LineKind::Comment;
        inComment = line.back() == ';';
        continue;
      }
      if (line[0] == '#') {
        kind = LineKind::Directive;
        std::string rest = Trim(line.substr(1));
        std::string word = FirstWordUpper(rest);
        if (IsPrefixOf(word, "DEFINE", 4)) {
          rest = Trim(rest.substr(word.size()));
          std::string name = FirstWordUpper(rest);
          std::string value = rest.substr(name.size());
          size_t cut = CommentStart(value);
          if (cut != std::string::npos) value.resize(cut);
          if (!name.empty()) {
            src.defines[name] = Tokenise(value, false, dialect);
            src.defineTexts[name] = Trim(value);
          }
        } else if (IsPrefixOf(word, "INCLUDE", 4)) {
          src.includes = true;
          std::string file = Trim(rest.substr(word.size()));
          size_t cut = CommentStart(file);
          if (cut != std::string::npos) file = Trim(file.substr(0, cut));
          if (file.size() >= 2 && (file[0] == '"' || file[0] == '\'' || file[0] == '['))
            file = file.substr(1, file.size() - 2);
          if (!file.empty()) src.includeFiles.push_back(file);
        }
        continue;
      }
      cur.firstLine = lineNo;
    }
    // The compiler joins a continued line to the next with one space in
    // place of the line break and the next line's indentation, inside a
    // string too; a string may run on, so its quote carries over.
    // Visual FoxPro keeps a string as written: the line break goes, the
    // next line's indentation stays.
    std::string raw = dialect.visual && pending && quote != 0 ? lines[li] : line;
    if (!pending) quote = 0;
    size_t cut = CommentStart(raw, quote);
    if (cut != std::string::npos) raw.resize(cut);
    while (!raw.empty() && static_cast<unsigned char>(raw.back()) <= ' ') raw.pop_back();
    if (!raw.empty() && raw.back() == ';') {
      raw.pop_back();
      cur.text += raw + (dialect.visual && quote != 0 ? "" : " ");
      kind = LineKind::Continued;
      pending = true;
      continue;
    }
    cur.text += raw;
    kind = LineKind::StatementEnd;
    cur.text = Trim(cur.text);
    finish(lineNo);
  }
  if (pending) finish(static_cast<int>(lines.size()));
  return src;
}

namespace {

bool FirstWordIs(const Statement& s, const char* word, size_t at = 0) {
  return s.tokens.size() > at && s.tokens[at].kind == TokenKind::Word && s.tokens[at].text == word;
}

// Visual FoxPro keeps one block per procedure and per method, in source
// order, and then one per class for what its body declares outside the
// methods. A class's statements are numbered -1, -2 ... here and given
// their block once the procedures are counted.
struct VisualBlocks {
  int procedures = 0, classes = 0;
  int current = 0;
  bool inClass = false;

  void Place(Statement& s) {
    if (DeclaresProcedure(s.tokens)) {
      current = ++procedures;
      s.frame = true;
    } else if (FirstWordIs(s, "DEFINE") && FirstWordIs(s, "CLASS", 1)) {
      current = -++classes;
      inClass = true;
      s.frame = true;
    } else if (FirstWordIs(s, "ENDPROC")) {
      s.frameEnd = true;
      s.block = current;
      if (inClass) current = -classes;
      return;
    } else if (FirstWordIs(s, "ENDDEFINE")) {
      s.frameEnd = true;
      current = -classes;
      inClass = false;
    }
    s.block = current;
  }

  void Number(DecodedText& out) const {
    for (Statement& s : out.statements)
      if (s.block < 0) s.block = procedures - s.block;
    out.blocks = 1 + procedures + classes;
  }
};

}  // namespace

DecodedText ReadDecoded(const std::string& bytes, const Dialect& dialect) {
  DecodedText out;
  std::vector<std::string> lines = SplitLines(bytes);
  bool frameNext = false, inText = false;
  int block = 0;
  VisualBlocks visual;
  for (size_t li = 0; li < lines.size(); ++li) {
    const int lineNo = static_cast<int>(li) + 1;
    std::string line = Trim(lines[li]);
    if (inText) {
      if (EndsTextBlock(line)) {
        inText = false;
      } else {
        Statement s = TextLine(line, lineNo);
        s.block = dialect.visual ? visual.current : block;
        out.statements.push_back(s);
        continue;
      }
    }
    if (line.empty()) continue;
    if (line[0] == '*') {
      frameNext = line == std::string(20, '*');
      continue;
    }
    size_t cut = CommentStart(line);
    if (cut != std::string::npos) line = Trim(line.substr(0, cut));
    if (line.empty()) continue;
    Statement s;
    s.text = line;
    s.firstLine = s.lastLine = lineNo;
    s.tokens = Tokenise(line, true, dialect);
    if (dialect.visual) {
      visual.Place(s);
    } else {
      if (frameNext && !s.tokens.empty() && s.tokens[0].text == "PROCEDURE") {
        ++block;
        s.frame = true;
      }
      s.block = block;
    }
    frameNext = false;
    if (!s.tokens.empty() && s.tokens[0].kind == TokenKind::Word && s.tokens[0].text == "TEXT")
      inText = true;
    if (!s.tokens.empty()) out.statements.push_back(std::move(s));
  }
  out.blocks = block + 1;
  if (dialect.visual) visual.Number(out);
  return out;
}

void AddIncludedDefines(SourceText& source, const SourceText& header) {
  for (const auto& [name, value] : header.defines) source.defines.emplace(name, value);
  for (const auto& [name, value] : header.defineTexts) source.defineTexts.emplace(name, value);
}

namespace {
bool IsAssignmentStatement(const std::vector<Token>& t) {
  size_t k = 1;
  if (k + 1 < t.size() && t[k].text == "." && t[k + 1].kind == TokenKind::Word) k += 2;
  if (k < t.size() && t[k].text == "(") {
    int depth = 0;
    for (; k < t.size(); ++k) {
      if (t[k].text == "(") ++depth;
      if (t[k].text == ")" && --depth == 0) break;
    }
    ++k;
  }
  return k < t.size() && t[k].kind == TokenKind::Op && t[k].text == "=";
}
}  // namespace

std::string CommandKind(const std::vector<Token>& tokens, const std::vector<Token>* spelled) {
  if (tokens.empty()) return "";
  Token t = tokens[0];
  if (t.kind != TokenKind::Word) return t.text;
  // An abbreviated command takes the full word the decoded text spells out.
  if (spelled != nullptr && !spelled->empty() && (*spelled)[0].kind == TokenKind::Word &&
      t.text.size() >= 4 && (*spelled)[0].text.compare(0, 4, t.text, 0, 4) == 0)
    t.text = (*spelled)[0].text;
  if (IsAssignmentStatement(tokens)) return "(assignment)";
  static const char* const kFamilies[] = {"SET",  "ON",   "DEFI", "RELE", "ACTI", "DEAC",
                                          "SHOW", "HIDE", "CLEA", "CLOS", "MOVE", "SAVE",
                                          "REST", "CREA", "MODI", "PUSH", "POP"};
  std::string head = t.text.substr(0, 4);
  std::string kind = t.text.substr(0, 10);
  for (const char* f : kFamilies) {
    if (head == f && tokens.size() > 1 && tokens[1].kind == TokenKind::Word) {
      std::string second = tokens[1].text;
      if (spelled != nullptr && spelled->size() > 1 && (*spelled)[1].kind == TokenKind::Word &&
          second.size() >= 4 && (*spelled)[1].text.compare(0, 4, second, 0, 4) == 0)
        second = (*spelled)[1].text;
      kind += " " + second.substr(0, 10);
      break;
    }
  }
  return kind;
}

bool DeclaresProcedure(const std::vector<Token>& t) {
  auto is = [&](size_t at, const char* word) {
    return t.size() > at && t[at].kind == TokenKind::Word && t[at].text == word;
  };
  if (is(0, "PROCEDURE")) return true;
  return (IsPrefixOf(t.empty() ? "" : t[0].text, "PROTECTED", 4) || IsPrefixOf(t.empty() ? "" : t[0].text, "HIDDEN", 4)) &&
         is(1, "PROCEDURE");
}

std::string JoinTokens(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += ' ';
    switch (t.kind) {
      case TokenKind::String: out += "\"" + t.text + "\""; break;
      case TokenKind::Date: out += "{" + t.text + "}"; break;
      default: out += t.text; break;
    }
  }
  return out;
}

}  // namespace match
