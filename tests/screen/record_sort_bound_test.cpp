// The record sort must stay near n log n comparisons on the inputs that make
// a first-element pivot split off one element at a time: names already in
// order, in reverse order, and all equal (a name table a damaged file can
// make the information file sort once per procedure entry).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "screen/record_sort.h"

namespace {

long comparisons = 0;

int CompareWords(const void* a, const void* b) {
  ++comparisons;
  std::uint32_t x = *static_cast<const std::uint32_t*>(a);
  std::uint32_t y = *static_cast<const std::uint32_t*>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

TEST(RecordSortBound, DegenerateOrdersSortWithinNLogNComparisons) {
  constexpr std::size_t kCount = 4000;
  std::mt19937 draw(11);
  struct Case {
    const char* name;
    std::vector<std::uint32_t> values;
  };
  std::vector<Case> cases(5);
  cases[0].name = "ascending";
  cases[1].name = "descending";
  cases[2].name = "all equal";
  cases[3].name = "two values";
  cases[4].name = "random";
  for (std::size_t i = 0; i < kCount; ++i) {
    cases[0].values.push_back(static_cast<std::uint32_t>(i));
    cases[1].values.push_back(static_cast<std::uint32_t>(kCount - i));
    cases[2].values.push_back(7);
    cases[3].values.push_back(static_cast<std::uint32_t>(i % 2));
    cases[4].values.push_back(draw());
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> expected = c.values;
    std::sort(expected.begin(), expected.end());
    comparisons = 0;
    screen::SortRecords(c.values.data(), c.values.size(), sizeof(std::uint32_t), CompareWords);
    EXPECT_EQ(c.values, expected);
    // 4000 * log2(4000) is about 48,000; the quadratic path needs millions.
    EXPECT_LT(comparisons, 400000);
  }
}

}  // namespace
