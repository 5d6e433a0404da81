// The template part of statement_align.h.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace match {

template <typename Same>
std::vector<std::pair<int, int>> CommonSubsequence(size_t n, size_t m, Same same) {
  enum : uint8_t { kDiagonal = 0, kUp = 1, kLeft = 2 };
  std::vector<uint8_t> back((n * m + 3) / 4, 0);
  auto set = [&](size_t i, size_t j, uint8_t d) {
    size_t cell = i * m + j;
    back[cell / 4] = static_cast<uint8_t>(back[cell / 4] | d << (2 * (cell % 4)));
  };
  auto get = [&](size_t i, size_t j) {
    size_t cell = i * m + j;
    return static_cast<uint8_t>(back[cell / 4] >> (2 * (cell % 4)) & 3);
  };
  std::vector<uint32_t> prev(m + 1, 0), cur(m + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    cur[0] = 0;
    for (size_t j = 0; j < m; ++j) {
      if (same(i, j)) {
        cur[j + 1] = prev[j] + 1;
        set(i, j, kDiagonal);
      } else if (prev[j + 1] >= cur[j]) {
        cur[j + 1] = prev[j + 1];
        set(i, j, kUp);
      } else {
        cur[j + 1] = cur[j];
        set(i, j, kLeft);
      }
    }
    prev.swap(cur);
  }
  std::vector<std::pair<int, int>> pairs;
  size_t i = n, j = m;
  while (i > 0 && j > 0) {
    uint8_t d = get(i - 1, j - 1);
    if (d == kDiagonal) {
      pairs.emplace_back(static_cast<int>(i - 1), static_cast<int>(j - 1));
      --i;
      --j;
    } else if (d == kUp) {
      --i;
    } else {
      --j;
    }
  }
  return {pairs.rbegin(), pairs.rend()};
}

}  // namespace match
