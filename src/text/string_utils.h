// Text operations the decoders share: long texts of up to 1280 characters
// (every operation keeps only the first 1280), hexadecimal digits, upper case
// over code page 437, trimming, and the byte move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/codepage.h"
#include "text/text.h"

namespace text {

ShortText TextToShort(const LongText& text);
void ShortToText(std::string_view text, LongText& target);
void DeleteText(LongText& text, std::size_t position, std::size_t count);
void ConcatText(const LongText& a, const LongText& b, LongText& target);
inline constexpr std::size_t kShortPiece = 8;
// One of the word's bytes is NUL: a byte borrows in the subtraction only
// where it was zero (the low bytes' borrows cannot make a false hit).
template <typename Word>
constexpr bool WordHasNul(Word word) {
  constexpr Word ones = static_cast<Word>(~Word{0}) / 0xFF;
  return ((word - ones) & ~word & (ones * 0x80)) != 0;
}
// The same for a piece longer than kShortPiece that fits the room left.
void AppendLongUpToNul(LongText& target, std::string_view s);
// Appends s up to its first NUL, cut to the room left: the step of every
// operation above that adds a string.
inline void AppendUpToNul(LongText& target, std::string_view s) {
  std::size_t room = LongText::capacity - target.length;
  std::size_t take = s.size() < room ? s.size() : room;
  // A cut keeps a double-byte character whole or leaves it out.
  if (take < s.size()) {
    std::size_t whole = platform::PairSafeLength(s, take, platform::TextCodePage());
    if (whole < take) take = whole;
  }
  if (take > kShortPiece) {
    AppendLongUpToNul(target, s.substr(0, take));
    return;
  }
  char* to = target.chars.data() + target.length;
  if (take >= 4) {
    // Four to eight bytes as two words that may overlap, when neither holds
    // a NUL: both are loaded before either is stored.
    std::uint32_t first, last;
    std::memcpy(&first, s.data(), 4);
    std::memcpy(&last, s.data() + take - 4, 4);
    if (!WordHasNul(first) && !WordHasNul(last)) {
      std::memcpy(to, &first, 4);
      std::memcpy(to + take - 4, &last, 4);
      target.length = static_cast<std::uint16_t>(target.length + take);
      return;
    }
  }
  std::size_t i = 0;
  // Most pieces are a word or a name: copy and look for the NUL at once.
  // A source inside the target lies before its end, so a forward copy is safe.
  while (i < take && s[i] != '\0') {
    to[i] = s[i];
    ++i;
  }
  target.length = static_cast<std::uint16_t>(target.length + i);
}
inline void AppendShort(const LongText& text, std::string_view s, LongText& target) {
  if (&target != &text) target = text;
  AppendUpToNul(target, s);
}
void InsertShort(std::string_view s, LongText& text, std::size_t position);
void TrimLeftText(const LongText& source, LongText& target);
void TrimRightText(const LongText& source, LongText& target);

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

}  // namespace text
