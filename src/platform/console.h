// The console: standard output, with the PC text attribute (colours and
// intensity) written as ANSI/VT escape sequences only when standard output is
// a terminal whose TERM is not "dumb". Piped output carries the plain text.
//
// Everything the console writes also lands in the video memory at the cursor,
// within the text window, as on the PC: the toolkit can then edit a field in
// place on the console's line. In full-screen mode the console writes only
// into the video memory, which the presenter shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct ConsoleState {
  int fd = 1;
  bool escapes = false;             // colours, cursor moves, clearing
  bool utf8 = false;                // show code page 437 bytes as Unicode
  bool textUtf8 = false;            // decoded text is shown as UTF-8 even off a UTF-8 terminal
  std::string pending;              // written at the next flush
  std::string* capture = nullptr;   // tests: everything goes here, no escapes
  std::uint8_t attribute = 0x07;    // PC attribute: fg bits 0-3, bg 4-6, blink 7
  bool attributeIsDefault = true;   // the terminal's own colours are in force
  bool backgroundIsDefault = true;  // no background chosen: keep the terminal's
  bool emittedValid = false;        // the escape for the attribute has been sent
  int column = 1;                   // cursor column on the current line, 1-based
  bool failed = false;              // a write failed; later writes are dropped
  // The text window that confines cursor addressing and text output, in
  // screen coordinates. The console cursor is the hardware cursor.
  int windowLeft = 1, windowTop = 1, windowRight = 80, windowBottom = 25;
};

ConsoleState& Console();

// Detects whether standard output is a terminal, its TERM, NO_COLOR and the
// locale.
void ConsoleInit();
// The console moves to standard error (standard output then carries the
// decoded text alone); the detection is made again for it.
void ConsoleUseStandardError();
// Tests: send all console output to the string, plain.
void ConsoleCapture(std::string* sink);

// A file decoded ahead of its turn on a helper thread records its console
// writes, column moves and flushes instead of doing them; the main thread
// replays the record when the file's turn comes, so the console shows what
// decoding one file after the other shows. nullptr ends the recording.
void ConsoleRecordOnThisThread(std::string* record);
void ConsoleReplay(std::string_view record);

void ConsoleWrite(std::string_view text);
// Decoded program text: its upper half is shown through the text code page
// (see TextCodePage) where the console shows Unicode, or where textUtf8 asks
// for UTF-8; the video memory keeps the bytes.
void ConsoleWriteText(std::string_view text);
void ConsoleWriteChar(char c);
void ConsoleWriteLine(std::string_view text = {});
void ConsoleFlush();

void ConsoleHighIntensity();                 // foreground bit 3 on
void ConsoleLowIntensity();                  // foreground bit 3 off
void ConsoleTextColour(std::uint8_t colour); // 0-15, +128 blink
void ConsoleTextBackground(std::uint8_t colour);  // 0-7
std::uint8_t ConsoleAttribute();
void ConsoleSetAttribute(std::uint8_t attribute);
// "The attribute at start" is the terminal's default; restoring it resets.
void ConsoleRestoreDefault();
void ConsoleClearToEndOfLine();
void ConsoleGotoColumn(int column);          // same row; piped output pads with spaces
int ConsoleColumn();

// The text window (screen coordinates); setting it puts the cursor at its
// top-left cell. Out-of-screen or inverted rectangles are refused.
void ConsoleSetWindow(int left, int top, int right, int bottom);
// The cursor relative to the text window (1, 1 = its top-left cell); a
// position outside the window is ignored.
void ConsoleGotoXY(int x, int y);
int ConsoleWhereX();
int ConsoleWhereY();

}  // namespace platform
