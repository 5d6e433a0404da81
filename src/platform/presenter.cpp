#include "platform/presenter.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <clocale>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

// What the terminal shows at start: taken as blank, like the video memory,
// so that the first present on the console's line sends nothing.
std::array<std::uint8_t, kScreenBytes> BlankCells() {
  std::array<std::uint8_t, kScreenBytes> cells{};
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 0x07;
  }
  return cells;
}

struct PresenterState {
  std::array<std::uint8_t, kScreenBytes> shown = BlankCells();
  bool shownValid = false;          // false: the next present sends every cell
  bool shownCursorVisible = true;
  int shownCursorColumn = 0, shownCursorRow = 0;
  // Full-screen mode.
  bool full = false;
  int fd = -1;
  std::string* sink = nullptr;      // tests: full-screen output goes here
  std::string out;                  // full-screen output of one present
  termios fullSaved{};
  bool fullSavedValid = false;
  bool fullUtf8 = false;            // the controlling terminal's locale is UTF-8
  // A line-mode key wait.
  termios lineSaved{};
  bool lineRaw = false;
  int lineFd = 0;
  int handlersInstalled = 0;
  int lineCursorColumn = 1, lineCursorRow = kScreenRows;   // the console's line before full screen
  std::terminate_handler previousTerminate = nullptr;
  // The cells that show decoded text; none while left > right.
  int textLeft = 1, textTop = 1, textRight = 0, textBottom = 0;
  const CellCharacters* textCharacters = nullptr;   // set: the area's own characters
};

PresenterState p;
volatile std::sig_atomic_t stopPending = 0;
volatile std::sig_atomic_t resizePending = 0;

extern "C" void OnStopSignal(int) { stopPending = 1; }
extern "C" void OnResizeSignal(int) { resizePending = 1; }

// PC colours are BGR, ANSI colours RGB: red and blue swap.
int AnsiColour(int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

std::string AttributeSequence(std::uint8_t attribute) {
  int fg = attribute & 0x0F;
  int bg = (attribute >> 4) & 0x07;
  std::string seq = "\x1b[0;";
  seq += std::to_string((fg & 8) ? 90 + AnsiColour(fg & 7) : 30 + AnsiColour(fg));
  seq += ";";
  // Bit 7 shows as a bright background, not as blinking.
  seq += std::to_string((attribute & 0x80) ? 100 + AnsiColour(bg) : 40 + AnsiColour(bg));
  seq += "m";
  return seq;
}

// Terminals without UTF-8 get ASCII stand-ins for the line drawing and
// never a control character.
char AsciiStandIn(std::uint8_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  if (c == 0xC4 || c == 0xCD || c == 0xDC || c == 0xDF) return '-';
  if (c == 0xB3 || c == 0xBA || c == 0xDD || c == 0xDE) return '|';
  if (c >= 0xB4 && c <= 0xDA) return '+';
  if (c == 0 || c == 0xFF) return ' ';
  return '?';
}

bool InTextArea(int column, int row) {
  return column >= p.textLeft && column <= p.textRight && row >= p.textTop && row <= p.textBottom;
}

// The character a cell of the text area shows from the area's own map; 0
// when the area has none or the cell is not one of its.
char32_t AreaCharacter(std::uint8_t c, int column, int row) {
  if (p.textCharacters == nullptr || c < 0x80 || !InTextArea(column, row)) return 0;
  return p.textCharacters->high[c - 0x80];
}

void AppendCharacter(std::string& out, std::uint8_t c, int column, int row) {
  const bool utf8 = p.full ? p.fullUtf8 : Console().utf8;
  const bool text = c >= 0x80 && InTextArea(column, row);
  if (char32_t own = AreaCharacter(c, column, row); own != 0) {
    if (own == kSecondColumn) return;
    if (utf8 || p.sink != nullptr) AppendUtf8(out, own);
    else out.push_back('?');
    return;
  }
  if (utf8 || p.sink != nullptr) {
    if (text) AppendAsUtf8(out, std::string_view(reinterpret_cast<const char*>(&c), 1), TextCodePage());
    else AppendUtf8(out, Cp437ToUnicode(c));
  } else {
    // Another page's letters have no line-drawing stand-ins.
    out.push_back(text && TextCodePage().number != 437 ? '?' : AsciiStandIn(c));
  }
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;   // the terminal went away; the picture is lost, nothing else
    done += static_cast<std::size_t>(n);
  }
}

