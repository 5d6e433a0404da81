#include "text/string_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using text::LongText;

LongText Long(const std::string& text) { return LongText(text); }

TEST(LongText, AppendKeepsOnlyTheFirst1280Characters) {
  LongText text = Long(std::string(1279, 'x'));
  text::AppendShort(text, "abcde", text);
  ASSERT_EQ(text.Length(), 1280u);
  EXPECT_EQ(text[1279], 'a');

  LongText other;
  text::AppendShort(Long("ab"), "cd", other);
  EXPECT_EQ(other, "abcd");
}

TEST(LongText, ConcatMayTargetEitherOperand) {
  LongText a = Long("left ");
  LongText b = Long("right");
  text::ConcatText(a, b, a);
  EXPECT_EQ(a, "left right");
  LongText c = Long("x");
  text::ConcatText(Long("y"), c, c);
  EXPECT_EQ(c, "yx");
  LongText big = Long(std::string(1000, 'a'));
  text::ConcatText(big, big, big);
  EXPECT_EQ(big.Length(), 1280u);
}

TEST(LongText, InsertCases) {
  struct Case {
    std::string text;
    std::string s;
    std::size_t position;
    std::string expected;
  };
  const Case cases[] = {
      {"", "abc", 0, "abc"},
      {"ab", "XY", 3, "abXY"},  // beyond the length: appends
      {"abcd", "XY", 2, "abXYcd"},
      {"abcd", "", 1, "abcd"},
  };
  for (const Case& c : cases) {
    LongText text = Long(c.text);
    text::InsertShort(c.s, text, c.position);
    EXPECT_EQ(text, c.expected) << c.text << " + " << c.s << " at " << c.position;
  }
}

TEST(LongText, InsertKeepsTheBoundByCuttingTailThenInsertedText) {
  LongText text = Long(std::string(1278, 'a') + "bc");
  text::InsertShort("XYZ", text, 1277);
  ASSERT_EQ(text.Length(), 1280u);
  EXPECT_EQ(text.View().substr(1277), "XYZ");

  LongText near = Long(std::string(1275, 'a') + "tail!");
  text::InsertShort("12", near, 1275);
  ASSERT_EQ(near.Length(), 1280u);
  EXPECT_EQ(near.View().substr(1275), "12tai");
}

TEST(LongText, DeleteCases) {
  struct Case {
    std::size_t position;
    std::size_t count;
    std::string expected;
  };
  const Case cases[] = {
      {5, 1, "abcde"},   // at the length: nothing
      {9, 1, "abcde"},   // beyond
      {1, 2, "ade"},
      {2, 99, "ab"},     // running past the end cuts at the position
      {0, 5, ""},
  };
  for (const Case& c : cases) {
    LongText text = Long("abcde");
    text::DeleteText(text, c.position, c.count);
    EXPECT_EQ(text, c.expected) << c.position << "," << c.count;
  }
}

TEST(LongText, TrimRemovesSpacesAndControlCharacters) {
  LongText text = Long("\t \x01 word \x1F\t ");
  LongText left;
  text::TrimLeftText(text, left);
  EXPECT_EQ(left, "word \x1F\t ");
  text::TrimRightText(text, text);
  EXPECT_EQ(text, "\t \x01 word");
  text::TrimLeftText(text, text);
  EXPECT_EQ(text, "word");
}

TEST(LongText, NulEndsTheText) {
  LongText text;
  text::ShortToText(std::string_view("ab\0cd", 5), text);
  EXPECT_EQ(text, "ab");
  text::AppendShort(text, std::string_view("x\0y", 3), text);
  EXPECT_EQ(text, "abx");
}

// What appending and inserting mean: the piece up to its first NUL, placed
// in the text, and the result cut to 1280 characters.
std::string UpToNul(const std::string& s) { return s.substr(0, s.find('\0')); }
std::string Cut(const std::string& s) { return s.substr(0, std::min<std::size_t>(s.size(), 1280)); }

// Pieces of every length the copies treat apart (by bytes, by four- and
// eight-byte words, through the library), with a NUL in each place or none.
std::vector<std::string> Pieces() {
  std::vector<std::string> pieces;
  for (std::size_t length = 0; length <= 20; ++length) {
    std::string piece;
    for (std::size_t i = 0; i < length; ++i) piece += static_cast<char>('a' + i);
    pieces.push_back(piece);
    for (std::size_t nul = 0; nul < length; ++nul) {
      std::string withNul = piece;
      withNul[nul] = '\0';
      pieces.push_back(withNul);
    }
  }
  return pieces;
}

