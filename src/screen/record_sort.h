// The record sort and its default comparison; the file picker and the
// information file order their names with them.
#pragma once

#include <cstddef>
#include <string_view>

namespace screen {

// -1, 0 or 1: the first text is smaller, equal, larger. Bytes compare as
// signed 8-bit values; of two texts where one begins the other, the shorter
// is smaller.
int CompareText(std::string_view a, std::string_view b);

// Sorts count contiguous elements of elementSize bytes in place, ascending by
// the comparison (only its result 1 is tested). Not stable.
using RecordComparison = int (*)(const void* a, const void* b);
void SortRecords(void* array, std::size_t count, std::size_t elementSize, RecordComparison comparison);

}  // namespace screen
