#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "screen/record_sort.h"

namespace {

TEST(CompareText, SignedBytesThenLength) {
  struct {
    std::string a, b;
    int result;
  } const cases[] = {
      {"abc", "abd", -1},
      {"abd", "abc", 1},
      {"abc", "abc", 0},
      {"", "", 0},
      {"ab", "abc", -1},        // a beginning sorts first
      {"abc", "ab", 1},
      {"\x80", "A", -1},        // 0x80-0xFF sort before 0x00-0x7F
      {"\xFF", "\x01", -1},
      {"_tmp", "a1", -1},
      {"1", "_", -1},
      {"A   FXP", "AB  FXP", -1},  // a space sorts before letters
  };
  for (const auto& c : cases) EXPECT_EQ(screen::CompareText(c.a, c.b), c.result) << c.a << " / " << c.b;
}

// Fixed 14-byte slots as the file picker holds them: a length byte and 13 characters.
using Slot = std::array<char, 14>;

Slot MakeSlot(const std::string& text) {
  Slot slot{};
  slot[0] = static_cast<char>(text.size());
  std::copy(text.begin(), text.end(), slot.begin() + 1);
  return slot;
}

std::string SlotText(const Slot& slot) { return std::string(slot.data() + 1, static_cast<std::uint8_t>(slot[0])); }

int CompareSlots(const void* a, const void* b) {
  return screen::CompareText(SlotText(*static_cast<const Slot*>(a)), SlotText(*static_cast<const Slot*>(b)));
}

int CompareInts(const void* a, const void* b) {
  int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

TEST(SortRecords, OrdersFixedSizeRecordsByTheComparison) {
  std::vector<Slot> slots = {MakeSlot("B        FXP"), MakeSlot("A        FXP"), MakeSlot("AB       FXP")};
  screen::SortRecords(slots.data(), slots.size(), sizeof(Slot), CompareSlots);
  EXPECT_EQ(SlotText(slots[0]), "A        FXP");
  EXPECT_EQ(SlotText(slots[1]), "AB       FXP");
  EXPECT_EQ(SlotText(slots[2]), "B        FXP");
}

TEST(SortRecords, SortsEveryShapeOfInputAsAPermutation) {
  std::mt19937 random(12345);
  std::vector<std::vector<int>> inputs = {{}, {1}, {2, 1}, {1, 1, 1, 1}};
  std::vector<int> ascending(1000), descending(1000), fewValues(1000), shuffled(3601);
  for (int i = 0; i < 1000; ++i) {
    ascending[static_cast<std::size_t>(i)] = i;
    descending[static_cast<std::size_t>(i)] = 1000 - i;
    fewValues[static_cast<std::size_t>(i)] = static_cast<int>(random() % 3);
  }
  for (std::size_t i = 0; i < shuffled.size(); ++i) shuffled[i] = static_cast<int>(random() % 500) - 250;
  for (auto* v : {&ascending, &descending, &fewValues, &shuffled}) inputs.push_back(*v);

  for (std::vector<int> input : inputs) {
    std::vector<int> expected = input;
    std::sort(expected.begin(), expected.end());
    screen::SortRecords(input.data(), input.size(), sizeof(int), CompareInts);
    EXPECT_EQ(input, expected) << "size " << input.size();
  }
}

// A comparison that calls everything larger must not lead the sort outside the array.
int AlwaysLarger(const void*, const void*) { return 1; }

TEST(SortRecords, InconsistentComparisonStaysInsideTheArray) {
  std::vector<int> values = {5, 3, 9, 1, 7};
  std::vector<int> before = values;
  screen::SortRecords(values.data(), values.size(), sizeof(int), AlwaysLarger);
  std::sort(values.begin(), values.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(values, before);  // still the same elements
}

}  // namespace
