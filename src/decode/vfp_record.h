// Turns one Visual FoxPro line record back into its source statement. A
// record is read only inside its own bytes: whatever it holds, the decoder
// stops at its end, and a record that does not read as a statement gives
// what was read with a marker and the line's error mark.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace decode {

// Commands of the class block and of blocks: the method entries at the end
// of a class block name a method by its place in the procedure table.
inline constexpr std::uint8_t kVfpMethodEntry = 0xA2;
inline constexpr std::uint8_t kVfpProtectedMethodEntry = 0xA3;
inline constexpr std::uint8_t kVfpHiddenMethodEntry = 0x9E;
inline constexpr std::uint8_t kVfpLparameters = 0xAF;

struct VfpStatement {
  std::string text;
  std::string note;   // written after the statement behind "&&"
  bool error = false; // a code without a word or a record that did not read
};

// record: the whole record, its length word included.
VfpStatement DecodeVfpRecord(std::span<const std::uint8_t> record, std::span<const std::string_view> names);

// A class block's method entry: its 1-based procedure-table index, or 0 when
// the record is none.
std::uint32_t VfpMethodEntryIndex(std::span<const std::uint8_t> record);

}  // namespace decode
