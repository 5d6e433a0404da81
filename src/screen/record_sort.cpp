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
  unsigned char* scratch;  // one element, for swaps

  unsigned char* At(std::ptrdiff_t index) const { return base + static_cast<std::size_t>(index) * size; }
  bool Greater(std::ptrdiff_t index, const unsigned char* pivot) const { return comparison(At(index), pivot) == 1; }
  void Copy(std::ptrdiff_t from, std::ptrdiff_t to) const {
    if (from != to) std::memcpy(At(to), At(from), size);
  }
  void Swap(std::ptrdiff_t a, std::ptrdiff_t b) const {
    std::memcpy(scratch, At(a), size);
    std::memcpy(At(a), At(b), size);
    std::memcpy(At(b), scratch, size);
  }
};

// Heap sort of lo..hi: the way out when the quicksort keeps splitting badly.
void SiftDown(const RecordArray& records, std::ptrdiff_t lo, std::ptrdiff_t root, std::ptrdiff_t end) {
  for (;;) {
    std::ptrdiff_t child = lo + 2 * (root - lo) + 1;
    if (child > end) return;
    if (child < end && records.Greater(child + 1, records.At(child))) ++child;
    if (!records.Greater(child, records.At(root))) return;
    records.Swap(root, child);
    root = child;
  }
}

void HeapSort(const RecordArray& records, std::ptrdiff_t lo, std::ptrdiff_t hi) {
  for (std::ptrdiff_t start = lo + (hi - lo - 1) / 2; start >= lo; --start) SiftDown(records, lo, start, hi);
  for (std::ptrdiff_t end = hi; end > lo; --end) {
    records.Swap(lo, end);
    SiftDown(records, lo, lo, end - 1);
  }
}

// Quicksort with the first element as pivot. The smaller part is sorted by
// recursion and the larger one by the loop, so the depth stays logarithmic.
// Sorted input or many equal names make that pivot split off one element at
// a time, which is quadratic; a table of thousands of names that a damaged
// file makes the run sort again and again would then take minutes. After
// twice the logarithm of the count in splits the range goes to the heap
// sort instead. Elements that compare equal are equal texts, so the order
// that comes out is the same.
void SortRange(const RecordArray& records, unsigned char* pivot, std::ptrdiff_t lo, std::ptrdiff_t hi,
               int splitsLeft) {
  while (lo < hi) {
    if (splitsLeft-- <= 0) {
      HeapSort(records, lo, hi);
      return;
    }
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
      if (i > lo) SortRange(records, pivot, lo, i - 1, splitsLeft);
      lo = i + 1;
    } else {
      if (hi > i) SortRange(records, pivot, i + 1, hi, splitsLeft);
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
  std::vector<unsigned char> buffers(2 * elementSize);
  RecordArray records{static_cast<unsigned char*>(array), elementSize, comparison, buffers.data() + elementSize};
  int splits = 2;
  for (std::size_t n = count; n > 1; n /= 2) splits += 2;
  SortRange(records, buffers.data(), 0, static_cast<std::ptrdiff_t>(count - 1), splits);
}

}  // namespace screen
