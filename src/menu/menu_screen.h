// The full-screen settings form, used when the command line names no
// file specification.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace menu {

// Returns only after Go with a file specification; otherwise ends the run.
// A terminal that cannot show the 80 x 25 form ends the run with exit code 2.
void MenuScreen();

// The four attributes of the form, chosen once from the console's text mode.
struct MenuColours {
  std::uint8_t normal = 0x17;      // labels, blank areas, dialog interiors, unselected items
  std::uint8_t frame = 0x14;       // window frame, title, separators, boxes
  std::uint8_t highlight = 0x1F;   // dialog frames and titles, help line, messages
  std::uint8_t value = 0x71;       // shown values, bar highlight, list bar, hints, echo
};
// Monochrome (mode 7) and black-and-white 80 (mode 2) get the plain set.
MenuColours ChooseMenuColours(int videoMode);
// The set the dialogs draw with (the one MenuScreen chose, or set by tests).
MenuColours& ActiveMenuColours();

// The equivalent command line of the settings, padded with spaces to 76
// characters so that a shorter echo covers a longer one.
std::string CommandLineEcho(const settings::Settings& settings, std::string_view startDirectory);

// Removes one trailing separator ("/" or "\"), but never empties the root.
void RemoveTrailingSeparator(settings::PathText& path);

// The part of a path after its last separator, without surrounding spaces.
std::string FileNamePart(std::string_view path);

// Dialogs of the form (screen columns and rows).
// A framed box from (x, y) to (x + width + 1, y + 2) in which value is edited;
// Enter and Esc both keep the edit.
void StringBox(int x, int y, int width, std::string_view title, std::string& value);
// 0 (Esc), 1 (Yes) or 2 (No), from a box at (x, y) to (x + 5, y + 3).
int YesNoBox(int x, int y);
void PressAnyKey();

}  // namespace menu
