// The toolkit's input side: keys as PC key codes, the one-line field editor
// and its wrapper EditString, the counted-string routines, and the toolkit's
// start-up.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace screen {

using platform::KeyCode;

// Scan codes the toolkit and the menu use.
inline constexpr std::uint8_t kScanHome = 0x47, kScanUp = 0x48, kScanPgUp = 0x49, kScanLeft = 0x4B,
                              kScanRight = 0x4D, kScanEnd = 0x4F, kScanDown = 0x50, kScanPgDn = 0x51,
                              kScanIns = 0x52, kScanDel = 0x53, kScanCtrlLeft = 0x73,
                              kScanCtrlRight = 0x74;

using TerminatorSet = std::bitset<256>;

void InitToolkit();
// 0x10 on an enhanced keyboard, else 0x00 (read when the toolkit starts).
std::uint8_t KeyboardFunctionBase();
KeyCode ReadKey();
KeyCode FlushAndReadKey();

// Edits text (at most 255 characters) in a field of the given width at
// (column, row); returns when a terminator key is pressed (or, for width 1,
// when a character is entered). lastKey receives the ending key.
void EditLine(std::string& text, std::string_view templateText, int width, int column, int row,
              std::uint8_t attribute, char fill, const TerminatorSet& terminators, KeyCode& lastKey);
// Edits the text where the console cursor stands; the field is as wide as
// the text on entry.
void EditString(std::string& text);

void TrimSpaces(std::string& text);
void PadRight(std::string& text, std::size_t n);
void KeepRight(std::string& text, std::size_t n);
// Scans |count| bytes from start (backwards when count is negative) for the
// first byte equal to (find) or different from (not find) the character.
// 0 when there is none; forwards the 1-based position from start; backwards,
// with start on the last character of a string of |count| characters, the
// 1-based position of the hit within that string.
int ScanChar(const char* start, char character, int count, bool find);

// The characters the editor takes as text.
bool EditorAccepts(std::uint8_t character);

}  // namespace screen
