#include "screen/record_sort.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace screen {
namespace {

struct RecordArray {
  unsigned char* base;
  std::size_t size;
  RecordComparison comparison;

  unsigned char* At(std::ptrdiff_t index) const { return base + static_cast<std::size_t>(index) * size; }
  bool Greater(std::ptrdiff_t index, const unsigned char* pivot) const { return comparison(At(index), pivot) == 1; }
  void Copy(std::ptrdiff_t from, std::ptrdiff_t to) const {
    if (from != to) std::memcpy(At(to), At(from), size);
  }
};

// Quicksort with the first element as pivot. The smaller part is sorted by
// recursion and the larger one by the loop, so the depth stays logarithmic.
void SortRange(const RecordArray& records, unsigned char* pivot, std::ptrdiff_t lo, std::ptrdiff_t hi) {
  while (lo < hi) {
    std::memcpy(pivot, records.At(lo), records.size);
    std::ptrdiff_t i = lo;
    std::ptrdiff_t j = hi;
    while (i < j) {
      // A consistent comparison never finds element lo above the pivot; the
      // bound keeps an inconsistent one inside the array.
      while (j > lo && records.Greater(j, pivot)) --j;
      records.Copy(j, i);
      while (i < j && !records.Greater(i, pivot)) ++i;
      records.Copy(i, j);
    }
    std::memcpy(records.At(i), pivot, records.size);
    if (i - lo < hi - i) {
      if (i > lo) SortRange(records, pivot, lo, i - 1);
      lo = i + 1;
    } else {
      if (hi > i) SortRange(records, pivot, i + 1, hi);
      hi = i - 1;
    }
  }
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t k = 0; k < common; ++k) {
    auto x = static_cast<signed char>(a[k]);
    auto y = static_cast<signed char>(b[k]);
    if (x < y) return -1;
    if (x > y) return 1;
  }
  if (a.size() < b.size()) return -1;
  if (a.size() > b.size()) return 1;
  return 0;
}

void SortRecords(void* array, std::size_t count, std::size_t elementSize, RecordComparison comparison) {
  if (array == nullptr || count < 2 || elementSize == 0) return;
  RecordArray records{static_cast<unsigned char*>(array), elementSize, comparison};
  std::vector<unsigned char> pivot(elementSize);
  SortRange(records, pivot.data(), 0, static_cast<std::ptrdiff_t>(count - 1));
}

}  // namespace screen
