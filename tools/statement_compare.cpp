#include "statement_compare.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "statement_order.h"

namespace match {
namespace {

bool IsArithmetic(const Token& t) {
  return t.kind == TokenKind::Op &&
         (t.text == "+" || t.text == "-" || t.text == "*" || t.text == "/" || t.text == "^" ||
          t.text == "%");
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

int Decimals(const std::string& raw) {
  size_t dot = raw.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(raw.size() - dot - 1);
}

bool IsColourWord(const Token& t) {
  if (t.kind != TokenKind::Word || t.text.empty() || t.text.size() > 3) return false;
  return t.text.find_first_not_of("NBGRWXUI") == std::string::npos;
}

bool IsPrefixOf(const std::string& word, const char* full, size_t least) {
  std::string f = full;
  return word.size() >= least && word.size() <= f.size() && f.compare(0, word.size(), word) == 0;
}

// Evaluates numbers and arithmetic operators (no parentheses) with the
// language's precedence; false when the run is not a well-formed expression
// or divides by zero.
struct Evaluator {
  const std::vector<Token>& t;
  size_t pos, end;
  bool ok = true;

  bool Is(const char* op) const {
    return pos < end && t[pos].kind == TokenKind::Op && t[pos].text == op;
  }
  double Primary() {
    if (pos < end && t[pos].kind == TokenKind::Number) return std::strtod(t[pos++].text.c_str(), nullptr);
    if (Is("-")) {
      ++pos;
      return -Primary();
    }
    if (Is("+")) {
      ++pos;
      return Primary();
    }
    ok = false;
    return 0;
  }
  double Power() {
    double v = Primary();
    // ^ binds right to left; a loop over the operands keeps the depth fixed.
    std::vector<double> operands{v};
    while (ok && Is("^")) {
      ++pos;
      operands.push_back(Primary());
    }
    double r = operands.back();
    for (size_t k = operands.size() - 1; k-- > 0;) r = std::pow(operands[k], r);
    return r;
  }
  double Product() {
    double v = Power();
    while (ok && (Is("*") || Is("/") || Is("%"))) {
      std::string op = t[pos++].text;
      double r = Power();
      if (op == "*") v *= r;
      else if (r == 0) ok = false;
      else if (op == "/") v /= r;
      else v = std::fmod(v, r);
    }
    return v;
  }
  double Sum() {
    double v = Product();
    while (ok && (Is("+") || Is("-"))) {
      std::string op = t[pos++].text;
      double r = Product();
      v = op == "+" ? v + r : v - r;
    }
    return v;
  }
};

bool Evaluate(const std::vector<Token>& t, size_t from, size_t to, double* value) {
  Evaluator e{t, from, to};
  double v = e.Sum();
  if (!e.ok || e.pos != to || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

Token NumberToken(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.12g", v);
  Token t;
  t.kind = TokenKind::Number;
  t.text = t.raw = buf;
  t.folded = true;
  return t;
}

int Precedence(const std::string& op) {
  if (op == "^") return 7;
  if (op == "*" || op == "/" || op == "%") return 6;
  return 5;
}

// How tightly the token next to a pair of numbers holds on to it.
int NeighbourPrecedence(const Token& t) {
  if (IsArithmetic(t)) return Precedence(t.text);
  if (t.kind == TokenKind::Op && (t.text == "." || t.text == "&")) return 100;
  return -1;
}

bool PureArithmetic(const std::vector<Token>& t, size_t from, size_t to) {
  bool number = false;
  for (size_t k = from; k < to; ++k) {
    if (t[k].kind == TokenKind::Number) number = true;
    else if (!IsArithmetic(t[k])) return false;
  }
  return number;
}

// One folding step: the innermost parenthesised arithmetic first, then a
// sign before a number, then two numbers and their operator.
bool FoldOnce(std::vector<Token>& t) {
  for (size_t close = 0; close < t.size(); ++close) {
    if (t[close].kind != TokenKind::Op || t[close].text != ")") continue;
    size_t open = close;
    while (open > 0 && !(t[open - 1].kind == TokenKind::Op && (t[open - 1].text == "(" || t[open - 1].text == ")")))
      --open;
    if (open == 0 || t[open - 1].text != "(") continue;
    --open;
    if (!PureArithmetic(t, open + 1, close)) continue;
    double v;
    if (!Evaluate(t, open + 1, close, &v)) continue;
    bool call = open > 0 && (t[open - 1].kind == TokenKind::Word || (t[open - 1].kind == TokenKind::Op && t[open - 1].text == ")"));
    if (call) {
      if (close - open == 2 && t[open + 1].kind == TokenKind::Number) continue;
      t.erase(t.begin() + static_cast<long>(open) + 1, t.begin() + static_cast<long>(close));
      t.insert(t.begin() + static_cast<long>(open) + 1, NumberToken(v));
    } else {
      t.erase(t.begin() + static_cast<long>(open), t.begin() + static_cast<long>(close) + 1);
      t.insert(t.begin() + static_cast<long>(open), NumberToken(v));
    }
    return true;
  }
  // A negative number written as a sign and a number; not before ^, which
  // binds tighter than the sign.
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    bool prefix = k == 0 || !(t[k - 1].kind != TokenKind::Op || t[k - 1].text == ")" ||
                              t[k - 1].text == ".T." || t[k - 1].text == ".F.");
    if (prefix && t[k].kind == TokenKind::Op && t[k].text == "-" && t[k + 1].kind == TokenKind::Number &&
        !(k + 2 < t.size() && t[k + 2].kind == TokenKind::Op && t[k + 2].text == "^")) {
      Token n = NumberToken(-std::strtod(t[k + 1].text.c_str(), nullptr));
      n.folded = t[k + 1].folded;
      n.raw = "-" + t[k + 1].raw;
      t.erase(t.begin() + static_cast<long>(k));
      t[k] = n;
      return true;
    }
  }
  // Two numbers and the operator between them, where neither neighbour
  // binds tighter.
  for (size_t k = 0; k + 2 < t.size(); ++k) {
    if (t[k].kind != TokenKind::Number || !IsArithmetic(t[k + 1]) || t[k + 2].kind != TokenKind::Number) continue;
    int p = Precedence(t[k + 1].text);
    int left = k > 0 ? NeighbourPrecedence(t[k - 1]) : -1;
    int right = k + 3 < t.size() ? NeighbourPrecedence(t[k + 3]) : -1;
    bool power = t[k + 1].text == "^";
    if (!(p > left && (p > right || (p == right && !power)))) continue;
    double v;
    if (!Evaluate(t, k, k + 3, &v)) continue;
    t.erase(t.begin() + static_cast<long>(k), t.begin() + static_cast<long>(k) + 3);
    t.insert(t.begin() + static_cast<long>(k), NumberToken(v));
    return true;
  }
  return false;
}

bool IsComma(const Token& t) { return t.kind == TokenKind::Op && t.text == ","; }

bool IsGeneratedName(const std::string& w) {
  if (w.size() != 10 || w[0] != '_') return false;
  bool digit = false;
  for (size_t k = 1; k < w.size(); ++k) {
    char c = w[k];
    if (c >= '0' && c <= '9') digit = true;
    else if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) return false;
  }
  return digit;
}

std::vector<Token> GenericGeneratedNames(const std::vector<Token>& tokens, bool* changed) {
  std::vector<Token> out = tokens;
  for (Token& t : out) {
    if ((t.kind == TokenKind::Word || t.kind == TokenKind::String) && IsGeneratedName(t.text)) {
      t.text = "_GENERATED";
      *changed = true;
    }
  }
  return out;
}

bool IsStartIn(const Token& t, const std::vector<Token>& words) {
  for (const Token& w : words)
    if (SameToken(t, w)) return true;
  return false;
}

bool CallsAt(const std::vector<Token>& t, size_t k, bool decodedSide) {
  if (!(k + 1 < t.size() && t[k + 1].kind == TokenKind::Op && t[k + 1].text == "(")) return false;
  return !decodedSide || !t[k + 1].spaceBefore;
}

// Units that the compiler moves as a whole: the command word; every clause
// word with the expression after it; a clause word that takes nothing
// (`flags`) on its own, the expression after it then standing alone.
// `decodedSide`: there a word written apart from its "(" is a clause word,
// next to it a call; in a source every word that is a clause word of the
// decoded statement is one.
std::vector<std::vector<Token>> SplitClauses(const std::vector<Token>& t, const std::vector<Token>& starts,
                                             const std::vector<Token>& flags, bool decodedSide) {
  std::vector<std::vector<Token>> units;
  if (t.empty()) return units;
  units.push_back({t[0]});
  units.emplace_back();
  int depth = 0;
  for (size_t k = 1; k < t.size(); ++k) {
    const Token& tok = t[k];
    if (tok.kind == TokenKind::Op && tok.text == "(") ++depth;
    if (tok.kind == TokenKind::Op && tok.text == ")") --depth;
    if (depth == 0 && IsComma(tok)) continue;
    bool start = depth == 0 && tok.kind == TokenKind::Word && !(decodedSide && CallsAt(t, k, true)) &&
                 !(t[k - 1].kind == TokenKind::Op && t[k - 1].text == ".") && IsStartIn(tok, starts);
    if (start) {
      if (!units.back().empty()) units.emplace_back();
      units.back().push_back(tok);
      if (IsStartIn(tok, flags)) units.emplace_back();
      continue;
    }
    units.back().push_back(tok);
  }
  if (units.back().empty()) units.pop_back();
  return units;
}

}  // namespace

namespace {

// FoxPro 2.x keeps ten characters of a name; Visual FoxPro all of them.
bool SameName(const Token& a, const std::string& x, const std::string& y) {
  return a.visual ? x == y : x.compare(0, 10, y, 0, 10) == 0;
}

// Visual FoxPro: a keyword and the same keyword cut to four letters or more
// compile alike, and so does one written on past its end (WINDOWS for
// WINDOW); a word that does not begin the same never does. Two names the
// compiled file holds are two names: one never stands for the other.
bool SameVisualWord(const Token& a, const Token& b) {
  if (a.text == b.text) return true;
  if (a.keyword == b.keyword || (a.named && b.named)) return false;
  const Token& written = a.keyword ? b : a;
  const Token& keyword = a.keyword ? a : b;
  size_t common = std::min(written.text.size(), keyword.text.size());
  return common >= 4 && written.text.compare(0, common, keyword.text, 0, common) == 0;
}

}  // namespace

bool SameToken(const Token& a, const Token& b, bool tolerant) {
  // A name written as a string (RELEASE WINDOW "w", TAG 'k') is stored as
  // the name itself.
  // Visual FoxPro decoded texts write names in upper case too.
  if (a.kind == TokenKind::String && b.kind == TokenKind::Word && (!b.keyword || b.visual) && a.quotedName)
    return SameName(a, UpperAscii(a.text), b.text);
  if (b.kind == TokenKind::String && a.kind == TokenKind::Word && (!a.keyword || a.visual) && b.quotedName)
    return SameName(a, UpperAscii(b.text), a.text);
  if (a.kind != b.kind) return false;
  if (a.kind == TokenKind::Word) {
    if (a.visual || b.visual) return SameVisualWord(a, b);
    if (a.keyword || b.keyword) {
      if (a.text.size() >= 4 && b.text.size() >= 4) return a.text.compare(0, 4, b.text, 0, 4) == 0;
      return a.text == b.text;
    }
    return a.text.compare(0, 10, b.text, 0, 10) == 0;
  }
  if (a.kind == TokenKind::Number && tolerant && (a.folded || b.folded) && a.text != b.text) {
    const Token& decoded = a.folded ? b : a;
    double va = std::strtod(a.text.c_str(), nullptr), vb = std::strtod(b.text.c_str(), nullptr);
    double half = 0.5 * std::pow(10.0, -Decimals(decoded.raw));
    return std::fabs(va - vb) <= half * (1 + 1e-9);
  }
  return a.text == b.text;
}

bool SameTokens(const std::vector<Token>& a, const std::vector<Token>& b, bool tolerant) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (!SameToken(a[k], b[k], tolerant)) return false;
  return true;
}

std::vector<Token> SubstituteDefines(const std::vector<Token>& tokens, const SourceText& source) {
  if (source.defines.empty()) return tokens;
  std::vector<Token> cur = tokens;
  // A value may name another constant; a few rounds settle every chain
  // that is not circular.
  for (int round = 0; round < 4; ++round) {
    std::vector<Token> next;
    bool changed = false;
    for (const Token& t : cur) {
      auto it = t.kind == TokenKind::Word ? source.defines.find(t.text) : source.defines.end();
      if (it == source.defines.end()) {
        next.push_back(t);
      } else {
        next.insert(next.end(), it->second.begin(), it->second.end());
        changed = true;
      }
    }
    cur.swap(next);
    if (!changed) break;
  }
  return cur;
}

std::vector<Token> FoldColours(const std::vector<Token>& tokens) {
  std::vector<Token> out;
  bool colours = false;
  for (size_t k = 0; k < tokens.size();) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Word && IsPrefixOf(t.text, "COLOR", 4)) {
      colours = true;
      out.push_back(t);
      ++k;
      continue;
    }
    if (colours) {
      // fore[+*]/back[+*], either colour may be left out
      size_t p = k;
      std::string fore, back;
      bool bright = false, blink = false;
      auto flags = [&]() {
        while (p < tokens.size() && tokens[p].kind == TokenKind::Op &&
               (tokens[p].text == "+" || tokens[p].text == "*")) {
          (tokens[p].text == "+" ? bright : blink) = true;
          ++p;
        }
      };
      if (IsColourWord(tokens[p])) fore = tokens[p++].text;
      flags();
      if (p < tokens.size() && tokens[p].kind == TokenKind::Op && tokens[p].text == "/") {
        ++p;
        if (p < tokens.size() && IsColourWord(tokens[p])) back = tokens[p++].text;
        flags();
        if (!fore.empty() || !back.empty()) {
          std::sort(fore.begin(), fore.end());
          std::sort(back.begin(), back.end());
          Token c;
          c.kind = TokenKind::Colour;
          c.text = fore + (bright ? "+" : "") + "/" + back + (blink ? "*" : "");
          c.raw = c.text;
          out.push_back(c);
          k = p;
          continue;
        }
      }
      // SET COLOR OF <part> TO ... and COLOR SCHEME n keep to colours
      bool part = !out.empty() && out.back().kind == TokenKind::Word && out.back().text == "OF";
      if (t.kind == TokenKind::Word && !IsColourWord(t) && t.text != "TO" && t.text != "OF" && !part &&
          !IsPrefixOf(t.text, "SCHEME", 4))
        colours = false;
    }
    out.push_back(t);
    ++k;
  }
  return out;
}