TEST(LongText, AppendAndInsertMatchTheirMeaningForEveryPieceLengthAndNul) {
  const std::vector<std::string> pieces = Pieces();
  for (std::size_t base : {0u, 5u, 1270u, 1276u, 1280u}) {
    std::string before(base, 'x');
    for (const std::string& piece : pieces) {
      LongText text = Long(before);
      text::AppendShort(text, piece, text);
      ASSERT_EQ(text.Str(), Cut(before + UpToNul(piece))) << base << " + " << piece.size();
    }
  }
  // Tails of every length up to past the short moves, also where the text
  // runs into the bound.
  for (std::size_t position : {0u, 3u, 1250u, 1275u}) {
    for (std::size_t tail = 0; tail <= 40; ++tail) {
      std::string before(position, 'x');
      for (std::size_t i = 0; i < tail; ++i) before += static_cast<char>('A' + i % 26);
      before = Cut(before);
      for (const std::string& piece : pieces) {
        LongText text = Long(before);
        text::InsertShort(piece, text, position);
        std::string expected = Cut(before.substr(0, position) + UpToNul(piece) + before.substr(position));
        ASSERT_EQ(text.Str(), expected) << position << " tail " << tail << " piece " << piece.size();
      }
    }
  }
}

TEST(LongText, TextToShortTakesTheFirst255) {
  LongText text = Long(std::string(200, 'a') + std::string(100, 'b'));
  text::ShortText s = text::TextToShort(text);
  ASSERT_EQ(s.Length(), 255u);
  EXPECT_EQ(s[254], 'b');
  EXPECT_EQ(s[199], 'a');
}

TEST(ShortText, HexByte) {
  EXPECT_EQ(text::HexByte(0x00), "00");
  EXPECT_EQ(text::HexByte(0x0A), "0A");
  EXPECT_EQ(text::HexByte(0xAB), "AB");
  EXPECT_EQ(text::HexByte(0xFF), "FF");
}

TEST(ShortText, TrimShortBothEnds) {
  EXPECT_EQ(text::TrimShort("  \t12.50 \x02"), "12.50");
  EXPECT_EQ(text::TrimShort(" \t "), "");
  EXPECT_EQ(text::TrimShort("a b"), "a b");
}

TEST(ShortText, UpperCaseCharOverCodePage437) {
  struct Case {
    unsigned char in;
    unsigned char out;
  };
  const Case cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'{', '{'}, {0x80, 0x80}, {0x9A, 0x9A},
      {0x87, 0x80}, {0x81, 0x9A}, {0xA4, 0xA5}, {0x85, 0x41}, {0x94, 0x99}, {0x91, 0x92},
      {0x8E, 0x8E}, {0x9B, 0x9B}, {0xA5, 0xA5}, {0xA7, 0x4F}, {0xA8, 0xA8}, {0xE1, 0xE1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<unsigned char>(text::UpperCaseChar(static_cast<char>(c.in))), c.out)
        << std::hex << int(c.in);
  }
  EXPECT_EQ(text::UpperCaseText("main\x87x"), "MAIN\x80X");
}

TEST(ShortText, MoveBytesOverlapsBothWays) {
  char up[] = "abcdef";
  text::MoveBytes(up + 1, up, 4);
  EXPECT_STREQ(up, "bcdeef");
  char down[] = "abcdef";
  text::MoveBytes(down, down + 1, 4);
  EXPECT_STREQ(down, "aabcdf");
  char none[] = "ab";
  text::MoveBytes(nullptr, none, 0);
  EXPECT_STREQ(none, "ab");
}

TEST(ShortText, CutAtBlankAndAsciiCase) {
  EXPECT_EQ(text::CutAtBlank(std::string_view("PRINTIT\0\0\0", 10)), "PRINTIT");
  EXPECT_EQ(text::CutAtBlank("TOTAL     "), "TOTAL");
  EXPECT_EQ(text::CutAtBlank("AB CD"), "AB");
  EXPECT_EQ(text::CutAtBlank("ABCDEFGHIJ"), "ABCDEFGHIJ");
  char name[] = "Cust_NO\x8E";
  text::LowerCaseAscii(name, sizeof name - 1);
  EXPECT_STREQ(name, "cust_no\x8E");
  text::UpperCaseAscii(name, sizeof name - 1);
  EXPECT_STREQ(name, "CUST_NO\x8E");
}

}  // namespace
