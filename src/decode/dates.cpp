#include "decode/dates.h"

#include <cmath>
#include <limits>

#include "decode/literals.h"
#include "text/string_utils.h"

namespace decode {
namespace {

constexpr long double kJulianDayOf1600 = 2305448.0L;
constexpr std::string_view kBlankDate = "{  /  /  }";
constexpr std::string_view kDatePicture = "{mm/dd/yyyy}";

// Nearest integer, a half to the even neighbour.
long double RoundHalfEven(long double value) {
  long double whole = std::floor(value);
  long double rest = value - whole;
  if (rest > 0.5L) return whole + 1.0L;
  if (rest < 0.5L) return whole;
  return std::fmod(whole, 2.0L) == 0.0L ? whole : whole + 1.0L;
}

}  // namespace

text::ShortText DecodeDateLiteral(decode::DecodeContext& context) {
  long double stored = ReadDouble(*context.reader);
  // The 2.x compilers store the empty date {  /  /  } as day 0.
  if (stored == 0.0L && context.rules.zeroDayIsBlankDate) return text::ShortText(kBlankDate);
  long double day = RoundHalfEven(stored - kJulianDayOf1600);
  if (day < 0.0L) {
    context.lineNote = "&& NOTE: Date is before 01/01/1600";
    context.lineError = true;
    return text::ShortText(kBlankDate);
  }
  // A day count beyond 32 bits (or a value that could not be held at all) is
  // no date the compiler writes; it shows blank and flags the line.
  if (!(day <= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))) {
    context.lineNote = "&& NOTE: Date is out of range";
    context.lineError = true;
    return text::ShortText(kBlankDate);
  }
  return DateLiteralText(static_cast<std::int32_t>(day));
}

text::ShortText DateLiteralText(std::int32_t dayNumber) {
  // The picture is fixed, so its fields are written in place rather than
  // looked for in it, as merging would.
  CalendarDate date = DayNumberToDate(dayNumber);
  auto digit = [](int value, int weight) { return static_cast<char>('0' + (value / weight) % 10); };
  const char text[] = {'{', digit(date.month, 10), digit(date.month, 1), '/', digit(date.day, 10), digit(date.day, 1),
                       '/', digit(date.year, 1000), digit(date.year, 100), digit(date.year, 10), digit(date.year, 1), '}'};
  static_assert(sizeof(text) == kDatePicture.size());
  return text::ShortText(std::string_view(text, sizeof(text)));
}

CalendarDate DayNumberToDate(std::int32_t dayNumber) {
  CalendarDate date;
  // 64-bit arithmetic keeps the quarter-day count exact for every 32-bit day
  // number; negative day numbers are not dates and count as the first day.
  std::int64_t j = dayNumber < 0 ? 0 : dayNumber;
  if (j <= 59) {
    date.year = 1600;
    if (j <= 30) {
      date.month = 1;
      date.day = static_cast<int>(j + 1);
    } else {
      date.month = 2;
      date.day = static_cast<int>(j - 30);
    }
    return date;
  }
  std::int64_t t = 4 * (j - 59) - 1;
  std::int64_t u = ((t % 146097) / 4) * 4 + 3;
  std::int64_t year = 100 * (t / 146097) + u / 1461;
  std::int64_t w = 5 * (((u % 1461) + 4) / 4) - 3;
  std::int64_t month = w / 153;
  std::int64_t day = ((w % 153) + 5) / 5;
  if (month < 10) {
    month += 3;
  } else {
    month -= 9;
    year += 1;
  }
  date.year = static_cast<int>(year + 1600);
  date.month = static_cast<int>(month);
  date.day = static_cast<int>(day);
  return date;
}

PictureText FormatDatePicture(std::string_view picture, std::int32_t dayNumber) {
  PictureText text(picture);
  CalendarDate date = DayNumberToDate(dayNumber);
  MergePictureField(text, 'm', date.month);
  MergePictureField(text, 'd', date.day);
  MergePictureField(text, 'y', date.year);
  return text;
}

void MergePictureField(PictureText& picture, char letter, int value) {
  std::string_view view = picture.View();
  std::size_t start = view.find(letter);
  if (start == std::string_view::npos) start = view.find(text::UpperCaseChar(letter));
  if (start == std::string_view::npos) return;
  char upper = text::UpperCaseChar(letter);
  std::size_t end = start;
  while (end < view.size() && text::UpperCaseChar(view[end]) == upper) ++end;

  // Only the magnitude's last digits that fit are written.
  unsigned long rest = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  bool digitsLeft = true;
  for (std::size_t i = end; i > start; --i) {
    std::size_t at = i - 1;
    if (digitsLeft) {
      picture[at] = static_cast<char>('0' + rest % 10);
      rest /= 10;
      digitsLeft = rest != 0;
    } else {
      // Lower-case letters pad with zeros, upper-case ones with spaces.
      picture[at] = text::UpperCaseChar(picture[at]) == picture[at] ? ' ' : '0';
    }
  }
}

}  // namespace decode
