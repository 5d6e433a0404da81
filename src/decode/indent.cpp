#include "decode/indent.h"

namespace decode {
namespace {

// TEXT and ENDTEXT have these codes in both formats.
constexpr std::uint8_t kCommandText = 0x4D;
constexpr std::uint8_t kCommandEndText = 0x1F;

enum Block : std::uint8_t { kIf = 1, kLoop, kCase, kCaseArm, kWith, kTry };

enum class LineKind {
  Other, OpensIf, OpensLoop, OpensCase, Else, Arm, EndIf, EndLoop, EndCase, OpensWith, EndWith, OpensTry, TryArm, EndTry
};

// The statement's first word (and the second after DO) decides, on its first
// four letters as the language reads keywords, so that a source line kept
// as text (IF &cond) counts as well.
bool Is(std::string_view word, std::string_view keyword) {
  std::size_t least = keyword.size() < 4 ? keyword.size() : 4;
  if (word.size() < least || word.size() > keyword.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != keyword[i]) return false;
  }
  return true;
}

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view NextWord(std::string_view& rest) {
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  std::size_t end = 0;
  while (end < rest.size() && IsWordChar(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

LineKind KindOf(std::string_view line, bool laterBlocks) {
  std::string_view rest = line;
  std::string_view word = NextWord(rest);
  if (laterBlocks) {
    if (Is(word, "WITH")) return LineKind::OpensWith;
    if (Is(word, "ENDWITH")) return LineKind::EndWith;
    if (word.size() == 3 && Is(word, "TRY")) return LineKind::OpensTry;
    if (Is(word, "CATCH") || Is(word, "FINALLY")) return LineKind::TryArm;
    if (Is(word, "ENDTRY")) return LineKind::EndTry;
  }
  if (Is(word, "IF")) return LineKind::OpensIf;
  if (Is(word, "ELSE")) return LineKind::Else;
  if (Is(word, "ENDIF")) return LineKind::EndIf;
  if (Is(word, "SCAN") || Is(word, "FOR")) return LineKind::OpensLoop;
  if (Is(word, "ENDDO") || Is(word, "ENDSCAN") || Is(word, "ENDFOR") || Is(word, "NEXT")) return LineKind::EndLoop;
  if (Is(word, "CASE") || Is(word, "OTHERWISE")) return LineKind::Arm;
  if (Is(word, "ENDCASE")) return LineKind::EndCase;
  if (Is(word, "DO")) {
    std::string_view second = NextWord(rest);
    if (Is(second, "WHILE")) return LineKind::OpensLoop;
    if (Is(second, "CASE")) return LineKind::OpensCase;
  }
  return LineKind::Other;
}

int Level(const IndentState& state) { return state.depth; }

std::uint8_t Top(const IndentState& state) { return state.depth > 0 ? state.blocks[state.depth - 1u] : 0; }

void Push(IndentState& state, std::uint8_t block) {
  if (state.depth < IndentState::kMaxDepth) {
    state.blocks[state.depth++] = block;
  } else if (state.beyond < UINT16_MAX) {
    ++state.beyond;
  }
}

void Pop(IndentState& state) {
  if (state.beyond > 0) {
    --state.beyond;
  } else if (state.depth > 0) {
    --state.depth;
  }
}

// Closes the innermost block of this kind and every block opened inside it
// that was never closed; a closing word with no such block changes nothing.
void Close(IndentState& state, std::uint8_t block) {
  if (state.beyond > 0) {
    --state.beyond;
    return;
  }
  for (std::size_t at = state.depth; at > 0; --at) {
    if (state.blocks[at - 1] == block) {
      state.depth = static_cast<std::uint8_t>(at - 1);
      return;
    }
  }
}

}  // namespace

void StartIndentBlock(IndentState& state, bool laterBlocks) {
  state.depth = 0;
  state.beyond = 0;
  state.inText = false;
  state.laterBlocks = laterBlocks;
}

int IndentLevel(IndentState& state, std::uint8_t command, std::string_view line) {
  if (state.inText) {
    if (command != kCommandEndText) return 0;
    state.inText = false;
    return Level(state);
  }
  if (command == kCommandText) {
    state.inText = true;
    return Level(state);
  }
  int level = Level(state);
  switch (KindOf(line, state.laterBlocks)) {
    case LineKind::OpensIf:
      Push(state, kIf);
      break;
    case LineKind::OpensLoop:
      Push(state, kLoop);
      break;
    case LineKind::OpensCase:
      Push(state, kCase);
      break;
    case LineKind::Else:
      if (Top(state) == kIf && state.beyond == 0) --level;
      break;
    case LineKind::Arm:
      if (state.beyond > 0) break;
      if (Top(state) == kCaseArm) Pop(state);
      level = Level(state);
      if (Top(state) == kCase) Push(state, kCaseArm);
      break;
    case LineKind::EndIf:
      Close(state, kIf);
      level = Level(state);
      break;
    case LineKind::EndLoop:
      Close(state, kLoop);
      level = Level(state);
      break;
    case LineKind::EndCase:
      Close(state, kCase);
      level = Level(state);
      break;
    case LineKind::OpensWith:
      Push(state, kWith);
      break;
    case LineKind::EndWith:
      Close(state, kWith);
      level = Level(state);
      break;
    case LineKind::OpensTry:
      Push(state, kTry);
      break;
    case LineKind::TryArm:
      if (Top(state) == kTry && state.beyond == 0) --level;
      break;
    case LineKind::EndTry:
      Close(state, kTry);
      level = Level(state);
      break;
    case LineKind::Other:
      break;
  }
  return level;
}

}  // namespace decode
