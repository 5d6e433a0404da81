#include "text/string_utils.h"

#include <cstring>


namespace text {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// A long text ends at its first NUL: what follows a NUL in an appended or
// inserted string never becomes part of it.
std::string_view UpToNul(std::string_view text) {
  const void* nul = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size());
  return nul == nullptr ? text : text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
}

// Moves up to 16 bytes, the ranges allowed to overlap: every byte is loaded
// before any is stored, in two words that may overlap each other. Most
// inserted words and most of the text behind them are this short, and a
// library call costs more than the move.
inline void MoveShortBytes(const char* source, char* target, std::size_t count) {
  if (count >= 8) {
    std::uint64_t first, last;
    std::memcpy(&first, source, 8);
    std::memcpy(&last, source + count - 8, 8);
    std::memcpy(target, &first, 8);
    std::memcpy(target + count - 8, &last, 8);
  } else if (count >= 4) {
    std::uint32_t first, last;
    std::memcpy(&first, source, 4);
    std::memcpy(&last, source + count - 4, 4);
    std::memcpy(target, &first, 4);
    std::memcpy(target + count - 4, &last, 4);
  } else if (count > 0) {
    char first = source[0], middle = source[count / 2], last = source[count - 1];
    target[0] = first;
    target[count / 2] = middle;
    target[count - 1] = last;
  }
}

constexpr std::size_t kShortMove = 16;

// The same for up to 32 bytes: sixteen from each end, all loaded before
// any is stored.
inline void MoveUpTo32Bytes(const char* source, char* target, std::size_t count) {
  if (count <= kShortMove) {
    MoveShortBytes(source, target, count);
    return;
  }
  std::uint64_t first[2], last[2];
  std::memcpy(first, source, 16);
  std::memcpy(last, source + count - 16, 16);
  std::memcpy(target, first, 16);
  std::memcpy(target + count - 16, last, 16);
}

// The four bytes there hold a NUL.
bool HasNulWord(const char* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, 4);
  return WordHasNul(word);
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Code page 437 upper case for 0x81 to 0xA7; letters without an upper-case
// form in the code page lose their accent, 0 entries map to themselves.
constexpr unsigned char kUpperAccented[0xA7 - 0x81 + 1] = {
    /* 81 */ 0x9A, 0x90, 0x41, 0x8E, 0x41, 0x8F, 0x80, 0x45, 0x45, 0x45, 0x49, 0x49, 0x49,
    /* 8E */ 0, 0, 0, 0x92, 0, 0x4F, 0x99, 0x4F, 0x55, 0x55, 0x59, 0, 0, 0, 0, 0, 0, 0,
    /* A0 */ 0x41, 0x49, 0x4F, 0x55, 0xA5, 0, 0x41, 0x4F,
};

}  // namespace

ShortText TextToShort(const LongText& text) { return ShortText(text.View()); }

void ShortToText(std::string_view text, LongText& target) {
  target.Clear();
  AppendUpToNul(target, text);
}

void AppendLongUpToNul(LongText& target, std::string_view s) {
  char* to = target.chars.data() + target.length;
  if (s.size() <= 16) {
    // Nine to sixteen bytes, most names and longer words: two eight-byte
    // words that may overlap, when neither holds a NUL.
    std::uint64_t first, last;
    std::memcpy(&first, s.data(), 8);
    std::memcpy(&last, s.data() + s.size() - 8, 8);
    if (!WordHasNul(first) && !WordHasNul(last)) {
      std::memcpy(to, &first, 8);
      std::memcpy(to + s.size() - 8, &last, 8);
      target.length = static_cast<std::uint16_t>(target.length + s.size());
      return;
    }
  }
  std::string_view piece = UpToNul(s);
  MoveBytes(piece.data(), target.chars.data() + target.length, piece.size());
  target.length = static_cast<std::uint16_t>(target.length + piece.size());
}

void DeleteText(LongText& text, std::size_t position, std::size_t count) {
  std::size_t length = text.Length();
  if (position >= length || count == 0) return;
  if (count >= length - position) {
    text.Cut(position);
    return;
  }
  MoveBytes(text.chars.data() + position + count, text.chars.data() + position,
            length - position - count);
  text.Cut(length - count);
}

void ConcatText(const LongText& a, const LongText& b, LongText& target) {
  if (&target == &b && &target != &a) {
    // b is the target itself: copy it before a overwrites it.
    LongText tail = b;
    target = a;
    AppendUpToNul(target, tail.View());
    return;
  }
  if (&target != &a) target = a;
  AppendUpToNul(target, b.View());
}

