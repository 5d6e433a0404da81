// Direct text-screen output into the 80 x 25 video memory, framed boxes in
// six styles, the stack of overlapping windows, the stack of up to nine
// pop-up boxes, the cursor and the error beep. Coordinates are 1-based:
// column 1-80, row 1-25. The primitives take absolute coordinates and do no
// clipping; only WriteInWindow is relative to the top window and clips.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace screen {

using FrameStyle = std::uint8_t;   // 0-5 a built-in style; 6-255 that character everywhere

struct ScreenWindow {
  ScreenWindow* above = nullptr;   // the window opened directly on top of this one
  ScreenWindow* below = nullptr;   // the window directly underneath
  int left = 1, top = 1, right = 1, bottom = 1;   // outer rectangle, frame included
  int width = 1, height = 1;
  int savedCursorColumn = 1, savedCursorRow = 1;
  std::vector<std::uint8_t> background;   // cells covered while open (character, attribute)
  std::vector<std::uint8_t> contents;     // interior kept at the last close (keep-contents windows)
  std::uint8_t frameColour = 0;
  std::vector<char> title;
  std::uint8_t colour = 0;
  FrameStyle frameStyle = 0;
  bool open = false;
  bool keepContents = false;
  bool framed = false;
};

// What InitVideo found. segment 0 means the adapter has not been detected.
struct VideoInfo {
  std::uint16_t segment = 0;          // 0xB000 monochrome, 0xB800 otherwise
  std::uint8_t page = 0;              // active display page
  std::uint16_t statusPort = 0;       // CRT status register
  bool retraceWait = false;           // writes timed to the retrace periods
  std::uint16_t normalCursor = 0;
  std::uint16_t hiddenCursor = 0;
};
const VideoInfo& Video();
// Forgets the detection so that the next primitive detects the adapter again
// (after the adapter's mode changed).
void ForgetVideo();

// Primitives.
void InitVideo();
void WriteAt(int column, int row, std::string_view text, std::uint8_t attribute);
void FillBlock(int column, int row, int width, int height, char character, std::uint8_t attribute);
void FillArea(int left, int top, int right, int bottom, char character, std::uint8_t attribute);
void DrawVerticalRun(int column, int row, int count, char character, std::uint8_t attribute);
void PaintAttributes(int column, int row, int count, std::uint8_t attribute);
// Buffers are screen-shaped (rows 160 bytes apart) or packed (rows width x 2
// bytes apart); a null buffer stands for the current screen target.
void CopyBlock(const std::uint8_t* source, int sourceColumn, int sourceRow, bool sourcePacked,
               std::uint8_t* destination, int destinationColumn, int destinationRow,
               bool destinationPacked, int width, int height);
void DrawFrame(int left, int top, int right, int bottom, std::string_view title,
               std::uint8_t attribute, FrameStyle style);
void SetCursorShape(std::uint16_t shape);
std::uint16_t NormalCursorShape();
std::uint16_t HiddenCursorShape();
void PlaceCursor(int column, int row);
void Beep();

// Windows.
void ResetWindows();
std::unique_ptr<ScreenWindow> CreateWindow(int left, int top, int right, int bottom,
                                           std::uint8_t colour, bool keepContents);
void SetWindowFrame(ScreenWindow& window, std::string_view title, std::uint8_t frameColour,
                    FrameStyle style);
bool OpenWindow(ScreenWindow* window);
bool CloseTopWindow();
bool BringWindowToTop(ScreenWindow* window);
// Closes the window when open (bringing it to the top first) and releases it.
bool DisposeWindow(std::unique_ptr<ScreenWindow>& window);
void WriteInWindow(int column, int row, std::string_view text, std::uint8_t attribute);
// The top window (none when no window is open), the number of open windows
// and the area inside the top window (the whole screen without one).
ScreenWindow* TopWindow();
int OpenWindowCount();
struct Interior {
  int column = 1, row = 1, width = 80, height = 25;
};
Interior CurrentInterior();

// Pop-up boxes: open saves the rectangle and draws an empty framed box;
// close restores the most recently saved rectangle.
bool PopupBox(bool open, int left, int top, int right, int bottom, std::uint8_t fillColour,
              std::string_view title, std::uint8_t frameColour, FrameStyle style);
int OpenPopupCount();

}  // namespace screen