std::vector<Token> FoldConstants(const std::vector<Token>& tokens) {
  std::vector<Token> t = tokens;
  // Every step removes at least one token, so the token count bounds it.
  bool folded = false;
  for (size_t steps = tokens.size(); steps > 0 && FoldOnce(t); --steps) folded = true;
  // (2*3) became (6), whose parentheses may now say nothing.
  if (folded) DropRedundantParens(t);
  return t;
}

namespace {


// Clause words of one statement (decoded: upper-case words at depth 0 that
// do not call), and among them the flags: those followed by another clause
// word or by nothing.
void ClauseWords(const std::vector<Token>& t, const std::vector<Token>* known, std::vector<Token>* starts,
                 std::vector<Token>* flags) {
  int depth = 0;
  auto isStart = [&](size_t k) {
    if (t[k].kind != TokenKind::Word || (known == nullptr && CallsAt(t, k, true))) return false;
    if (t[k - 1].kind == TokenKind::Op && t[k - 1].text == ".") return false;
    return known == nullptr ? t[k].keyword : IsStartIn(t[k], *known);
  };
  std::vector<size_t> at;
  for (size_t k = 1; k < t.size(); ++k) {
    if (t[k].kind == TokenKind::Op && t[k].text == "(") ++depth;
    if (t[k].kind == TokenKind::Op && t[k].text == ")") --depth;
    if (depth == 0 && isStart(k)) at.push_back(k);
  }
  for (size_t k : at) {
    starts->push_back(t[k]);
    size_t next = k + 1;
    while (next < t.size() && IsComma(t[next])) ++next;
    if (next == t.size() || std::find(at.begin(), at.end(), next) != at.end()) flags->push_back(t[k]);
  }
}

bool SameMultiset(const std::vector<std::vector<Token>>& a, const std::vector<std::vector<Token>>& b, size_t from) {
  if (a.size() != b.size()) return false;
  std::vector<bool> used(b.size(), false);
  for (size_t i = from; i < a.size(); ++i) {
    bool found = false;
    for (size_t j = from; j < b.size() && !found; ++j) {
      if (!used[j] && SameTokens(a[i], b[j], true)) {
        used[j] = true;
        found = true;
      }
    }
    if (!found) return false;
  }
  return true;
}

std::vector<Token> WithoutCommas(const std::vector<Token>& t) {
  std::vector<Token> out;
  int depth = 0;
  for (const Token& tok : t) {
    if (tok.kind == TokenKind::Op && tok.text == "(") ++depth;
    if (tok.kind == TokenKind::Op && tok.text == ")") --depth;
    if (depth == 0 && IsComma(tok)) continue;
    out.push_back(tok);
  }
  return out;
}

// Every clause of the source found, each in one piece, somewhere in the
// decoded statement, and nothing left over.
bool CoveredByClauses(std::vector<std::vector<Token>> units, std::vector<Token> rest) {
  std::stable_sort(units.begin(), units.end(),
                   [](const std::vector<Token>& a, const std::vector<Token>& b) { return a.size() > b.size(); });
  for (const std::vector<Token>& unit : units) {
    bool found = false;
    for (size_t p = 0; p + unit.size() <= rest.size() && !found; ++p) {
      bool same = true;
      for (size_t k = 0; k < unit.size() && same; ++k) same = SameToken(unit[k], rest[p + k], true);
      if (same) {
        rest.erase(rest.begin() + static_cast<long>(p), rest.begin() + static_cast<long>(p + unit.size()));
        found = true;
      }
    }
    if (!found) return false;
  }
  return rest.empty();
}

// A "+" between a word and a number: after a clause word (STEP +.5) it is a
// sign and compiles to nothing; the decoded side tells the clause words.
std::vector<Token> WithoutSignAfterWord(const std::vector<Token>& t, const std::vector<Token>& decoded) {
  std::vector<Token> out;
  for (size_t k = 0; k < t.size(); ++k) {
    if (k > 0 && k + 1 < t.size() && t[k].kind == TokenKind::Op && t[k].text == "+" &&
        t[k - 1].kind == TokenKind::Word && t[k + 1].kind == TokenKind::Number) {
      bool clauseWord = false;
      for (const Token& d : decoded) clauseWord = clauseWord || (d.keyword && SameToken(t[k - 1], d));
      if (clauseWord) continue;
    }
    out.push_back(t[k]);
  }
  return out;
}

}  // namespace

