#include "platform/text_screen.h"

#include <array>

#include "platform/console.h"
#include "platform/presenter.h"

namespace platform {
namespace {

VideoAdapter adapter;
std::array<std::uint8_t, kDisplayPages * kPageBytes> memory = [] {
  std::array<std::uint8_t, kDisplayPages * kPageBytes> m{};
  for (std::size_t i = 0; i < m.size(); i += 2) {
    m[i] = ' ';
    m[i + 1] = 0x07;
  }
  return m;
}();
std::uint16_t cursorShape = 0x0607;
int cursorColumn = 1;
int cursorRow = kScreenRows;
int bells = 0;

std::size_t CellOffset(int column, int row) {
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1)) * 2;
}

bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

}  // namespace

VideoAdapter& Adapter() { return adapter; }

void SetAdapterMode(int mode) {
  adapter.mode = mode;
  adapter.crtBasePort = mode == 7 ? 0x3B4 : 0x3D4;
}

std::uint8_t* VideoMemory() { return memory.data(); }
std::size_t VideoMemorySize() { return memory.size(); }

const std::uint8_t* ShownPage() {
  std::size_t page = adapter.activePage < kDisplayPages ? adapter.activePage : 0;
  return memory.data() + page * kPageBytes;
}

std::uint8_t ScreenChar(int column, int row) {
  return OnScreen(column, row) ? ShownPage()[CellOffset(column, row)] : 0;
}

std::uint8_t ScreenAttribute(int column, int row) {
  return OnScreen(column, row) ? ShownPage()[CellOffset(column, row) + 1] : 0;
}

std::string ScreenText(int column, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    int c = column + i;
    int r = row + (c - 1) / kScreenColumns;
    c = (c - 1) % kScreenColumns + 1;
    if (!OnScreen(c, r)) break;
    text.push_back(static_cast<char>(ScreenChar(c, r)));
  }
  return text;
}

void ClearVideoMemory() {
  for (std::size_t i = 0; i < memory.size(); i += 2) {
    memory[i] = ' ';
    memory[i + 1] = 0x07;
  }
  cursorColumn = 1;
  cursorRow = kScreenRows;
}

void SetCursorShapeRegister(std::uint16_t shape) { cursorShape = shape; }
std::uint16_t CursorShapeRegister() { return cursorShape; }

void SetCursorPosition(int column, int row) {
  // The BIOS keeps whatever it is given; the presenter shows only positions
  // on the screen, so out-of-range values are held within it.
  cursorColumn = column < 1 ? 1 : (column > kScreenColumns ? kScreenColumns : column);
  cursorRow = row < 1 ? 1 : (row > kScreenRows ? kScreenRows : row);
}

int CursorColumn() { return cursorColumn; }
int CursorRow() { return cursorRow; }

void RingBell() {
  ++bells;
  PresenterBell();
}

int BellCount() { return bells; }

}  // namespace platform
