#include "platform/console.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/presenter.h"
#include "platform/run_end.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

ConsoleState state;
thread_local std::string* recorder = nullptr;

// One recorded call: its letter, the length of its text, the text.
void Record(char call, std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  recorder->push_back(call);
  recorder->append(reinterpret_cast<const char*>(&length), sizeof length);
  recorder->append(text);
}

// PC colours are BGR, ANSI colours RGB: red and blue swap.
int AnsiColour(int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

void Emit(std::string_view bytes) {
  if (state.capture != nullptr) {
    state.capture->append(bytes);
    return;
  }
  state.pending.append(bytes);
  if (state.pending.size() >= 16384) ConsoleFlush();
}

void EmitAttributeIfNeeded() {
  if (!state.escapes || state.capture != nullptr || state.emittedValid) return;
  state.emittedValid = true;
  if (state.attributeIsDefault) {
    Emit("\x1b[0m");
    return;
  }
  int fg = state.attribute & 0x0F;
  int bg = (state.attribute >> 4) & 0x07;
  std::string seq = "\x1b[0;";
  seq += std::to_string((fg & 8) ? 90 + AnsiColour(fg & 7) : 30 + AnsiColour(fg));
  if (state.backgroundIsDefault && (state.attribute & 0x80) == 0) {
    seq += ";49";
  } else {
    seq += ";" + std::to_string((state.attribute & 0x80) ? 100 + AnsiColour(bg) : 40 + AnsiColour(bg));
  }
  seq += "m";
  Emit(seq);
}

void SetAttribute(std::uint8_t attribute) {
  if (state.attributeIsDefault || attribute != state.attribute) state.emittedValid = false;
  state.attribute = attribute;
  state.attributeIsDefault = false;
}

std::uint8_t CellAttribute() { return state.attributeIsDefault ? 0x07 : state.attribute; }

void ScrollWindowUp() {
  std::uint8_t* page = const_cast<std::uint8_t*>(ShownPage());
  auto cell = [&](int column, int row) {
    return page + static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1)) * 2;
  };
  if (state.windowRight < state.windowLeft) return;
  // Every console line scrolls the mirror: move each row's cells at once,
  // and a window as wide as the screen in one move.
  auto rowBytes = static_cast<std::size_t>(state.windowRight - state.windowLeft + 1) * 2;
  if (state.windowLeft == 1 && state.windowRight == kScreenColumns) {
    std::memmove(cell(1, state.windowTop), cell(1, state.windowTop + 1),
                 rowBytes * static_cast<std::size_t>(state.windowBottom - state.windowTop));
  } else {
    for (int row = state.windowTop; row < state.windowBottom; ++row) {
      std::memmove(cell(state.windowLeft, row), cell(state.windowLeft, row + 1), rowBytes);
    }
  }
  // The new bottom row: blank cells in the attribute, four cells a word.
  std::uint8_t blank[8];
  for (std::size_t i = 0; i < sizeof blank; i += 2) {
    blank[i] = ' ';
    blank[i + 1] = CellAttribute();
  }
  std::uint8_t* to = cell(state.windowLeft, state.windowBottom);
  std::size_t i = 0;
  for (; i + sizeof blank <= rowBytes; i += sizeof blank) std::memcpy(to + i, blank, sizeof blank);
  std::memcpy(to + i, blank, rowBytes - i);
}

void NextLine(int& row) {
  if (row < state.windowBottom) ++row;
  else ScrollWindowUp();
}

// The characters that move the cursor instead of filling a cell.
bool IsCursorControl(char c) { return c == '\a' || c == '\r' || c == '\n' || c == '\b'; }

// Puts the text into the video memory at the cursor, inside the text window.
void PutIntoVideoMemory(std::string_view text) {
  int column = CursorColumn();
  int row = CursorRow();
  if (column < state.windowLeft || column > state.windowRight) column = state.windowLeft;
  if (row < state.windowTop || row > state.windowBottom) row = state.windowBottom;
  std::uint8_t* page = const_cast<std::uint8_t*>(ShownPage());
  std::uint8_t attribute = CellAttribute();
  for (std::size_t at = 0; at < text.size(); ++at) {
    char c = text[at];
    if (!IsCursorControl(c)) {
      // A run of ordinary characters up to the window's right edge: its
      // cells in one loop.
      std::size_t end = at + 1;
      std::size_t room = static_cast<std::size_t>(state.windowRight - column + 1);
      std::size_t last = text.size() - at < room ? text.size() : at + room;
      while (end < last && !IsCursorControl(text[end])) ++end;
      std::uint8_t* cell = page + static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1)) * 2;
      for (std::size_t k = at; k < end; ++k, cell += 2) {
        cell[0] = static_cast<std::uint8_t>(text[k]);
        cell[1] = attribute;
      }
      column += static_cast<int>(end - at);
      at = end - 1;
      if (column > state.windowRight) {
        column = state.windowLeft;
        NextLine(row);
      }
      continue;
    }
    switch (c) {
      case '\a':
        if (FullScreenActive()) RingBell();
        break;
      case '\r':
        column = state.windowLeft;
        break;
      case '\n':
        column = state.windowLeft;
        NextLine(row);
        break;
      case '\b':
        if (column > state.windowLeft) --column;
        break;
      default:
        break;
    }
  }
  SetCursorPosition(column, row);
}

