#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "decode/literals.h"
#include "format/formats.h"
#include "support/decode_harness.h"

namespace {

using testing_support::Bytes;
using testing_support::DecodeHarness;

Bytes BitsBytes(std::uint64_t bits) {
  Bytes bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return bytes;
}

Bytes DoubleBytes(double value) { return BitsBytes(std::bit_cast<std::uint64_t>(value)); }

// The bytes after a 0xFA token: width, decimals, the stored double.
Bytes DecimalRecord(int width, int decimals, const Bytes& value) {
  Bytes bytes = {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(decimals)};
  testing_support::Append(bytes, value);
  return bytes;
}

struct DecimalCase {
  int width;
  int decimals;
  double value;
  const char* printed;
};

TEST(DecimalNumber, PrintsTheSourceDecimalsAndFurtherSignificantDigits) {
  const DecimalCase cases[] = {
      {3, 1, 1.5, "1.5"},
      {4, 2, 1.5, "1.50"},
      {4, 3, 0.333, "0.333"},
      {6, 2, -12.5, "-12.50"},
      {3, 0, 100, "100"},
      {1, 0, 5, "5.0"},
      {10, 3, 123456.789, "123456.789"},
      // Widened to 16 characters of precision: the double's further digits show.
      {3, 1, 1.0 / 3.0, "0.33333333333333"},
      // No widening: rounded half away from zero at the last decimal, from the
      // exact stored value (2.675 is stored just below it).
      {17, 1, 0.25, "0.3"},
      {17, 1, -0.25, "-0.3"},
      {17, 2, 2.675, "2.67"},
      // Eighteen significant digits, then zeros.
      {20, 18, 0.1, "0.100000000000000006"},
      {20, 0, 12345678901234567890.0, "12345678901234567200"},
      {40, 0, 1e36, "1000000000000000040000000000000000000"},
      {40, 0, 0x1.fffffffffffffp126, "170141183460469213000000000000000000000"},
      // Zeros: -0 has no sign; values below 2^-128 read as zero keep theirs.
      {3, 0, -0.0, "0"},
      {5, 3, 1e-40, "0.000"},
      {5, 3, -1e-40, "-0.000"},
      {3, 0, 4.9e-324, "0"},
      {5, 3, 0x1p-128, "0.000"},
      // Width below decimals: the integer part counts as short.
      {1, 3, 1.5, "1.500"},
      {0, 255, 1.5, "1.500000000000000000"},
      {20, 30, 1.5, "1.500000000000000000"},
  };
  for (const DecimalCase& c : cases) {
    DecodeHarness h;
    h.Load(DecimalRecord(c.width, c.decimals, DoubleBytes(c.value)));
    EXPECT_EQ(decode::DecodeDecimalNumber(h.context).Str(), c.printed)
        << "width " << c.width << " decimals " << c.decimals << " value " << c.value;
    EXPECT_FALSE(h.context.lineError);
    EXPECT_EQ(h.reader.position, 10);
  }
}

TEST(DecimalNumber, FoxPro2ValuesReadBackAsStored) {
  const DecimalCase cases[] = {
      // Folded constants keep the width and decimals of their operands.
      {10, 0, 10000.0 / 360.0, "27.77777777777778"},
      {17, 2, 2.675, "2.675"},
      {5, 1, -1.0 / 8.0, "-0.125"},
      // What the stored decimals print exactly stays as it is.
      {4, 2, 1.5, "1.50"},
      {3, 0, 100, "100"},
      // The compiler's own reading of 1.66 is an ulp above the nearest double:
      // still the literal it compiled.
      {4, 2, std::nextafter(1.66, 2.0), "1.66"},
  };
  for (const DecimalCase& c : cases) {
    DecodeHarness h;
    h.context.rules = format::RulesOf(format::CompiledFormat::FoxPro2);
    h.Load(DecimalRecord(c.width, c.decimals, DoubleBytes(c.value)));
    EXPECT_EQ(decode::DecodeDecimalNumber(h.context).Str(), c.printed)
        << "width " << c.width << " decimals " << c.decimals << " value " << c.value;
  }
  // FE 2B programs print by their stored decimals, as before.
  DecodeHarness h;
  h.Load(DecimalRecord(10, 0, DoubleBytes(10000.0 / 360.0)));
  EXPECT_EQ(decode::DecodeDecimalNumber(h.context).Str(), "28");
}

TEST(DecimalNumber, ValuesThatCannotBeHeldShowTheStoredBytesAndFlagTheLine) {
  struct {
    std::uint64_t bits;
    const char* printed;
  } const cases[] = {
      {0x47E0000000000000, "UNK_N:$47E0000000000000"},  // 2^127
      {0xC7E0000000000000, "UNK_N:$C7E0000000000000"},  // -2^127
      {0x7FF0000000000000, "UNK_N:$7FF0000000000000"},  // infinity
      {0x7FF8000000000001, "UNK_N:$7FF8000000000001"},  // NaN
  };
  for (const auto& c : cases) {
    DecodeHarness h;
    h.Load(DecimalRecord(10, 2, BitsBytes(c.bits)));
    EXPECT_EQ(decode::DecodeDecimalNumber(h.context).Str(), c.printed);
    EXPECT_TRUE(h.context.lineError);
  }
}

TEST(ReadDouble, HoldsTheExactValueInsideTheRealRangeAndZeroBelowIt) {
  DecodeHarness h;
  Bytes input;
  for (double v : {1.5, -0.0, 0x1p-128, 0x1p-129, -0x1p-200, 0x1.fffffffffffffp126}) testing_support::Append(input, DoubleBytes(v));
  h.Load(input);
  EXPECT_EQ(decode::ReadDouble(h.reader), 1.5L);
  long double negativeZero = decode::ReadDouble(h.reader);
  EXPECT_EQ(negativeZero, 0.0L);
  EXPECT_FALSE(std::signbit(negativeZero));
  EXPECT_EQ(decode::ReadDouble(h.reader), 0x1p-128L);
  EXPECT_EQ(decode::ReadDouble(h.reader), 0.0L);
  long double tinyNegative = decode::ReadDouble(h.reader);
  EXPECT_EQ(tinyNegative, 0.0L);
  EXPECT_TRUE(std::signbit(tinyNegative));
  EXPECT_EQ(decode::ReadDouble(h.reader), static_cast<long double>(0x1.fffffffffffffp126));
}

TEST(PowerOfTwo, ExactInsideTheRealRangeZeroBelowInfiniteAbove) {
  for (int n = -128; n <= 126; ++n) {
    ASSERT_EQ(decode::PowerOfTwo(2, static_cast<std::int16_t>(n)), std::ldexp(1.0L, n)) << n;
  }
  EXPECT_EQ(decode::PowerOfTwo(2, -129), 0.0L);
  EXPECT_EQ(decode::PowerOfTwo(2, -1023), 0.0L);
  EXPECT_TRUE(std::isinf(decode::PowerOfTwo(2, 127)));
  EXPECT_TRUE(std::isinf(decode::PowerOfTwo(2, 1024)));
  EXPECT_EQ(decode::PowerOfTwo(0, 5), 0.0L);
}

TEST(IntegerNumbers, ByteAndWordValues) {
  struct {
    std::uint8_t token;
    Bytes bytes;
    bool colour;
    const char* printed;
  } const cases[] = {
      {0xF8, {3, 7}, false, "7"},
      {0xF8, {3, 255}, false, "255"},
      {0xF8, {1, 0}, false, "0"},
      {0xF8, {3, 7}, true, "W/N"},
      {0xF8, {3, 0x1F}, true, "W+/B"},
      {0xF9, {5, 0xFF, 0xFF}, false, "-1"},
      {0xF9, {5, 0x00, 0x80}, false, "-32768"},
      {0xF9, {5, 0xFF, 0x7F}, false, "32767"},
      {0xF9, {5, 0x34, 0x12}, false, "4660"},
  };
  for (const auto& c : cases) {
    DecodeHarness h;
    h.Load(c.bytes);
    h.context.colourContext = c.colour;
    text::ShortText text = c.token == 0xF8 ? decode::DecodeByteNumber(h.context) : decode::DecodeWordNumber(h.context);
    EXPECT_EQ(text.Str(), c.printed);
    EXPECT_EQ(h.reader.position, static_cast<std::int64_t>(c.bytes.size()));
  }
}

TEST(ColourPair, ForegroundIntensityBackgroundBlink) {
  EXPECT_EQ(decode::ColourPairText(0x1F).Str(), "W+/B");
  EXPECT_EQ(decode::ColourPairText(0x07).Str(), "W/N");
  EXPECT_EQ(decode::ColourPairText(0x70).Str(), "N/W");
  EXPECT_EQ(decode::ColourPairText(0x8E).Str(), "GR+/N*");
  EXPECT_EQ(decode::ColourPairText(0x35).Str(), "RB/BG");
}

TEST(StringLiteral, TakesTheFirstDelimiterPairNotInTheText) {
  struct {
    std::string text;
    bool noDelimiters;
    const char* delimiters;
  } const cases[] = {
      {"", false, "\"\""},
      {"abc", false, "\"\""},
      {"say \"hi\"", false, "''"},
      {"it's \"x\"", false, "[]"},
      {"a]'\"", false, "[]"},
      {"it's", true, ""},
  };
  for (const auto& c : cases) {
    DecodeHarness h;
    Bytes input = {static_cast<std::uint8_t>(c.text.size())};
    input.insert(input.end(), c.text.begin(), c.text.end());
    h.Load(input);
    h.context.noDelimiters = c.noDelimiters;
    text::FixedText<2> delimiters;
    EXPECT_EQ(decode::DecodeStringLiteral(h.context, delimiters).Str(), c.text);
    EXPECT_EQ(delimiters.Str(), c.delimiters) << c.text;
  }
}

TEST(StringLiteral, CountedStringKeepsEveryByteAndReadsExactlyItsLength) {
  DecodeHarness h;
  Bytes input = {255};
  for (int i = 0; i < 255; ++i) input.push_back(static_cast<std::uint8_t>(i + 1));
  input.push_back(0x99);
  h.Load(input);
  text::ShortText text = decode::ReadCountedString(h.context);
  ASSERT_EQ(text.Length(), 255u);
  EXPECT_EQ(static_cast<std::uint8_t>(text[254]), 255);
  EXPECT_EQ(h.reader.position, 256);
}

TEST(Literals, TruncatedLiteralEndsTheRunWithDiskReadError) {
  DecodeHarness h;
  h.Load({4, 2, 0, 0, 0});
  EXPECT_EQ(testing_support::RunEndCode([&] { decode::DecodeDecimalNumber(h.context); }), 100);
}

}  // namespace
