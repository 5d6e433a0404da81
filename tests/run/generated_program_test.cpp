// The generated programs that the benchmarks and the fuzzer's starting
// corpus use must follow the compiled-file layout, or the figures measure
// the error paths instead of real decoding.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/program_generator.h"

namespace {

using support::Bytes;

std::uint32_t Word(const Bytes& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8u); }
std::int32_t Long(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>(Word(b, at) | (Word(b, at + 2) << 16u));
}

// Walks one block's line records and checks its name section; returns the
// number of records.
int CheckBlock(const Bytes& file, std::size_t start, std::size_t areaLimit) {
  std::size_t length = Word(file, start);
  EXPECT_GE(length, 3u);
  std::size_t end = start + length;
  std::size_t at = start + 2;
  int records = 0;
  while (at < end - 1) {
    std::size_t recordLength = Word(file, at);
    EXPECT_GE(recordLength, 4u) << "record at " << at;
    EXPECT_LE(at + recordLength, end - 1) << "record at " << at << " passes its block";
    if (recordLength < 4) return records;
    at += recordLength;
    ++records;
  }
  EXPECT_EQ(at, end - 1) << "records must end exactly where the block's last byte starts";
  EXPECT_LT(end + 4, areaLimit);
  EXPECT_EQ(file.at(end), 0x00);
  EXPECT_EQ(file.at(end + 1), 0x55);
  std::size_t names = Word(file, end + 2);
  EXPECT_GE(names, 1u);
  EXPECT_LE(names, 3601u);
  EXPECT_LE(end + 4 + 10 * names, areaLimit);
  return records;
}

TEST(GeneratedProgram, FollowsTheCompiledLayout) {
  for (std::uint32_t variant = 1; variant <= 40; ++variant) {
    support::ProgramShape shape;
    shape.targetBytes = 300 + 1500 * variant;
    shape.procedures = static_cast<int>(variant % 6);
    shape.variant = variant;
    shape.debugInfo = variant % 2 == 0;
    Bytes file = support::GenerateProgram(shape);
    SCOPED_TRACE(variant);
    ASSERT_GE(file.size(), 40u);
    EXPECT_EQ(file[0], 0xFE);
    EXPECT_EQ(file[1], 0x2B);
    std::int32_t debug = Long(file, 10);
    std::size_t areaLimit = debug != 0 ? static_cast<std::size_t>(debug) : file.size();
    EXPECT_EQ(debug != 0, shape.debugInfo);
    EXPECT_LE(areaLimit, file.size());
    int records = CheckBlock(file, 34, areaLimit);
    std::int32_t table = Long(file, 6);
    int procedures = 0;
    if (table > 0) {
      for (std::size_t entry = static_cast<std::size_t>(table); entry + 14 <= areaLimit; entry += 14) {
        std::int32_t offset = Long(file, entry + 10);
        if (offset <= 0) break;
        ASSERT_LT(static_cast<std::size_t>(offset) + 2, areaLimit);
        records += CheckBlock(file, static_cast<std::size_t>(offset), areaLimit);
        ++procedures;
      }
    }
    EXPECT_EQ(procedures, shape.procedures);
    if (shape.debugInfo) {
      EXPECT_EQ(Word(file, 14), static_cast<std::uint32_t>(records + 1));
    }
    // Sizes follow the shape roughly, so a size mix means what it says.
    EXPECT_GT(file.size(), shape.targetBytes / 2);
    EXPECT_LT(file.size(), shape.targetBytes * 2 + 2000);
  }
}

TEST(GeneratedProgram, ApplicationMixSpansSmallToNearTheBlockLimit) {
  std::size_t smallest = SIZE_MAX;
  std::size_t largest = 0;
  for (const support::ProgramShape& shape : support::ApplicationMix(300, 3)) {
    Bytes file = support::GenerateProgram(shape);
    smallest = std::min(smallest, file.size());
    largest = std::max(largest, file.size());
    EXPECT_GE(shape.procedures, 1);
  }
  EXPECT_LT(smallest, 1000u);
  EXPECT_GT(largest, 40000u);
  EXPECT_LT(largest, 70000u);
}

}  // namespace
