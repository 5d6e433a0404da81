// The bytes of a container as positioned reads: an open host file or an
// array in memory (tests, the fuzzer). Nothing is read before it is asked
// for, so a container of any size costs only what one read needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/files.h"

namespace container {

struct Source {
  platform::HostFile* file = nullptr;  // read through when set
  std::span<const std::uint8_t> memory;
  std::int64_t size = 0;
};

Source FileSource(platform::HostFile& file, std::int64_t size);
Source MemorySource(std::span<const std::uint8_t> bytes);

// Reads count bytes at offset; false when they do not all lie inside the
// source or the host fails to give them.
bool ReadAt(const Source& source, std::int64_t offset, std::uint8_t* target, std::size_t count);
// The same into a vector sized to count; false (and empty) when they are not there.
bool ReadRange(const Source& source, std::int64_t offset, std::int64_t count, std::vector<std::uint8_t>& bytes);

inline std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline void PutU32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace container
