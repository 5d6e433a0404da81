#include "statement_order.h"

#include <cstring>
#include <string>

namespace match {
namespace {

// The commands with an operand of their own: their words, the clause words
// that take nothing, the words that are the operand themselves, and what
// may precede it. Words compare on their first four letters.
struct OrderRule {
  const char* command;
  const char* object;    // nullptr: the command alone
  const char* flags;
  const char* operands;
  const char* leading;
};

constexpr const char* kWindowFlags = "SAME NOSHOW TOP BOTTOM REFRESH SAVE";
constexpr const char* kMenuFlags = "NOWAIT REST SAVE";
constexpr const char* kListFlags = "ALL REST OFF NOCONSOLE NOOPTIMIZE PRINTER STATUS STRUCTURE MEMORY";

constexpr OrderRule kRules[] = {
    {"USE", nullptr, "EXCLUSIVE SHARED NOUPDATE AGAIN DESCENDING", "", "IN"},
    {"WAIT", nullptr, "WINDOW NOWAIT CLEAR NOCLEAR", "", "WINDOW NOWAIT"},
    {"GOTO", nullptr, "", "TOP BOTTOM", ""},
    {"SKIP", nullptr, "", "", ""},
    {"SUM", nullptr, "ALL REST NOOPTIMIZE", "", "ALL"},
    {"AVERAGE", nullptr, "ALL REST NOOPTIMIZE", "", ""},
    {"CALCULATE", nullptr, "ALL REST NOOPTIMIZE", "", ""},
    {"LIST", nullptr, kListFlags, "", ""},
    {"DISPLAY", nullptr, kListFlags, "", ""},
    {"ACTIVATE", "WINDOW", kWindowFlags, "ALL", ""},
    {"ACTIVATE", "POPUP", kMenuFlags, "", ""},
    {"ACTIVATE", "MENU", kMenuFlags, "", ""},
    {"DEACTIVATE", "WINDOW", "", "ALL", ""},
    {"DEACTIVATE", "POPUP", "", "ALL", ""},
    {"DEACTIVATE", "MENU", "", "ALL", ""},
    {"SHOW", "WINDOW", kWindowFlags, "ALL", ""},
    {"SHOW", "POPUP", kMenuFlags, "ALL", ""},
    {"SHOW", "MENU", kMenuFlags, "ALL", ""},
    {"HIDE", "WINDOW", kWindowFlags, "ALL", ""},
    {"HIDE", "POPUP", kMenuFlags, "ALL", ""},
    {"HIDE", "MENU", kMenuFlags, "ALL", ""},
    {"SAVE", "WINDOW", "", "ALL", ""},
    {"RESTORE", "WINDOW", "", "ALL", ""},
};

bool SameWord(const std::string& word, const char* keyword) {
  size_t full = std::strlen(keyword);
  size_t least = full < 4 ? full : 4;
  return word.size() >= least && word.size() <= full && std::strncmp(word.c_str(), keyword, word.size()) == 0;
}

bool InList(const std::string& word, const char* list) {
  std::string all(list);
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find(' ', start);
    if (end == std::string::npos) end = all.size();
    if (SameWord(word, all.substr(start, end - start).c_str())) return true;
    start = end + 1;
  }
  return false;
}

bool IsOp(const Token& t, const char* text) { return t.kind == TokenKind::Op && t.text == text; }

class Walk {
 public:
  explicit Walk(const std::vector<Token>& t) : t_(t) {}

  size_t size() const { return t_.size(); }
  const Token& at(size_t k) const { return t_[k]; }

  // A clause word: a keyword written apart from any "(", not a name's alias
  // (M.x) and not after one, and not a name the compiled file holds.
  bool IsClauseWord(size_t k) const {
    const Token& w = t_[k];
    if (w.kind != TokenKind::Word || !w.keyword || w.named) return false;
    if (k > 0 && IsOp(t_[k - 1], ".")) return false;
    if (k + 1 < t_.size() && IsOp(t_[k + 1], ".")) return false;
    return !(k + 1 < t_.size() && IsOp(t_[k + 1], "(") && !t_[k + 1].spaceBefore);
  }

  size_t SkipBalanced(size_t k) const {
    int depth = 0;
    for (; k < t_.size(); ++k) {
      if (IsOp(t_[k], "(")) ++depth;
      if (IsOp(t_[k], ")") && --depth <= 0) return k + 1;
    }
    return k;
  }

  size_t SkipPrimary(size_t k) const {
    while (k < t_.size() && (IsOp(t_[k], "-") || IsOp(t_[k], "+") || IsOp(t_[k], ".NOT."))) ++k;
    if (k >= t_.size()) return k;
    if (IsOp(t_[k], "(")) return SkipBalanced(k);
    ++k;
    for (;;) {
      if (k < t_.size() && IsOp(t_[k], "(") && !t_[k].spaceBefore) {
        k = SkipBalanced(k);
      } else if (k + 1 < t_.size() && (IsOp(t_[k], ".") || IsOp(t_[k], "->"))) {
        k += 2;
      } else {
        return k;
      }
    }
  }

  // One expression. The decoded text writes an expression without spaces, so
  // a sign set apart (IN f -1) begins the next operand.
  size_t SkipExpression(size_t k) const {
    k = SkipPrimary(k);
    while (k + 1 < t_.size() && t_[k].kind == TokenKind::Op && !IsOp(t_[k], ",") && !IsOp(t_[k], "(") &&
           !IsOp(t_[k], ")")) {
      if ((IsOp(t_[k], "-") || IsOp(t_[k], "+")) && t_[k].spaceBefore && !t_[k + 1].spaceBefore) break;
      k = SkipPrimary(k + 1);
    }
    return k;
  }

  size_t SkipList(size_t k) const {
    k = SkipExpression(k);
    while (k < t_.size() && IsOp(t_[k], ",")) k = SkipExpression(k + 1);
    return k;
  }

 private:
  const std::vector<Token>& t_;
};

const OrderRule* RuleFor(const std::vector<Token>& t) {
  if (t.empty() || t[0].kind != TokenKind::Word) return nullptr;
  for (const OrderRule& rule : kRules) {
    if (!SameWord(t[0].text, rule.command)) continue;
    if (rule.object == nullptr) return &rule;
    if (t.size() > 1 && t[1].kind == TokenKind::Word && SameWord(t[1].text, rule.object)) return &rule;
  }
  return nullptr;
}

}  // namespace

bool OrderAccepted(const std::vector<Token>& decoded) {
  const OrderRule* rule = RuleFor(decoded);
  if (rule == nullptr) return true;
  Walk walk(decoded);
  size_t k = rule->object == nullptr ? 1 : 2;
  bool onlyLeading = true;  // nothing but the clauses that may precede the operand so far
  while (k < walk.size()) {
    if (!walk.IsClauseWord(k) || InList(walk.at(k).text, rule->operands)) return onlyLeading;
    onlyLeading = onlyLeading && InList(walk.at(k).text, rule->leading);
    bool flag = InList(walk.at(k).text, rule->flags);
    ++k;
    // TO PRINTER, TO FILE f, TO MEMO m: the next clause word is this one's.
    if (!flag && k < walk.size() && !walk.IsClauseWord(k)) k = walk.SkipList(k);
  }
  return true;
}

}  // namespace match
