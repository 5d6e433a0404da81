// Keyboard-driven choosers: a one-row menu bar with a help line that pages
// sideways, and a vertical pick list. Both return the chosen item (1-based)
// or 0 for Esc, and choose an item by its first letter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace screen {

// Passing the items themselves as helps turns the help line off.
int BarMenu(int initial, const std::vector<std::string>& items, const std::vector<std::string>& helps,
            int count, int column, int row, int width, std::uint8_t normalColour,
            std::uint8_t barColour, std::uint8_t helpColour);

int PickList(int initial, const std::vector<std::string>& items, int count, int textColumn, int topRow,
             int barColumn, int barWidth, std::uint8_t normalColour, std::uint8_t barColour);

}  // namespace screen