bool SameClauses(const std::vector<Token>& source, const std::vector<Token>& decoded) {
  size_t ns = 0, nd = 0;
  for (const Token& t : source) ns += !IsComma(t);
  for (const Token& t : decoded) nd += !IsComma(t);
  if (ns != nd || ns == 0) return false;
  std::vector<Token> starts, flags, sourceStarts, sourceFlags;
  ClauseWords(decoded, nullptr, &starts, &flags);
  ClauseWords(source, &starts, &sourceStarts, &sourceFlags);
  // Whole clauses moved: the command word first, then the same units.
  std::vector<std::vector<Token>> sc = SplitClauses(source, starts, flags, false);
  std::vector<std::vector<Token>> dc = SplitClauses(decoded, starts, flags, true);
  if (!sc.empty() && !dc.empty() && SameTokens(sc[0], dc[0], true) && SameMultiset(sc, dc, 1)) return true;
  // The compiler also moves a command's own operand behind its clauses
  // (WAIT "x" TIMEOUT 2 is stored as WAIT TIMEOUT 2 "x"): each source
  // clause, a word that takes nothing on either side standing alone, must be
  // found in one piece in the decoded statement.
  flags.insert(flags.end(), sourceFlags.begin(), sourceFlags.end());
  sc = SplitClauses(source, starts, flags, false);
  std::vector<Token> rest = WithoutCommas(decoded);
  if (sc.empty() || rest.empty() || !SameTokens(sc[0], {rest[0]}, true)) return false;
  rest.erase(rest.begin());
  if (CoveredByClauses({sc.begin() + 1, sc.end()}, rest)) return true;
  // A source that puts a clause before the command's operand (REPLACE ALL
  // FOR c f WITH x) runs that clause into the operand: where the decoded
  // statement opens with its operand and the source does not, the operand
  // at the end of a source clause is taken as a unit of its own.
  dc = SplitClauses(decoded, starts, flags, true);
  auto bare = [&](const std::vector<Token>& unit) { return !unit.empty() && !IsStartIn(unit[0], starts); };
  // Visual FoxPro sources also write the operand after a clause behind a
  // word that takes nothing (WAIT WINDOW TIMEOUT 2 "x").
  size_t at = 1;
  auto flagOnly = [&](const std::vector<Token>& unit) { return unit.size() == 1 && IsStartIn(unit[0], flags); };
  if (!decoded.empty() && decoded[0].visual)
    while (at + 1 < dc.size() && at + 1 < sc.size() && flagOnly(dc[at]) && SameTokens(dc[at], sc[at])) ++at;
  if (dc.size() < at + 1 || !bare(dc[at]) || (sc.size() > at && bare(sc[at]))) return false;
  const std::vector<Token>& operand = dc[at];
  for (size_t i = 1; i < sc.size(); ++i) {
    if (sc[i].size() <= operand.size()) continue;
    std::vector<Token> tail(sc[i].end() - static_cast<long>(operand.size()), sc[i].end());
    if (!SameTokens(tail, operand, true)) continue;
    std::vector<std::vector<Token>> units(sc.begin() + 1, sc.end());
    units[i - 1].resize(units[i - 1].size() - operand.size());
    units.push_back(tail);
    return CoveredByClauses(units, rest);
  }
  return false;
}