void SendFull() {
  if (p.sink != nullptr) p.sink->append(p.out);
  else if (p.fd >= 0) WriteAll(p.fd, p.out);
  p.out.clear();
}

bool CursorVisible() {
  std::uint16_t shape = CursorShapeRegister();
  int start = (shape >> 8) & 0x1F;
  int end = shape & 0x1F;
  return (shape & 0x2000) == 0 && start <= end;
}

int TerminalColumns(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

void PresentFull() {
  std::string& out = p.out;
  const std::uint8_t* page = ShownPage();
  if (!p.shownValid) out += "\x1b[0m\x1b[H\x1b[2J";
  int termColumn = -1, termRow = -1;
  int lastAttribute = -1;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      std::size_t at = static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1)) * 2;
      if (p.shownValid && p.shown[at] == page[at] && p.shown[at + 1] == page[at + 1]) continue;
      const char32_t own = AreaCharacter(page[at], column, row);
      if (own == kSecondColumn) {
        // Covered by the wide character before it: nothing of its own.
        p.shown[at] = page[at];
        p.shown[at + 1] = page[at + 1];
        continue;
      }
      if (termRow != row || termColumn != column) {
        out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
      }
      if (lastAttribute != page[at + 1]) {
        out += AttributeSequence(page[at + 1]);
        lastAttribute = page[at + 1];
      }
      AppendCharacter(out, page[at], column, row);
      p.shown[at] = page[at];
      p.shown[at + 1] = page[at + 1];
      termRow = row;
      // A character two columns wide moves the terminal past its second cell.
      termColumn = column + (own != 0 && (p.fullUtf8 || p.sink != nullptr) ? CharacterColumns(own) : 1);
    }
  }
  if (lastAttribute >= 0) out += "\x1b[0m";
  bool visible = CursorVisible();
  if (!p.shownValid || visible != p.shownCursorVisible) out += visible ? "\x1b[?25h" : "\x1b[?25l";
  out += "\x1b[" + std::to_string(CursorRow()) + ";" + std::to_string(CursorColumn()) + "H";
  p.shownCursorVisible = visible;
  p.shownCursorColumn = CursorColumn();
  p.shownCursorRow = CursorRow();
  p.shownValid = true;
  SendFull();
}

// Line mode: the cursor's row is the terminal's current line. Cells of that
// row that changed are sent with column moves on the line itself.
void PresentLine() {
  ConsoleState& console = Console();
  if (!console.escapes || console.capture != nullptr) {
    PresenterAcceptAll();
    return;
  }
  const std::uint8_t* page = ShownPage();
  const int row = CursorRow();
  {
    const std::size_t at = static_cast<std::size_t>((row - 1) * kScreenColumns) * 2;
    const std::size_t bytes = static_cast<std::size_t>(kScreenColumns) * 2;
    if (std::memcmp(p.shown.data() + at, page + at, bytes) == 0 && CursorColumn() == p.shownCursorColumn) return;
  }
  // A console line longer than 80 characters wrapped in the mirror at 80 and
  // on the terminal at its own width: a cell's place on the terminal's row
  // comes from its column within the whole line.
  const int base = (console.column - 1) / kScreenColumns * kScreenColumns;
  const int width = TerminalColumns(console.fd);
  auto terminalColumn = [&](int column) {
    int whole = base + column;
    return width > 0 ? (whole - 1) % width + 1 : whole;
  };
  std::string out;
  int lastAttribute = -1;
  for (int column = 1; column <= kScreenColumns; ++column) {
    std::size_t at = static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1)) * 2;
    if (p.shown[at] == page[at] && p.shown[at + 1] == page[at + 1]) continue;
    out += "\x1b[" + std::to_string(terminalColumn(column)) + "G";
    if (lastAttribute != page[at + 1]) {
      // On the console's line, light grey on black is the terminal's own colours.
      out += page[at + 1] == 0x07 ? std::string("\x1b[0m") : AttributeSequence(page[at + 1]);
      lastAttribute = page[at + 1];
    }
    AppendCharacter(out, page[at], column, row);
  }
  if (lastAttribute >= 0) {
    if (lastAttribute != 0x07) out += "\x1b[0m";
    if (!console.attributeIsDefault) console.emittedValid = false;   // the console sends its colours again
  }
  // The cursor's shape is left to the terminal here: a hidden cursor is for
  // full-screen views, and the user's line must never lose its cursor.
  if (!out.empty() || CursorColumn() != p.shownCursorColumn) {
    out += "\x1b[" + std::to_string(terminalColumn(CursorColumn())) + "G";
  }
  if (out.empty()) return;
  console.pending += out;
  PresenterAcceptAll();
  ConsoleFlush();
}

