#include "screen/video.h"

#include <array>
#include <cstring>
#include <new>

#include "platform/console.h"
#include "platform/text_screen.h"

namespace screen {
namespace {

constexpr int kRowBytes = 160;
constexpr int kMaxBringDepth = 64;
constexpr int kMaxPopups = 9;

struct VideoState {
  VideoInfo info;
  std::array<std::uint16_t, 26> rowOffset{};   // 1-based
};

struct WindowStack {
  ScreenWindow* top = nullptr;
  int openCount = 0;
  int savedColumn = 1, savedRow = 1;
  Interior interior;
  // While BringWindowToTop runs, every primitive writes into this copy.
  std::vector<std::uint8_t> offscreen;
  bool offscreenActive = false;
};

struct PopupStack {
  std::array<std::vector<std::uint8_t>, kMaxPopups> saved;
  int count = 0;
};

VideoState video;
WindowStack windows;
PopupStack popups;

constexpr std::array<std::array<std::uint8_t, 8>, 6> kFrames = {{
    {0xDA, 0xC4, 0xC4, 0xBF, 0xC0, 0xD9, 0xB3, 0xB3},
    {0xC9, 0xCD, 0xCD, 0xBB, 0xC8, 0xBC, 0xBA, 0xBA},
    {0xD5, 0xCD, 0xCD, 0xB8, 0xD4, 0xBE, 0xB3, 0xB3},
    {0xD6, 0xC4, 0xC4, 0xB7, 0xD3, 0xBD, 0xBA, 0xBA},
    {0xDC, 0xDC, 0xDF, 0xDC, 0xDF, 0xDF, 0xDD, 0xDE},
    {0xC2, 0xC4, 0xC4, 0xC2, 0xC0, 0xD9, 0xB3, 0xB3},
}};

void EnsureVideo() {
  if (video.info.segment == 0) InitVideo();
}

// The screen target's first byte: the active page of the video memory, or the
// off-screen copy. The copy holds one screen, so no page offset applies to it.
std::uint8_t* TargetBase() {
  if (windows.offscreenActive) return windows.offscreen.data();
  std::uint8_t* base = platform::VideoMemory();
  if (video.info.page <= 3) base += static_cast<std::size_t>(video.info.page) * platform::kPageBytes;
  return base;
}

// The cell at (column, row) of the screen target, or null when it lies
// outside the screen: callers are trusted to stay within 80 x 25, but a slip
// must not write outside the buffer.
std::uint8_t* Cell(int column, int row) {
  if (row < 1 || row > platform::kScreenRows || column < 1) return nullptr;
  long offset = static_cast<long>(video.rowOffset[static_cast<std::size_t>(row)]) + (column - 1) * 2L;
  if (offset < 0 || offset + 1 >= static_cast<long>(platform::kScreenBytes)) return nullptr;
  return TargetBase() + offset;
}

// Walks `count` cells to the right from (column, row), continuing on the next
// row past column 80.
template <typename Action>
void ForCellsFrom(int column, int row, int count, Action action) {
  for (int i = 0; i < count; ++i) {
    std::uint8_t* cell = Cell(column, row);
    if (cell == nullptr) return;
    action(cell, i);
    if (++column > platform::kScreenColumns) {
      column = 1;
      ++row;
    }
  }
}

void ActivateTop() {
  ScreenWindow* w = windows.top;
  if (w == nullptr) {
    platform::ConsoleSetWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
    platform::ConsoleGotoXY(windows.savedColumn, windows.savedRow);
    windows.interior = Interior{};
    return;
  }
  platform::ConsoleTextColour(static_cast<std::uint8_t>(w->colour & 0x0F));
  platform::ConsoleTextBackground(static_cast<std::uint8_t>(w->colour >> 4));
  windows.interior = Interior{w->left, w->top, w->width, w->height};
  if (w->framed) {
    windows.interior = Interior{w->left + 1, w->top + 1, w->width - 2, w->height - 2};
    std::string_view title;
    if (!w->title.empty()) title = std::string_view(w->title.data(), w->title.size() - 1);
    DrawFrame(w->left, w->top, w->right, w->bottom, title, w->frameColour, w->frameStyle);
    platform::ConsoleSetWindow(w->left + 1, w->top + 1, w->right - 1, w->bottom - 1);
  } else {
    platform::ConsoleSetWindow(w->left, w->top, w->right, w->bottom);
  }
  platform::ConsoleGotoXY(w->savedCursorColumn, w->savedCursorRow);
}

bool Allocate(std::vector<std::uint8_t>& buffer, std::size_t size) {
  try {
    buffer.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void Release(std::vector<std::uint8_t>& buffer) { std::vector<std::uint8_t>().swap(buffer); }

}  // namespace

const VideoInfo& Video() { return video.info; }

void ForgetVideo() { video.info.segment = 0; }

void InitVideo() {
  if (video.info.segment != 0) return;
  const platform::VideoAdapter& bios = platform::Adapter();
  VideoInfo info;
  info.segment = 0xB000;
  info.retraceWait = false;
  info.normalCursor = 0x0B0C;
  info.hiddenCursor = 0x2000;
  info.statusPort = static_cast<std::uint16_t>(bios.crtBasePort + 6);
  info.page = bios.activePage;
  if (bios.mode != 7) {
    info.segment = 0xB800;
    info.retraceWait = true;
    info.normalCursor = 0x0607;
  }
  // An active EGA or later display shows no snow: no retrace waits.
  if (bios.egaPresent && bios.fontRowsMinusOne != 0 && (bios.egaFlags & 0x08) == 0) {
    info.retraceWait = false;
  }
  video.info = info;
  for (int r = 1; r <= platform::kScreenRows; ++r) {
    video.rowOffset[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>((r - 1) * kRowBytes);
  }
}

// The emulated display shows no snow, so the retrace-wait flag is kept as
// detected but no write waits for a retrace.

void WriteAt(int column, int row, std::string_view text, std::uint8_t attribute) {
  EnsureVideo();
  ForCellsFrom(column, row, static_cast<int>(text.size()), [&](std::uint8_t* cell, int i) {
    cell[0] = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
    cell[1] = attribute;
  });
}

void FillBlock(int column, int row, int width, int height, char character, std::uint8_t attribute) {
  EnsureVideo();
  for (int r = 0; r < height; ++r) {
    ForCellsFrom(column, row + r, width, [&](std::uint8_t* cell, int) {
      cell[0] = static_cast<std::uint8_t>(character);
      cell[1] = attribute;
    });
  }
}

void FillArea(int left, int top, int right, int bottom, char character, std::uint8_t attribute) {
  FillBlock(left, top, right - left + 1, bottom - top + 1, character, attribute);
}

void DrawVerticalRun(int column, int row, int count, char character, std::uint8_t attribute) {
  EnsureVideo();
  for (int i = 0; i < count; ++i) {
    std::uint8_t* cell = Cell(column, row + i);
    if (cell == nullptr || column > platform::kScreenColumns) return;
    cell[0] = static_cast<std::uint8_t>(character);
    cell[1] = attribute;
  }
}

void PaintAttributes(int column, int row, int count, std::uint8_t attribute) {
  EnsureVideo();
  ForCellsFrom(column, row, count, [&](std::uint8_t* cell, int) { cell[1] = attribute; });
}

void CopyBlock(const std::uint8_t* source, int sourceColumn, int sourceRow, bool sourcePacked,
               std::uint8_t* destination, int destinationColumn, int destinationRow,
               bool destinationPacked, int width, int height) {
  EnsureVideo();
  if (width <= 0 || height <= 0) return;
  const bool sourceIsScreen = source == nullptr;
  const bool destinationIsScreen = destination == nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 2;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const std::uint8_t* from = nullptr;
      if (sourceIsScreen) {
        from = Cell(sourceColumn + c, sourceRow + r);
      } else {
        std::size_t stride = sourcePacked ? rowBytes : static_cast<std::size_t>(kRowBytes);
        from = source + static_cast<std::size_t>(sourceRow - 1 + r) * stride +
               static_cast<std::size_t>(sourceColumn - 1 + c) * 2;
      }
      std::uint8_t* to = nullptr;
      if (destinationIsScreen) {
        to = Cell(destinationColumn + c, destinationRow + r);
      } else {
        std::size_t stride = destinationPacked ? rowBytes : static_cast<std::size_t>(kRowBytes);
        to = destination + static_cast<std::size_t>(destinationRow - 1 + r) * stride +
             static_cast<std::size_t>(destinationColumn - 1 + c) * 2;
      }
      // A screen cell beyond column 80 is not part of the rectangle.
      if (from == nullptr || to == nullptr ||
          (sourceIsScreen && sourceColumn + c > platform::kScreenColumns) ||
          (destinationIsScreen && destinationColumn + c > platform::kScreenColumns)) {
        continue;
      }
      to[0] = from[0];
      to[1] = from[1];
    }
  }
}

void DrawFrame(int left, int top, int right, int bottom, std::string_view title,
               std::uint8_t attribute, FrameStyle style) {
  std::array<std::uint8_t, 8> f{};
  if (style <= 5) f = kFrames[style];
  else f.fill(style);
  auto ch = [&](int i) { return static_cast<char>(f[static_cast<std::size_t>(i)]); };
  WriteAt(left, top, std::string(1, ch(0)), attribute);
  if (right - left - 1 > 0) FillBlock(left + 1, top, right - left - 1, 1, ch(1), attribute);
  WriteAt(right, top, std::string(1, ch(3)), attribute);
  if (!title.empty()) {
    int start = (left + right) / 2 - static_cast<int>(title.size() / 2);
    if (start > 0) WriteAt(start, top, title, attribute);
  }
  WriteAt(left, bottom, std::string(1, ch(4)), attribute);
  if (right - left - 1 > 0) FillBlock(left + 1, bottom, right - left - 1, 1, ch(2), attribute);
  WriteAt(right, bottom, std::string(1, ch(5)), attribute);
  if (bottom - top - 1 > 0) {
    DrawVerticalRun(left, top + 1, bottom - top - 1, ch(6), attribute);
    DrawVerticalRun(right, top + 1, bottom - top - 1, ch(7), attribute);
  }
}

void SetCursorShape(std::uint16_t shape) { platform::SetCursorShapeRegister(shape); }

std::uint16_t NormalCursorShape() {
  EnsureVideo();
  return video.info.normalCursor;
}

std::uint16_t HiddenCursorShape() {
  EnsureVideo();
  return video.info.hiddenCursor;
}

void PlaceCursor(int column, int row) { platform::SetCursorPosition(column, row); }

// The two tones (896 Hz for 16 ms, 752 Hz for 23 ms) are one bell on the host.
void Beep() { platform::RingBell(); }

void ResetWindows() {
  EnsureVideo();
  windows.top = nullptr;
  windows.openCount = 0;
  windows.interior = Interior{};
  windows.offscreenActive = false;
  Release(windows.offscreen);
}

std::unique_ptr<ScreenWindow> CreateWindow(int left, int top, int right, int bottom,
                                           std::uint8_t colour, bool keepContents) {
  std::unique_ptr<ScreenWindow> window(new (std::nothrow) ScreenWindow);
  if (!window) return nullptr;
  window->left = left;
  window->top = top;
  window->right = right;
  window->bottom = bottom;
  window->width = right - left + 1;
  window->height = bottom - top + 1;
  window->colour = colour;
  window->keepContents = keepContents;
  return window;
}

void SetWindowFrame(ScreenWindow& window, std::string_view title, std::uint8_t frameColour,
                    FrameStyle style) {
  window.framed = true;
  window.frameColour = frameColour;
  window.frameStyle = style;
  std::vector<char>().swap(window.title);
  try {
    window.title.assign(title.begin(), title.end());
    window.title.push_back('\0');
  } catch (const std::bad_alloc&) {
    std::vector<char>().swap(window.title);   // no memory: the frame goes without its title
  }
}

bool OpenWindow(ScreenWindow* window) {
  EnsureVideo();
  if (window == nullptr || window->open || window->above != nullptr || window->below != nullptr) {
    return false;
  }
  if (window->width <= 0 || window->height <= 0) return false;
  const std::size_t size = static_cast<std::size_t>(window->width) * window->height * 2;
  std::vector<std::uint8_t> background;
  if (!Allocate(background, size)) return false;

  ScreenWindow* previous = windows.top;
  window->below = previous;
  if (previous != nullptr) {
    previous->above = window;
    previous->savedCursorColumn = platform::ConsoleWhereX();
    previous->savedCursorRow = platform::ConsoleWhereY();
  } else {
    windows.savedColumn = platform::ConsoleWhereX();
    windows.savedRow = platform::ConsoleWhereY();
  }
  windows.top = window;
  window->background = std::move(background);
  CopyBlock(nullptr, window->left, window->top, false, window->background.data(), 1, 1, true,
            window->width, window->height);

  ActivateTop();
  const Interior in = windows.interior;
  if (!window->contents.empty() &&
      window->contents.size() >= static_cast<std::size_t>(in.width) * in.height * 2) {
    CopyBlock(window->contents.data(), 1, 1, true, nullptr, in.column, in.row, false, in.width,
              in.height);
  } else {
    FillBlock(in.column, in.row, in.width, in.height, ' ', window->colour);
  }
  window->open = true;
  ++windows.openCount;
  return true;
}

bool CloseTopWindow() {
  ScreenWindow* window = windows.top;
  if (window == nullptr || !window->open) return false;
  const Interior in = windows.interior;
  if (window->keepContents && in.width > 0 && in.height > 0) {
    std::vector<std::uint8_t> contents;
    if (!Allocate(contents, static_cast<std::size_t>(in.width) * in.height * 2)) return false;
    CopyBlock(nullptr, in.column, in.row, false, contents.data(), 1, 1, true, in.width, in.height);
    window->contents = std::move(contents);
  }
  CopyBlock(window->background.data(), 1, 1, true, nullptr, window->left, window->top, false,
            window->width, window->height);
  windows.top = window->below;
  if (windows.top != nullptr) windows.top->above = nullptr;
  ActivateTop();
  Release(window->background);
  window->below = nullptr;
  window->open = false;
  --windows.openCount;
  return true;
}

bool BringWindowToTop(ScreenWindow* window) {
  EnsureVideo();
  if (window == nullptr || !window->open || windows.top == window || window->above == nullptr) {
    return false;
  }
  std::vector<std::uint8_t> copy;
  if (!Allocate(copy, platform::kPageBytes)) return false;
  std::memcpy(copy.data(), TargetBase(), platform::kScreenBytes);
  windows.offscreen = std::move(copy);
  windows.offscreenActive = true;

  std::array<ScreenWindow*, kMaxBringDepth> closed{};
  int count = 0;
  bool ok = true;
  for (;;) {
    ScreenWindow* top = windows.top;
    if (count >= kMaxBringDepth || top == nullptr || !CloseTopWindow()) {
      ok = false;
      break;
    }
    if (top == window) break;
    closed[static_cast<std::size_t>(count++)] = top;
  }
  // Reopen in the order they lay: the one right above the window first.
  for (int i = count - 1; i >= 0; --i) OpenWindow(closed[static_cast<std::size_t>(i)]);
  bool result = ok && OpenWindow(window);

  windows.offscreenActive = false;
  std::uint8_t* screen = TargetBase();
  std::memcpy(screen, windows.offscreen.data(), platform::kScreenBytes);
  Release(windows.offscreen);
  return result;
}

bool DisposeWindow(std::unique_ptr<ScreenWindow>& window) {
  if (!window) return false;
  if (window->open) {
    if (windows.top != window.get() && !BringWindowToTop(window.get())) return false;
    if (!CloseTopWindow()) return false;
  }
  window.reset();
  return true;
}

void WriteInWindow(int column, int row, std::string_view text, std::uint8_t attribute) {
  if (windows.openCount == 0) {
    WriteAt(column, row, text, attribute);
    return;
  }
  const Interior in = windows.interior;
  if (column >= in.width) return;
  const auto keep = static_cast<std::size_t>(in.width - column + 1);
  if (text.size() > keep) text = text.substr(0, keep);
  WriteAt(in.column + column - 1, in.row + row - 1, text, attribute);
}

ScreenWindow* TopWindow() { return windows.top; }
int OpenWindowCount() { return windows.openCount; }
Interior CurrentInterior() { return windows.interior; }

bool PopupBox(bool open, int left, int top, int right, int bottom, std::uint8_t fillColour,
              std::string_view title, std::uint8_t frameColour, FrameStyle style) {
  EnsureVideo();
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  if (width <= 0 || height <= 0) return false;
  const std::size_t cells = static_cast<std::size_t>(width) * height * 2;
  if (open) {
    if (popups.count >= kMaxPopups) return false;
    std::vector<std::uint8_t>& buffer = popups.saved[static_cast<std::size_t>(popups.count)];
    if (!Allocate(buffer, cells + 16)) return false;
    ++popups.count;
    CopyBlock(nullptr, left, top, false, buffer.data(), 1, 1, true, width, height);
    if (width > 2 && height > 2) FillArea(left + 1, top + 1, right - 1, bottom - 1, ' ', fillColour);
    DrawFrame(left, top, right, bottom, title, frameColour, style);
    return true;
  }
  if (popups.count == 0) return false;
  std::vector<std::uint8_t>& buffer = popups.saved[static_cast<std::size_t>(popups.count - 1)];
  // A close with another rectangle than its open restores only what was saved.
  if (buffer.size() >= cells + 16) {
    CopyBlock(buffer.data(), 1, 1, true, nullptr, left, top, false, width, height);
  }
  Release(buffer);
  --popups.count;
  return true;
}

int OpenPopupCount() { return popups.count; }

}  // namespace screen