namespace {

// Visual FoxPro stores LINENO() as the number of the line it is on.
std::vector<Token> WithLineNumbers(const std::vector<Token>& t, int line) {
  std::vector<Token> out;
  for (size_t k = 0; k < t.size(); ++k) {
    if (t[k].visual && t[k].kind == TokenKind::Word && t[k].text == "LINENO" && k + 2 < t.size() &&
        t[k + 1].kind == TokenKind::Op && t[k + 1].text == "(" && t[k + 2].kind == TokenKind::Op &&
        t[k + 2].text == ")") {
      out.push_back(NumberToken(line));
      k += 2;
      continue;
    }
    out.push_back(t[k]);
  }
  return out;
}

}  // namespace

FoldedForms FoldSource(const Statement& s, const SourceText& source) {
  FoldedForms f;
  f.defined = SubstituteDefines(s.tokens, source);
  f.folded = FoldConstants(FoldColours(WithLineNumbers(f.defined, s.lastLine)));
  return f;
}

FoldedForms FoldDecoded(const Statement& s) {
  FoldedForms f;
  f.defined = s.tokens;
  f.folded = FoldConstants(FoldColours(s.tokens));
  return f;
}

namespace {

// DECLARE f IN library INTEGER n, STRING @s: the compiler keeps the
// parameters' types and @, not their names.
std::vector<Token> WithoutDeclaredNames(const std::vector<Token>& t) {
  static const char* const kTypes[] = {"INTEGER", "SHORT", "LONG", "SINGLE", "DOUBLE", "STRING", "OBJECT"};
  std::vector<Token> out;
  if (t.empty() || t[0].text != "DIMENSION") return t;
  bool afterIn = false, dropping = false;
  for (size_t k = 0; k < t.size(); ++k) {
    const Token& tok = t[k];
    bool word = tok.kind == TokenKind::Word;
    if (IsComma(tok)) dropping = false;
    if (word && tok.text == "IN") afterIn = true;
    if (dropping && word) continue;
    out.push_back(tok);
    if (afterIn && word)
      for (const char* type : kTypes)
        if (IsPrefixOf(tok.text, type, 4)) dropping = true;
  }
  return out;
}

// A line between TEXT and ENDTEXT with the #DEFINE names it holds replaced
// by their values as written, as the compiler does; false when it holds none.
bool DefinedText(const std::string& text, const SourceText& context, std::string* out) {
  bool any = false;
  out->clear();
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalpha(c) || c == '_') {
      size_t e = i;
      while (e < text.size() && (std::isalnum(static_cast<unsigned char>(text[e])) || text[e] == '_')) ++e;
      std::string word = text.substr(i, e - i);
      for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      auto found = context.defineTexts.find(word);
      if (found != context.defineTexts.end()) {
        *out += found->second;
        any = true;
      } else {
        *out += text.substr(i, e - i);
      }
      i = e;
    } else {
      *out += text[i++];
    }
  }
  return any;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (std::toupper(static_cast<unsigned char>(a[k])) != std::toupper(static_cast<unsigned char>(b[k]))) return false;
  return true;
}