void MakeRaw(termios& mode) {
  // Signals stay on: Ctrl-C is the user break, Ctrl-Z the stop.
  mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  mode.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IXON | ISTRIP));
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
}

void EnterFullTerminal() {
  termios raw = p.fullSaved;
  MakeRaw(raw);
  if (p.fullSavedValid) tcsetattr(p.fd, TCSANOW, &raw);
  WriteAll(p.fd, "\x1b[?1049h\x1b[H\x1b[2J");
  p.shownValid = false;
}

void LeaveFullTerminal() {
  WriteAll(p.fd, "\x1b[0m\x1b[?25h\x1b[?1049l");
  p.shownCursorVisible = true;
  if (p.fullSavedValid) tcsetattr(p.fd, TCSANOW, &p.fullSaved);
}

[[noreturn]] void OnTerminate() {
  RestoreTerminalNow();
  std::abort();
}

}  // namespace

void PresentScreen() {
  if (p.full) PresentFull();
  else PresentLine();
}

void InvalidateShownScreen() { p.shownValid = false; }

void PresenterAcceptAll() {
  std::memcpy(p.shown.data(), ShownPage(), kScreenBytes);
  p.shownCursorColumn = CursorColumn();
  p.shownCursorRow = CursorRow();
}

void PresenterBell() {
  if (p.full) {
    PresentFull();
    p.out = "\a";
    SendFull();
    return;
  }
  ConsoleState& console = Console();
  if (console.capture != nullptr) return;
  // Piped output keeps the plain text, so the bell goes only to a terminal.
  if (console.escapes) {
    console.pending += "\a";
    ConsoleFlush();
  }
}

FullScreenProblem CheckFullScreen() {
  if (p.full) return FullScreenProblem::None;
  const char* term = std::getenv("TERM");
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 || term == nullptr || std::strcmp(term, "dumb") == 0) {
    if (fd >= 0) ::close(fd);
    return FullScreenProblem::NoTerminal;
  }
  winsize size{};
  bool known = ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
  ::close(fd);
  if (known && (size.ws_col < kScreenColumns || size.ws_row < kScreenRows)) return FullScreenProblem::TooSmall;
  return FullScreenProblem::None;
}

std::string FullScreenProblemText(FullScreenProblem problem) {
  switch (problem) {
    case FullScreenProblem::NoTerminal:
      return "The menu needs a terminal: none is available.";
    case FullScreenProblem::TooSmall:
      return "The menu needs a terminal of at least 80 x 25 characters.";
    case FullScreenProblem::None:
      break;
  }
  return {};
}

bool FullScreenActive() { return p.full; }

void SetTextAreaCharacters(const CellCharacters* characters) {
  p.textCharacters = characters;
  p.shownValid = false;
}

bool TerminalShowsUnicode() { return p.full ? p.fullUtf8 || p.sink != nullptr : Console().utf8; }

// Under another page the cells change how they are shown: the next present
// sends them all again. Under 437 nothing changes.
TextArea::TextArea(int left, int top, int right, int bottom) {
  p.textLeft = left;
  p.textTop = top;
  p.textRight = right;
  p.textBottom = bottom;
  if (TextCodePage().number != 437) p.shownValid = false;
}

TextArea::~TextArea() {
  p.textRight = 0;
  p.textBottom = 0;
  if (p.textCharacters != nullptr) p.shownValid = false;
  p.textCharacters = nullptr;
  if (TextCodePage().number != 437) p.shownValid = false;
}
int FullScreenFd() { return p.full ? p.fd : -1; }