// Where the console's next character lands on the 80-column mirror of the
// terminal line.
int MirrorColumn() { return (state.column - 1) % kScreenColumns + 1; }

// Before the console writes its own line again, the toolkit's pending cells
// are shown and the terminal cursor follows a cursor the toolkit moved.
void SyncLineCursor() {
  if (state.capture == nullptr && state.escapes) {
    PresentScreen();
    int moved = CursorColumn() - MirrorColumn();
    state.column += moved;
    if (state.column < 1) state.column = 1;
    return;
  }
  // Piped output cannot move back: a cursor moved right is reached with
  // spaces, one moved left is ignored.
  int target = CursorColumn();
  int mirror = MirrorColumn();
  if (target > mirror) {
    std::string pad(static_cast<std::size_t>(target - mirror), ' ');
    state.column += target - mirror;
    Emit(pad);
  } else if (target < mirror) {
    SetCursorPosition(mirror, CursorRow());
  }
}

// Colours and cursor moves only on a terminal that takes them, and not
// when the user asks for no colour (NO_COLOR set to any non-empty value).
void DetectTerminal(int fd) {
  state.fd = fd;
  const char* term = std::getenv("TERM");
  const char* noColour = std::getenv("NO_COLOR");
  bool terminal = isatty(state.fd) != 0;
  state.escapes = terminal && term != nullptr && std::strcmp(term, "dumb") != 0 &&
                  (noColour == nullptr || *noColour == '\0');
  std::setlocale(LC_CTYPE, "");
  const char* codeset = std::setlocale(LC_CTYPE, nullptr);
  const char* lang = std::getenv("LC_ALL");
  if (lang == nullptr || *lang == '\0') lang = std::getenv("LC_CTYPE");
  if (lang == nullptr || *lang == '\0') lang = std::getenv("LANG");
  auto mentionsUtf8 = [](const char* s) {
    return s != nullptr && (std::strstr(s, "UTF-8") != nullptr || std::strstr(s, "utf8") != nullptr ||
                            std::strstr(s, "utf-8") != nullptr || std::strstr(s, "UTF8") != nullptr);
  };
  state.utf8 = terminal && (mentionsUtf8(codeset) || mentionsUtf8(lang));
  PresenterAcceptAll();
}

}  // namespace

ConsoleState& Console() { return state; }

void ConsoleInit() { DetectTerminal(1); }

void ConsoleUseStandardError() {
  ConsoleFlush();
  DetectTerminal(2);
}

void ConsoleCapture(std::string* sink) {
  state.capture = sink;
  PresenterAcceptAll();
  state.column = 1;
  SetCursorPosition(1, CursorRow());
  state.failed = false;
}

void ConsoleRecordOnThisThread(std::string* record) { recorder = record; }

void ConsoleReplay(std::string_view record) {
  while (record.size() >= 1 + sizeof(std::uint32_t)) {
    char call = record[0];
    std::uint32_t length = 0;
    std::memcpy(&length, record.data() + 1, sizeof length);
    record.remove_prefix(1 + sizeof length);
    std::string_view text = record.substr(0, length);
    record.remove_prefix(text.size());
    if (call == 'W') {
      ConsoleWrite(text);
    } else if (call == 'T') {
      ConsoleWriteText(text);
    } else if (call == 'G') {
      int column = 0;
      if (text.size() == sizeof column) std::memcpy(&column, text.data(), sizeof column);
      ConsoleGotoColumn(column);
    } else if (call == 'F') {
      ConsoleFlush();
    }
  }
}