Verdict ClassifyFolds(const FoldedForms& sf, const Statement& decoded, const FoldedForms& df,
                      const SourceText& context) {
  Verdict v;
  v.outcome = Outcome::Folded;
  // TEXT lines: the compiler writes a #DEFINE name's value in its place.
  const std::vector<Token>& st = sf.defined;
  if (st.size() == 1 && st[0].kind == TokenKind::String && decoded.tokens.size() == 1 &&
      decoded.tokens[0].kind == TokenKind::String && !context.defineTexts.empty()) {
    std::string replaced;
    if (DefinedText(st[0].text, context, &replaced) && SameTextIgnoringCase(replaced, decoded.tokens[0].text)) {
      v.how = "#DEFINE";
      return v;
    }
  }
  if (SameTokens(sf.defined, decoded.tokens)) {
    v.how = "#DEFINE";
    return v;
  }
  if (SameTokens(FoldColours(sf.defined), FoldColours(decoded.tokens))) {
    v.how = "colour";
    return v;
  }
  if (SameTokens(sf.folded, df.folded, true)) {
    v.how = "constant";
    return v;
  }
  if (SameClauses(sf.folded, df.folded)) {
    v.how = "reordered";
    return v;
  }
  if (!sf.folded.empty() && sf.folded[0].visual && SameTokens(WithoutDeclaredNames(sf.folded), df.folded, true)) {
    v.how = "DECLARE names";
    return v;
  }
  // The screen and menu generators name their windows and snippets anew on
  // every run; a file generated again since it was compiled differs there.
  bool generated = false;
  std::vector<Token> sg = GenericGeneratedNames(sf.folded, &generated);
  std::vector<Token> dg = GenericGeneratedNames(df.folded, &generated);
  if (generated) {
    if (SameTokens(sg, dg, true) || SameClauses(sg, dg)) {
      v.outcome = Outcome::CompilerChanged;
      v.how = "generated name";
      return v;
    }
  }
  // A name the source takes from a header we do not have, where the decoded
  // text shows the value the compiler put in its place. In Visual FoxPro a
  // word that no name table of the compiled file holds is such a name
  // whatever its case, also where the header is given outside the source
  // (a form's or class's include file).
  if ((context.includes || context.nameTables) && sf.folded.size() == df.folded.size()) {
    bool onlyValues = true, any = false;
    for (size_t k = 0; k < sf.folded.size() && onlyValues; ++k) {
      const Token& a = sf.folded[k];
      const Token& b = df.folded[k];
      if (SameToken(a, b, true)) continue;
      bool definedName = (context.includes && a.text == a.raw) || (context.nameTables && a.visual && !a.named);
      if (a.kind == TokenKind::Word && definedName &&
          (b.kind == TokenKind::Number || b.kind == TokenKind::String || b.kind == TokenKind::Colour))
        any = true;
      else
        onlyValues = false;
    }
    if (onlyValues && any) {
      v.outcome = Outcome::CompilerChanged;
      v.how = "#INCLUDE constant";
      return v;
    }
  }
  v.outcome = Outcome::Mismatch;
  v.how.clear();
  return v;
}

}  // namespace