FullScreen::FullScreen() {
  if (p.full || CheckFullScreen() != FullScreenProblem::None) return;
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  ConsoleFlush();
  p.fd = fd;
  // Standard output may be redirected; the terminal's own locale decides.
  std::setlocale(LC_CTYPE, "");
  p.fullUtf8 = Console().utf8 || std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  p.lineCursorColumn = CursorColumn();
  p.lineCursorRow = CursorRow();
  p.fullSavedValid = tcgetattr(fd, &p.fullSaved) == 0;
  p.full = true;
  p.sink = nullptr;
  EnterFullTerminal();
  InstallTerminalHandlers();
  p.previousTerminate = std::set_terminate(OnTerminate);
  active = true;
}

FullScreen::~FullScreen() {
  if (!active || !p.full) return;
  PresentFull();
  LeaveFullTerminal();
  UninstallTerminalHandlers();
  std::set_terminate(p.previousTerminate);
  ::close(p.fd);
  p.fd = -1;
  p.full = false;
  // The console's line goes on where it was before the full screen.
  SetCursorPosition(p.lineCursorColumn, p.lineCursorRow);
  PresenterAcceptAll();
}

void SetFullScreenForTests(bool on, std::string* sink) {
  p.full = on;
  p.sink = on ? sink : nullptr;
  p.fd = -1;
  p.shownValid = false;
  if (!on) PresenterAcceptAll();
}

void RestoreTerminalNow() {
  if (p.full && p.fd >= 0) LeaveFullTerminal();
  if (p.lineRaw) tcsetattr(p.lineFd, TCSANOW, &p.lineSaved);
}

void InstallTerminalHandlers() {
  if (p.handlersInstalled++ > 0) return;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;   // no restart: a blocked key read returns so the event is seen
  action.sa_handler = OnStopSignal;
  sigaction(SIGTSTP, &action, nullptr);
  action.sa_handler = OnResizeSignal;
  sigaction(SIGWINCH, &action, nullptr);
}

void UninstallTerminalHandlers() {
  if (p.handlersInstalled == 0 || --p.handlersInstalled > 0) return;
  std::signal(SIGTSTP, SIG_DFL);
  std::signal(SIGWINCH, SIG_DFL);
  // A stop asked for in between is carried out now that the mode is normal.
  if (stopPending != 0) {
    stopPending = 0;
    std::raise(SIGTSTP);
  }
}

void HandleTerminalEvents() {
  if (resizePending != 0) {
    resizePending = 0;
    p.shownValid = false;
  }
  if (stopPending == 0) return;
  stopPending = 0;
  if (p.full && p.fd >= 0) LeaveFullTerminal();
  if (p.lineRaw) tcsetattr(p.lineFd, TCSANOW, &p.lineSaved);
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);   // stops here until the program is continued
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnStopSignal;
  sigaction(SIGTSTP, &action, nullptr);
  if (p.lineRaw) {
    termios raw = p.lineSaved;
    MakeRaw(raw);
    tcsetattr(p.lineFd, TCSANOW, &raw);
  }
  if (p.full && p.fd >= 0) {
    p.fullSavedValid = tcgetattr(p.fd, &p.fullSaved) == 0;
    EnterFullTerminal();
  }
  p.shownValid = false;
}

KeyWait::KeyWait() {
  if (p.full) {
    fd = p.fd >= 0 ? p.fd : 0;
    return;
  }
  fd = 0;
  if (isatty(fd) == 0 || tcgetattr(fd, &p.lineSaved) != 0) return;
  termios mode = p.lineSaved;
  MakeRaw(mode);
  p.lineFd = fd;
  InstallTerminalHandlers();
  raw = tcsetattr(fd, TCSANOW, &mode) == 0;
  p.lineRaw = raw;
  if (!raw) UninstallTerminalHandlers();
}

KeyWait::~KeyWait() {
  if (!raw) return;
  tcsetattr(fd, TCSANOW, &p.lineSaved);
  p.lineRaw = false;
  UninstallTerminalHandlers();
}

}  // namespace platform
