#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "decode/dates.h"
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

constexpr double kFirstDay = 2305448;  // Julian day number of 1 January 1600

TEST(DateLiteral, JulianDayNumbersBecomeBraceDates) {
  struct {
    double julianDay;
    const char* text;
  } const cases[] = {
      {kFirstDay, "{01/01/1600}"},
      {kFirstDay + 30, "{01/31/1600}"},
      {kFirstDay + 31, "{02/01/1600}"},
      {kFirstDay + 59, "{02/29/1600}"},
      {kFirstDay + 60, "{03/01/1600}"},
      {2447966, "{03/15/1990}"},
      {2451604, "{02/29/2000}"},
      {2415079, "{02/28/1900}"},
      {2415080, "{03/01/1900}"},
      {5373484, "{12/31/9999}"},
      {5373485, "{01/01/0000}"},  // year 10000: its last four digits
      {kFirstDay - 0.5, "{01/01/1600}"},  // a half goes to the even neighbour, 0
      {kFirstDay + 0.5, "{01/01/1600}"},
      {kFirstDay + 1.5, "{01/03/1600}"},
      {kFirstDay + 0.4999, "{01/01/1600}"},
  };
  for (const auto& c : cases) {
    DecodeHarness h;
    h.Load(DoubleBytes(c.julianDay));
    EXPECT_EQ(decode::DecodeDateLiteral(h.context).Str(), c.text) << c.julianDay;
    EXPECT_FALSE(h.context.lineError);
    EXPECT_TRUE(h.context.lineNote.Empty());
    EXPECT_EQ(h.reader.position, 8);
  }
}

TEST(DateLiteral, DatesThatCannotBeShownAreBlankWithANote) {
  struct {
    Bytes stored;
    const char* note;
  } const cases[] = {
      {DoubleBytes(kFirstDay - 1), "&& NOTE: Date is before 01/01/1600"},
      {DoubleBytes(kFirstDay - 1.5), "&& NOTE: Date is before 01/01/1600"},
      {DoubleBytes(0), "&& NOTE: Date is before 01/01/1600"},
      {DoubleBytes(-1e300), "&& NOTE: Date is before 01/01/1600"},
      {BitsBytes(0xFFF0000000000000), "&& NOTE: Date is before 01/01/1600"},  // -infinity
      {DoubleBytes(kFirstDay + 2147483648.0), "&& NOTE: Date is out of range"},
      {DoubleBytes(1e300), "&& NOTE: Date is out of range"},
      {BitsBytes(0x7FF0000000000000), "&& NOTE: Date is out of range"},  // infinity
      {BitsBytes(0x7FF8000000000000), "&& NOTE: Date is out of range"},  // NaN
  };
  for (const auto& c : cases) {
    DecodeHarness h;
    h.Load(c.stored);
    h.context.lineNote = "&& earlier note";
    EXPECT_EQ(decode::DecodeDateLiteral(h.context).Str(), "{  /  /  }");
    EXPECT_EQ(h.context.lineNote.Str(), c.note);
    EXPECT_TRUE(h.context.lineError);
  }
}

TEST(DayNumberToDate, StaysExactForEveryThirtyTwoBitDayNumber) {
  // 146097 days are exactly 400 years: the largest day number lands on the
  // same day of the year as its counterpart in 2010.
  constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
  decode::CalendarDate far = decode::DayNumberToDate(kLast);
  decode::CalendarDate near = decode::DayNumberToDate(kLast - 146097 * 14698);
  EXPECT_EQ(near.year, 2010);
  EXPECT_EQ(near.month, 7);
  EXPECT_EQ(near.day, 11);
  EXPECT_EQ(far.year, 2010 + 400 * 14698);
  EXPECT_EQ(far.month, 7);
  EXPECT_EQ(far.day, 11);

  DecodeHarness h;
  h.Load(DoubleBytes(kFirstDay + kLast));
  EXPECT_EQ(decode::DecodeDateLiteral(h.context).Str(), "{07/11/1210}");
  EXPECT_FALSE(h.context.lineError);
}

TEST(MergePictureField, RightAlignsTheValueIntoTheLettersRun) {
  struct {
    const char* picture;
    char letter;
    int value;
    const char* merged;
  } const cases[] = {
      {"{mm/dd/yyyy}", 'm', 3, "{03/dd/yyyy}"},
      {"{MM/dd/yyyy}", 'm', 3, "{ 3/dd/yyyy}"},   // upper case pads with spaces
      {"Mm", 'm', 5, "M5"},                        // the lower-case letter is looked for first
      {"mM", 'm', 5, "05"},                        // the run mixes cases
      {"yy", 'y', 1990, "90"},                     // only the last digits fit
      {"mmmmm", 'm', 12, "00012"},
      {"dd", 'm', 4, "dd"},                        // no run: unchanged
      {"a mm b mm", 'm', 7, "a 07 b mm"},          // the first run only
  };
  for (const auto& c : cases) {
    decode::PictureText picture(c.picture);
    decode::MergePictureField(picture, c.letter, c.value);
    EXPECT_EQ(picture.Str(), c.merged) << c.picture;
  }
  EXPECT_EQ(decode::FormatDatePicture("DD.MM.YYYY", 31).Str(), " 1. 2.1600");
}

TEST(DateLiteralText, IsTheLiteralPictureFilledIn) {
  // Across the calendar, around the year 10000 (whose first digit no longer
  // fits) and at the largest day numbers.
  std::vector<std::int32_t> days;
  for (std::int32_t day = 0; day < 3200000; day += 13) days.push_back(day);
  for (std::int32_t day = 3067900; day < 3068300; ++day) days.push_back(day);
  for (std::int32_t back = 0; back < 400; ++back) days.push_back(INT32_MAX - back);
  for (std::int32_t day : days) {
    ASSERT_EQ(decode::DateLiteralText(day).Str(), decode::FormatDatePicture("{mm/dd/yyyy}", day).Str()) << day;
  }
  EXPECT_EQ(decode::DateLiteralText(0).Str(), "{01/01/1600}");
}

}  // namespace