namespace {

// Visual FoxPro stores PROCEDURE f(a, b) AS type as PROCEDURE f and, on the
// same line, LPARAMETERS a, b; the type after the list is not stored.
bool SameAsDeclaredParameters(const std::vector<Token>& source, const std::vector<Token>& decoded) {
  if (source.empty() || !source[0].visual || !DeclaresProcedure(source)) return false;
  size_t name = source[0].text == "PROCEDURE" ? 1 : 2;
  if (name + 1 >= source.size()) return false;
  std::vector<Token> head(source.begin(), source.begin() + static_cast<long>(name) + 1);
  if (source[name + 1].kind == TokenKind::Word && source[name + 1].text == "AS") return SameTokens(head, decoded);
  if (source[name + 1].kind != TokenKind::Op || source[name + 1].text != "(") return false;
  size_t close = name + 1;
  for (int depth = 0; close < source.size(); ++close) {
    if (source[close].kind == TokenKind::Op && source[close].text == "(") ++depth;
    if (source[close].kind == TokenKind::Op && source[close].text == ")" && --depth == 0) break;
  }
  if (SameTokens(head, decoded)) return true;
  std::vector<Token> parameters{source[0]};
  parameters[0].text = parameters[0].raw = "LPARAMETERS";
  parameters.insert(parameters.end(), source.begin() + static_cast<long>(name) + 2,
                    source.begin() + static_cast<long>(std::min(close, source.size())));
  return parameters.size() > 1 && SameTokens(parameters, decoded);
}

}  // namespace

Verdict Classify(const Statement& source, const FoldedForms& sf, const Statement& decoded,
                 const FoldedForms& df, const SourceText& context) {
  Verdict v;
  if (SameTokens(source.tokens, decoded.tokens) || SameTokens(WithoutSignAfterWord(source.tokens, decoded.tokens), decoded.tokens) ||
      SameAsDeclaredParameters(source.tokens, decoded.tokens)) {
    v.outcome = Outcome::Exact;
    return v;
  }
  v = ClassifyFolds(sf, decoded, df, context);
  // What agrees only once folded still has to compile as written.
  if (v.outcome != Outcome::Mismatch && !OrderAccepted(df.folded)) {
    v.outcome = Outcome::Mismatch;
    v.how = "rejected order";
  }
  return v;
}

Verdict Classify(const Statement& source, const Statement& decoded, const SourceText& context) {
  return Classify(source, FoldSource(source, context), decoded, FoldDecoded(decoded), context);
}

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Exact: return "exact";
    case Outcome::Folded: return "folded";
    case Outcome::CompilerChanged: return "compiler-changed";
    case Outcome::Mismatch: return "mismatch";
  }
  return "";
}

}  // namespace match
