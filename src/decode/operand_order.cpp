#include "decode/operand_order.h"

#include <string_view>

namespace decode {
namespace {

// What the language lets stand between a command and its own operand, per
// command (and for ACTIVATE WINDOW and the like, per object: the first
// clause's word). Word lists are separated by single spaces.
struct OperandRule {
  std::uint8_t command;
  std::string_view object;    // the head's second word, or empty
  std::string_view flags;     // clause words that take no operand
  std::string_view operands;  // clause words that are the operand itself (TOP, ALL)
  // Clause words that may stand before the operand, a clause with its own
  // operand: compiled sources write WAIT WINDOW NOWAIT "x", USE IN 0 f and
  // SUM ALL x TO y.
  std::string_view leading;
};

constexpr std::string_view kWindowFlags = "SAME NOSHOW TOP BOTTOM REFRESH SAVE";
constexpr std::string_view kMenuFlags = "NOWAIT REST SAVE";
constexpr std::string_view kScopeFlags = "ALL REST NOOPTIMIZE";

constexpr OperandRule kOperandRules[] = {
    {0x08, "", kScopeFlags, "", ""},                                           // AVERAGE
    {0x17, "", "ALL REST OFF NOCONSOLE NOOPTIMIZE PRINTER STATUS STRUCTURE MEMO", "", ""},  // DISPLAY
    {0x23, "", "", "TOP BOTTOM", ""},                                          // GOTO
    {0x2B, "", "ALL REST OFF NOCONSOLE NOOPTIMIZE PRINTER STATUS STRUCTURE MEMO", "", ""},  // LIST
    {0x40, "WINDOW", "", "ALL", ""},                                           // RESTORE WINDOW
    {0x44, "WINDOW", "", "ALL", ""},                                           // SAVE WINDOW
    {0x48, "", "", "", ""},                                                    // SKIP
    {0x4B, "", kScopeFlags, "", "ALL"},                                        // SUM
    {0x51, "", "EXCLUSIVE SHARED NOUPDATE AGAIN DESCENDING", "", "IN"},        // USE
    {0x52, "", "WINDOW NOWAIT CLEAR NOCLEAR", "", "WINDOW NOWAIT"},            // WAIT
    {0x74, "WINDOW", kWindowFlags, "ALL", ""},                                 // ACTIVATE
    {0x74, "POPUP", kMenuFlags, "", ""},
    {0x74, "MENU", kMenuFlags, "", ""},
    {0x75, "WINDOW", "", "ALL", ""},                                           // DEACTIVATE
    {0x75, "POPUP", "", "ALL", ""},
    {0x75, "MENU", "", "ALL", ""},
    {0x7D, "", kScopeFlags, "AVG CNT MAX MIN NPV STD SUM VAR", ""},            // CALCULATE
    {0x80, "WINDOW", kWindowFlags, "ALL", ""},                                 // SHOW
    {0x80, "POPUP", kMenuFlags, "ALL", ""},
    {0x80, "MENU", kMenuFlags, "ALL", ""},
    {0x87, "WINDOW", kWindowFlags, "ALL", ""},                                 // HIDE
    {0x87, "POPUP", kMenuFlags, "ALL", ""},
    {0x87, "MENU", kMenuFlags, "ALL", ""},
};

// The commands that have a rule, looked up once per line.
constexpr std::array<bool, 256> kRuledCommands = [] {
  std::array<bool, 256> set{};
  for (const OperandRule& rule : kOperandRules) set[rule.command] = true;
  return set;
}();

constexpr std::uint8_t kTokenComma = 0x07;

bool IsOperandToken(std::uint8_t token) {
  switch (token) {
    case 0xE7:  // fixed point
    case 0xE9:  // long number
    case 0xEC:  // built-in menu name
    case 0xED:  // system variable
    case 0xF4:  // alias, before its name
    case 0xF5:  // work area, before its name
    case 0xF6:  // array name
    case 0xF7:  // name
    case 0xF8:
    case 0xF9:
    case 0xFA:  // numbers
    case 0xFB:  // string
    case 0xFC:  // expression
      return true;
    default:
      return false;
  }
}

bool HasWord(std::string_view list, std::string_view word) {
  if (word.empty()) return false;
  while (!list.empty()) {
    std::size_t space = list.find(' ');
    if (list.substr(0, space) == word) return true;
    if (space == std::string_view::npos) break;
    list.remove_prefix(space + 1);
  }
  return false;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

enum class PieceKind : std::uint8_t { Operand, Comma, Clause, Flag, Part };

struct LineView {
  std::string_view line;
  const LinePieces& pieces;

  std::size_t Start(std::size_t i) const {
    return i < pieces.count ? pieces.pieces[i].textStart : line.size();
  }
  std::string_view Word(std::size_t i) const {
    std::size_t start = Start(i);
    std::size_t end = Start(i + 1);
    if (start > line.size() || end < start) return {};
    return Trimmed(line.substr(start, end - start));
  }
};

const OperandRule* RuleFor(const DecodeContext& context, const LineView& view) {
  for (const OperandRule& rule : kOperandRules) {
    if (rule.command != context.lineCommand) continue;
    if (rule.object.empty() || (view.pieces.count > 0 && view.Word(0) == rule.object)) return &rule;
  }
  return nullptr;
}

}  // namespace

bool MayReorder(const DecodeContext& context) {
  return context.rules.operandsAfterClauses && kRuledCommands[context.lineCommand];
}

void NotePiece(LinePieces& pieces, const DecodeContext& context, std::uint8_t token) {
  if (pieces.count == LinePieces::capacity) {
    pieces.overflowed = true;
    return;
  }
  LinePiece& piece = pieces.pieces[pieces.count++];
  piece.token = token;
  piece.inSubscript = context.openSubscript;
  piece.textStart = static_cast<std::uint16_t>(context.lineText.Length());
}

void PutOperandFirst(DecodeContext& context, const LinePieces& pieces) {
  // A moved COLOR clause has cut the text the pieces point into.
  if (pieces.overflowed || context.colourClauseStart != 0 || !context.movedClause.Empty()) return;
  LineView view{context.lineText.View(), pieces};
  const OperandRule* rule = RuleFor(context, view);
  if (rule == nullptr) return;

  // Each piece's part in the statement. A bracket word (CALCULATE's SUM( x))
  // and what it encloses, a subscript, and the name after an alias or work
  // area belong to the piece before them.
  std::array<PieceKind, LinePieces::capacity> kinds;
  int depth = 0;
  for (std::size_t i = 0; i < pieces.count; ++i) {
    const LinePiece& piece = pieces.pieces[i];
    std::string_view word = view.Word(i);
    bool afterPrefix = i > 0 && (pieces.pieces[i - 1].token == 0xF4 || pieces.pieces[i - 1].token == 0xF5) &&
                       !pieces.pieces[i - 1].inSubscript;
    PieceKind kind;
    if (piece.inSubscript || afterPrefix || depth > 0) {
      kind = PieceKind::Part;
    } else if (IsOperandToken(piece.token)) {
      kind = PieceKind::Operand;
    } else if (piece.token == kTokenComma) {
      kind = PieceKind::Comma;
    } else if (word == "(" || word.empty()) {
      kind = PieceKind::Part;
    } else if (HasWord(rule->operands, word)) {
      kind = PieceKind::Operand;
    } else if (HasWord(rule->flags, word)) {
      kind = PieceKind::Flag;
    } else {
      kind = PieceKind::Clause;
    }
    if (!piece.inSubscript && word == "(") ++depth;
    if (!piece.inSubscript && word == ")" && depth > 0) {
      --depth;
      kind = PieceKind::Part;
    }
    kinds[i] = kind;
  }

  // The head: the command word, its object, and the clauses that may
  // precede the operand.
  std::size_t first = rule->object.empty() ? 0 : 1;
  while (first < pieces.count && (kinds[first] == PieceKind::Flag || kinds[first] == PieceKind::Clause) &&
         HasWord(rule->leading, view.Word(first))) {
    if (kinds[first++] == PieceKind::Flag) continue;
    while (first < pieces.count && kinds[first] == PieceKind::Part) ++first;
    if (first < pieces.count && kinds[first] == PieceKind::Operand) ++first;
    while (first < pieces.count && kinds[first] == PieceKind::Part) ++first;
  }
  if (first >= pieces.count || kinds[first] == PieceKind::Operand) return;

  // The operand stands where no clause waits for one: after a flag, or after
  // a clause's operand with no comma between.
  bool clauseWaits = false;
  std::size_t operand = pieces.count;
  for (std::size_t i = first; i < pieces.count && operand == pieces.count; ++i) {
    switch (kinds[i]) {
      case PieceKind::Clause:
      case PieceKind::Comma:
        clauseWaits = true;
        break;
      case PieceKind::Flag:
        clauseWaits = false;
        break;
      case PieceKind::Operand:
        if (clauseWaits) {
          clauseWaits = false;
        } else {
          operand = i;
        }
        break;
      case PieceKind::Part:
        break;
    }
  }
  if (operand == pieces.count) return;
  std::size_t after = operand + 1;
  while (after < pieces.count && kinds[after] != PieceKind::Clause && kinds[after] != PieceKind::Flag) ++after;

  std::string_view line = view.line;
  std::size_t headEnd = view.Start(first);
  std::size_t operandStart = view.Start(operand);
  std::size_t operandEnd = view.Start(after);
  if (headEnd > operandStart || operandStart > operandEnd || operandEnd > line.size()) return;
  std::string_view moved = line.substr(operandStart, operandEnd - operandStart);
  std::string_view between = line.substr(headEnd, operandStart - headEnd);

  text::LongText result(line.substr(0, headEnd));
  if (!moved.empty() && moved.front() != ' ') result.Append(' ');
  result.Append(moved);
  if (!between.empty() && between.front() != ' ') result.Append(' ');
  result.Append(between);
  result.Append(line.substr(operandEnd));
  context.lineText = result;
}

}  // namespace decode
