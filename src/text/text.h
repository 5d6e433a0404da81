// Counted texts of fixed capacity: the system's strings. Assigning or
// appending a longer text keeps only what fits, without a message.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace text {

template <std::size_t N>
struct FixedText {
  static_assert(N > 0 && N <= 65535);
  static constexpr std::size_t capacity = N;

  // Only the first `length` characters are ever read; the rest is left unset,
  // so that making, copying and returning a text costs its length, not its
  // capacity (the decoder makes several texts per token).
  std::array<char, N> chars;
  std::uint16_t length = 0;

  constexpr FixedText() = default;
  constexpr FixedText(std::string_view text) { Assign(text); }
  constexpr FixedText(const char* text) { Assign(std::string_view(text)); }
  constexpr FixedText(const FixedText& other) : length(other.length) { CopyChars(other); }
  template <std::size_t M>
  constexpr FixedText(const FixedText<M>& other) { Assign(other.View()); }

  constexpr FixedText& operator=(const FixedText& other) {
    if (this != &other) {
      length = other.length;
      CopyChars(other);
    }
    return *this;
  }
  constexpr FixedText& operator=(std::string_view text) { Assign(text); return *this; }
  constexpr FixedText& operator=(const char* text) { Assign(std::string_view(text)); return *this; }
  template <std::size_t M>
  constexpr FixedText& operator=(const FixedText<M>& other) { Assign(other.View()); return *this; }

  constexpr void Assign(std::string_view text) {
    std::size_t take = text.size() < N ? text.size() : N;
    // The text may be a part of this one, so never before its start: a
    // forward copy is safe. A word or a name is a few bytes, copied without
    // a call.
    if constexpr (N <= kWholeCopy) {
      for (std::size_t i = 0; i < take; ++i) chars[i] = text[i];
    } else {
      std::char_traits<char>::move(chars.data(), text.data(), take);
    }
    length = static_cast<std::uint16_t>(take);
  }
  constexpr void Append(std::string_view text) {
    std::size_t room = N - length;
    std::size_t take = text.size() < room ? text.size() : room;
    std::char_traits<char>::move(chars.data() + length, text.data(), take);
    length = static_cast<std::uint16_t>(length + take);
  }
  constexpr void Append(char c) {
    if (length < N) chars[length++] = c;
  }
  constexpr void Clear() { length = 0; }
  constexpr void Cut(std::size_t newLength) {
    if (newLength < length) length = static_cast<std::uint16_t>(newLength);
  }

  constexpr std::string_view View() const { return std::string_view(chars.data(), length); }
  std::string Str() const { return std::string(View()); }
  constexpr std::size_t Length() const { return length; }
  constexpr bool Empty() const { return length == 0; }
  constexpr char operator[](std::size_t i) const { return chars[i]; }
  constexpr char& operator[](std::size_t i) { return chars[i]; }

  friend constexpr bool operator==(const FixedText& a, std::string_view b) { return a.View() == b; }
  template <std::size_t M>
  friend constexpr bool operator==(const FixedText& a, const FixedText<M>& b) { return a.View() == b.View(); }

 private:
  // A keyword or a name is copied whole, in a few moves and without a call:
  // the decoder returns one by value for nearly every token.
  static constexpr std::size_t kWholeCopy = 16;
  constexpr void CopyChars(const FixedText& other) {
    if constexpr (N <= kWholeCopy) {
      if (!std::is_constant_evaluated()) {
        std::memcpy(chars.data(), other.chars.data(), N);
        return;
      }
    }
    std::char_traits<char>::copy(chars.data(), other.chars.data(), other.length);
  }

};

using ShortText = FixedText<255>;    // an ordinary string
using LongText = FixedText<1280>;    // the line and expression being built
using NameText = FixedText<10>;      // a keyword or a name

}  // namespace text
