// The PC text screen as the toolkit sees it: video memory of character and
// attribute cells, the display adapter's BIOS answers, the hardware cursor and
// its shape, and the presenter that brings the real terminal up to date.
//
// The toolkit writes only into the video memory. The presenter sends the cells
// that changed since the last time, and only when the program waits for a key
// (ReadHostKey calls PresentScreen) or leaves the screen. In line mode (the
// ordinary console) only the cursor's row is the terminal's current line, so
// only that row is presented; in full-screen mode the whole 80 x 25 screen is
// shown on the terminal's alternate screen.
#pragma once

#include <array>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr std::size_t kScreenBytes = 4000;   // 2,000 cells of two bytes
inline constexpr std::size_t kPageBytes = 4096;     // one display page
inline constexpr int kDisplayPages = 4;             // pages the cell address reaches

// What the BIOS reports about the display. The host is a colour text mode (3)
// with an active EGA or later display; tests may select the monochrome mode 7.
struct VideoAdapter {
  int mode = 3;
  std::uint8_t activePage = 0;
  bool egaPresent = true;
  std::uint8_t egaFlags = 0;        // BIOS data byte 0040:0087; bit 3 set: EGA not active
  std::uint8_t fontRowsMinusOne = 24;
  std::uint16_t crtBasePort = 0x3D4;  // BIOS data word 0040:0063
};

VideoAdapter& Adapter();
// Selects a BIOS video mode as the adapter would report it (3 colour, 7
// monochrome); the CRT port follows the mode.
void SetAdapterMode(int mode);

// The video memory: kDisplayPages pages of kPageBytes bytes; page p's cell
// (column, row) is at p * 4096 + (row - 1) * 160 + (column - 1) * 2.
std::uint8_t* VideoMemory();
std::size_t VideoMemorySize();
// The cells of the page the terminal shows.
const std::uint8_t* ShownPage();

// Reading the screen back (tests and the presenter): cells of the active page.
std::uint8_t ScreenChar(int column, int row);
std::uint8_t ScreenAttribute(int column, int row);
// The characters of `count` cells from (column, row), as bytes.
std::string ScreenText(int column, int row, int count);
// Blank cells in attribute 0x07 on every page; cursor to (1, 25).
void ClearVideoMemory();

// Hardware cursor: 16-bit shape (start line high, end line low; bit 13 set
// hides it) and position (1-based, absolute).
void SetCursorShapeRegister(std::uint16_t shape);
std::uint16_t CursorShapeRegister();
void SetCursorPosition(int column, int row);
int CursorColumn();
int CursorRow();

// The bell: one BEL to the terminal (the toolkit's two-tone beep included).
void RingBell();
// Tests: how many times the bell has rung.
int BellCount();

// A rectangle of the screen (absolute cells) that shows decoded program
// text, such as the file picker's names: its upper-half bytes are shown
// through the text code page instead of code page 437, for the object's
// lifetime. One at a time; a new one replaces the last.
struct TextArea {
  TextArea(int left, int top, int right, int bottom);
  ~TextArea();
  TextArea(const TextArea&) = delete;
  TextArea& operator=(const TextArea&) = delete;
};

// The characters the text area shows for the upper-half bytes of its cells
// in place of the text code page's, for texts no code page holds (host file
// names in UTF-8). kSecondColumn marks the cell that the character before it,
// two columns wide, also covers: nothing is sent for it.
inline constexpr char32_t kSecondColumn = 0x110000;
struct CellCharacters {
  std::array<char32_t, 128> high{};
};
// Null: the text code page again. The terminal is sent every cell at the
// next present, as the cells' meaning changed.
void SetTextAreaCharacters(const CellCharacters* characters);
// Whether the screen's terminal shows characters beyond the program's code
// pages (it takes UTF-8).
bool TerminalShowsUnicode();

// Brings the terminal up to date with the video memory and the cursor.
void PresentScreen();
// The next PresentScreen sends every cell again (resize, continue after stop).
void InvalidateShownScreen();

// Full-screen mode: the whole screen on the terminal's alternate screen,
// talking to the controlling terminal. Checked first by CheckFullScreen.
enum class FullScreenProblem { None, NoTerminal, TooSmall };
FullScreenProblem CheckFullScreen();
// The message that names a problem (for the caller's exit).
std::string FullScreenProblemText(FullScreenProblem problem);
bool FullScreenActive();
// The file descriptor of the terminal in full-screen mode, else -1.
int FullScreenFd();

// Enters full-screen mode for its lifetime; leaving restores the user's
// screen, the cursor and the terminal's mode. `active` is false when the
// terminal could not be taken (see CheckFullScreen); nothing is changed then.
struct FullScreen {
  bool active = false;
  FullScreen();
  ~FullScreen();
  FullScreen(const FullScreen&) = delete;
  FullScreen& operator=(const FullScreen&) = delete;
};

// Tests: full-screen mode without a terminal; the output goes into `sink`.
void SetFullScreenForTests(bool on, std::string* sink);

// Gives the terminal back in its normal state at once (used on the way out
// when the usual unwinding cannot run, and before a stop).
void RestoreTerminalNow();

}  // namespace platform
