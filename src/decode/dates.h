// Date literals: the stored Julian day number as a {mm/dd/yyyy} text, over
// the Gregorian calendar counted from 1 January 1600.
#pragma once

#include <cstdint>
#include <string_view>

#include "decode/decode_context.h"
#include "text/text.h"

namespace decode {

struct CalendarDate {
  int day = 1;
  int month = 1;
  int year = 1600;
};

using PictureText = text::FixedText<40>;

text::ShortText DecodeDateLiteral(decode::DecodeContext& context);    // after 0xEE
CalendarDate DayNumberToDate(std::int32_t dayNumber);        // 0 is 1 January 1600
PictureText FormatDatePicture(std::string_view picture, std::int32_t dayNumber);
// The literal's text, {mm/dd/yyyy} filled in: each field the value's last
// digits, zero-padded.
text::ShortText DateLiteralText(std::int32_t dayNumber);
void MergePictureField(PictureText& picture, char letter, int value);

}  // namespace decode