namespace {

// The console's own texts are code page 437; decoded text is in its own page.
// unicode: the upper half is sent as UTF-8 through the page.
void WriteThrough(std::string_view text, char call, const CodePage& page, bool unicode) {
  if (text.empty()) return;
  if (recorder != nullptr) {
    Record(call, text);
    return;
  }
  if (FullScreenActive()) {
    PutIntoVideoMemory(text);
    return;
  }
  SyncLineCursor();
  PutIntoVideoMemory(text);
  // Only a terminal's line is compared with what was shown; piped or
  // captured output never presents the mirror, so it is not copied for every
  // write (a capture or a new start accepts it whole).
  if (state.escapes && state.capture == nullptr) PresenterAcceptAll();
  EmitAttributeIfNeeded();
  if (unicode) {
    std::string converted;
    converted.reserve(text.size());
    AppendAsUtf8(converted, text, page);
    Emit(converted);
  } else {
    Emit(text);
  }
  for (char c : text) {
    if (c == '\n' || c == '\r') state.column = 1;
    else if (c != '\a') ++state.column;
  }
  if (state.capture == nullptr && state.escapes && text.back() == '\n') ConsoleFlush();
}

}  // namespace

void ConsoleWrite(std::string_view text) { WriteThrough(text, 'W', Cp437(), state.utf8 && state.capture == nullptr); }

void ConsoleWriteText(std::string_view text) {
  WriteThrough(text, 'T', TextCodePage(), (state.utf8 && state.capture == nullptr) || state.textUtf8);
}

void ConsoleWriteChar(char c) { ConsoleWrite(std::string_view(&c, 1)); }

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleWrite("\n");
}

void ConsoleFlush() {
  if (recorder != nullptr) {
    Record('F', {});
    return;
  }
  if (state.capture != nullptr) return;
  std::string_view rest = state.pending;
  while (!rest.empty() && !state.failed) {
    ssize_t written = ::write(state.fd, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      state.failed = true;
      state.pending.clear();
      if (errno == EPIPE) EndAtClosedPipe();
      RunError(101);
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  state.pending.clear();
}

void ConsoleHighIntensity() { SetAttribute(static_cast<std::uint8_t>(state.attribute | 0x08)); }
void ConsoleLowIntensity() { SetAttribute(static_cast<std::uint8_t>(state.attribute & ~0x08)); }

void ConsoleTextColour(std::uint8_t colour) {
  SetAttribute(static_cast<std::uint8_t>((state.attribute & 0x70) | (colour & 0x8F)));
}

void ConsoleTextBackground(std::uint8_t colour) {
  state.backgroundIsDefault = false;
  SetAttribute(static_cast<std::uint8_t>((state.attribute & 0x8F) | ((colour & 0x07) << 4)));
}

std::uint8_t ConsoleAttribute() { return state.attribute; }

void ConsoleSetAttribute(std::uint8_t attribute) { SetAttribute(attribute); }

void ConsoleRestoreDefault() {
  state.attribute = 0x07;
  state.attributeIsDefault = true;
  state.backgroundIsDefault = true;
  state.emittedValid = false;
}

void ConsoleClearToEndOfLine() {
  const bool full = FullScreenActive();
  if (!full) SyncLineCursor();
  // The cells from the cursor to the window's right edge, in the attribute.
  std::uint8_t* page = const_cast<std::uint8_t*>(ShownPage());
  const int row = CursorRow();
  for (int column = CursorColumn(); column <= state.windowRight; ++column) {
    std::uint8_t* cell = page + static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1)) * 2;
    cell[0] = ' ';
    cell[1] = CellAttribute();
  }
  if (full) return;
  PresenterAcceptAll();
  if (!state.escapes || state.capture != nullptr) return;
  EmitAttributeIfNeeded();
  Emit("\x1b[K");
}

void ConsoleGotoColumn(int column) {
  if (recorder != nullptr) {
    Record('G', std::string_view(reinterpret_cast<const char*>(&column), sizeof column));
    return;
  }
  if (FullScreenActive()) {
    ConsoleGotoXY(column, ConsoleWhereY());
    return;
  }
  SyncLineCursor();
  if (state.escapes && state.capture == nullptr) {
    Emit("\x1b[" + std::to_string(column) + "G");
    state.column = column;
    SetCursorPosition(MirrorColumn(), CursorRow());
    PresenterAcceptAll();
    return;
  }
  if (state.column < column) ConsoleWrite(std::string(static_cast<std::size_t>(column - state.column), ' '));
}

int ConsoleColumn() { return state.column; }

void ConsoleSetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  state.windowLeft = left;
  state.windowTop = top;
  state.windowRight = right;
  state.windowBottom = bottom;
  SetCursorPosition(left, top);
}

void ConsoleGotoXY(int x, int y) {
  int column = state.windowLeft + x - 1;
  int row = state.windowTop + y - 1;
  if (x < 1 || y < 1 || column > state.windowRight || row > state.windowBottom) return;
  SetCursorPosition(column, row);
}

int ConsoleWhereX() { return CursorColumn() - state.windowLeft + 1; }
int ConsoleWhereY() { return CursorRow() - state.windowTop + 1; }

}  // namespace platform
