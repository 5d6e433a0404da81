// Text operations the decoders share: long texts of up to 1280 characters
// (every operation keeps only the first 1280), hexadecimal digits, upper case
// over code page 437, trimming, and the byte move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decode/text.h"

namespace driver {
struct TextOutput;
}

namespace decode {

ShortText TextToShort(const LongText& text);
void ShortToText(std::string_view text, LongText& target);
void DeleteText(LongText& text, std::size_t position, std::size_t count);
void ConcatText(const LongText& a, const LongText& b, LongText& target);
void AppendShort(const LongText& text, std::string_view s, LongText& target);
void InsertShort(std::string_view s, LongText& text, std::size_t position);
void TrimLeftText(const LongText& source, LongText& target);
void TrimRightText(const LongText& source, LongText& target);
// Writes the text without a line end; false when the output failed.
bool WriteText(driver::TextOutput& output, const LongText& text);

FixedText<2> HexByte(std::uint8_t value);
ShortText TrimShort(std::string_view text);
char UpperCaseChar(char c);
ShortText UpperCaseText(std::string_view text);
void MoveBytes(const void* source, void* target, std::size_t count);

// Up to, not including, the first NUL or space.
std::string_view CutAtBlank(std::string_view text);
// A-Z to a-z / a-z to A-Z; other characters stay.
void LowerCaseAscii(char* text, std::size_t length);
void UpperCaseAscii(char* text, std::size_t length);

}  // namespace decode
