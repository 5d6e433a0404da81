// A fuzz input for the form decoder holds a table and its memo: a 32-bit
// little-endian length of the table, the table, then the memo (the rest).
// A length past the end takes what is there for the table and no memo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace fuzzform {

struct Pair {
  std::span<const std::uint8_t> table;
  std::span<const std::uint8_t> memo;
};

inline Pair Split(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return {};
  std::size_t length = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::size_t>(data[3]) << 24);
  std::span<const std::uint8_t> rest(data + 4, size - 4);
  if (length > rest.size()) length = rest.size();
  return {rest.first(length), rest.subspan(length)};
}

inline std::vector<std::uint8_t> Join(const std::vector<std::uint8_t>& table, const std::vector<std::uint8_t>& memo) {
  std::vector<std::uint8_t> out;
  std::size_t length = table.size();
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), memo.begin(), memo.end());
  return out;
}

}  // namespace fuzzform
