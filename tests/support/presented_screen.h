// What a terminal would show after the full-screen output that the presenter
// wrote into a test sink: the output is replayed onto an 80 x 25 grid of
// code page 437 characters and PC attributes. Replaying everything gives the
// picture of the last key wait, so a headless test can look at a screen that
// the program takes away again before it returns (a window, a dialog).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace presented {

struct Picture {
  std::array<std::uint8_t, 80 * 25> chars{};
  std::array<std::uint8_t, 80 * 25> attributes{};
  // The characters of count cells from (column, row), 1-based.
  std::string Text(int column, int row, int count) const;
  std::uint8_t Attribute(int column, int row) const;
};

// Replays the presenter's escape sequences and UTF-8 text.
Picture Replay(std::string_view output);

}  // namespace presented