namespace {

// Every insert that the short one below does not take: a piece with a NUL,
// a long piece or tail, or a text that would overflow.
[[gnu::noinline]] void InsertOtherwise(std::string_view s, LongText& text, std::size_t position) {
  // The inserted pieces are words, names and single signs: a short scan,
  // none at all for four to eight bytes that hold no NUL.
  if (s.size() <= kShortPiece) {
    bool noNul = s.size() >= 4 && !HasNulWord(s.data()) && !HasNulWord(s.data() + s.size() - 4);
    if (!noNul) {
      std::size_t end = 0;
      while (end < s.size() && s[end] != '\0') ++end;
      s = s.substr(0, end);
    }
  } else {
    s = UpToNul(s);
  }
  std::size_t length = text.Length();
  if (position > length) position = length;
  std::size_t capacity = LongText::capacity;
  std::size_t insert = s.size() < capacity - position ? s.size() : capacity - position;
  // The tail moves only as far as it still fits behind the inserted text.
  std::size_t tailRoom = capacity - position - insert;
  std::size_t tail = length - position < tailRoom ? length - position : tailRoom;
  char* at = text.chars.data() + position;
  if (tail <= kShortMove) {
    MoveShortBytes(at, at + insert, tail);
  } else {
    MoveBytes(at, at + insert, tail);
  }
  if (insert <= kShortMove) {
    MoveShortBytes(s.data(), at, insert);
  } else {
    MoveBytes(s.data(), at, insert);
  }
  text.length = static_cast<std::uint16_t>(position + insert + tail);
}

}  // namespace

void InsertShort(std::string_view s, LongText& text, std::size_t position) {
  // Nearly every insert: a word, name or sign of up to sixteen bytes
  // without a NUL, in front of at most 32 bytes, into a text with room for
  // it. Two short moves, and no registers to keep for a call.
  std::size_t size = s.size();
  std::size_t length = text.length;
  if (size <= kShortMove && size > 0 && position <= length && length - position <= 2 * kShortMove &&
      length + size <= LongText::capacity) {
    bool noNul;
    if (size >= 8) {
      std::uint64_t first, last;
      std::memcpy(&first, s.data(), 8);
      std::memcpy(&last, s.data() + size - 8, 8);
      noNul = !WordHasNul(first) && !WordHasNul(last);
    } else if (size >= 4) {
      noNul = !HasNulWord(s.data()) && !HasNulWord(s.data() + size - 4);
    } else {
      noNul = s[0] != '\0' && s[size / 2] != '\0' && s[size - 1] != '\0';
    }
    if (noNul) {
      char* at = text.chars.data() + position;
      MoveUpTo32Bytes(at, at + size, length - position);
      MoveShortBytes(s.data(), at, size);
      text.length = static_cast<std::uint16_t>(length + size);
      return;
    }
  }
  InsertOtherwise(s, text, position);
}

void TrimLeftText(const LongText& source, LongText& target) {
  std::string_view view = source.View();
  std::size_t start = 0;
  while (start < view.size() && IsBlankOrControl(view[start])) ++start;
  // In place when source and target are one text: no copy of the buffer,
  // and no move at all for the usual line without leading blanks.
  if (&target == &source) {
    if (start > 0) DeleteText(target, 0, start);
    return;
  }
  target.Assign(view.substr(start));
}

void TrimRightText(const LongText& source, LongText& target) {
  std::string_view view = source.View();
  std::size_t end = view.size();
  while (end > 0 && IsBlankOrControl(view[end - 1])) --end;
  if (&target != &source) target = source;
  target.Cut(end);
}

FixedText<2> HexByte(std::uint8_t value) {
  FixedText<2> digits;
  digits.Append(kHexDigits[value / 16]);
  digits.Append(kHexDigits[value % 16]);
  return digits;
}

ShortText TrimShort(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlankOrControl(text[end - 1])) --end;
  std::size_t start = 0;
  while (start < end && IsBlankOrControl(text[start])) ++start;
  return ShortText(text.substr(start, end - start));
}

char UpperCaseChar(char c) {
  unsigned char code = static_cast<unsigned char>(c);
  if (code >= 'a' && code <= 'z') return static_cast<char>(code - ('a' - 'A'));
  if (code >= 0x81 && code <= 0xA7) {
    unsigned char upper = kUpperAccented[code - 0x81];
    if (upper != 0) return static_cast<char>(upper);
  }
  return c;
}

ShortText UpperCaseText(std::string_view text) {
  ShortText result(text);
  for (std::size_t i = 0; i < result.Length(); ++i) result[i] = UpperCaseChar(result[i]);
  return result;
}

void MoveBytes(const void* source, void* target, std::size_t count) {
  if (count == 0) return;
  std::memmove(target, source, count);
}

std::string_view CutAtBlank(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] != '\0' && text[end] != ' ') ++end;
  return text.substr(0, end);
}

void LowerCaseAscii(char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] + ('a' - 'A'));
  }
}

void UpperCaseAscii(char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - ('a' - 'A'));
  }
}

}  // namespace text
