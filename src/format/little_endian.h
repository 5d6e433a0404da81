// Little-endian values read from and written into bytes in memory, once the
// caller knows the bytes are there: the decryptions rebuild headers with
// them and check the plain layouts they give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace format {

// 32-bit results, so that a word may be shifted into the high half.
inline std::uint32_t WordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8);
}
inline std::uint32_t LongAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return WordAt(bytes, at) | (WordAt(bytes, at + 2) << 16);
}
inline void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline void PutLong(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  PutWord(bytes, at, value & 0xFFFF);
  PutWord(bytes, at + 2, value >> 16);
}

}  // namespace format
