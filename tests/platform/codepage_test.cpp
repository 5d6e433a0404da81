// The code pages a user may name: each shows its own letters where it
// differs from 437, through the C library's converters.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

namespace {

platform::CodePage Loaded(std::uint16_t number) {
  platform::CodePage page;
  EXPECT_TRUE(platform::LoadCodePage(number, page)) << number;
  return page;
}

char32_t At(const platform::CodePage& page, unsigned char byte) { return page.high[byte - 0x80]; }

TEST(CodePage, TheConverterFor437AgreesWithTheProgramsOwnMap) {
  platform::CodePage page = Loaded(437);
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ(At(page, static_cast<unsigned char>(byte)), platform::Cp437ToUnicode(static_cast<unsigned char>(byte)))
        << std::hex << byte;
  }
}

TEST(CodePage, EachPageShowsItsOwnLettersWhere437HasOthers) {
  struct Letter {
    std::uint16_t page;
    unsigned char byte;
    char32_t shown;   // in 437 the byte is another character
  };
  const Letter letters[] = {
      // 850: the Western letters that replace 437's Greek and line drawing.
      {850, 0x9B, U'\u00F8'}, {850, 0x9D, U'\u00D8'}, {850, 0xD0, U'\u00F0'}, {850, 0xE7, U'\u00FE'},
      {850, 0xB5, U'\u00C1'}, {850, 0xE0, U'\u00D3'},
      // 852: Czech and Polish.
      {852, 0x9F, U'\u010D'}, {852, 0xD8, U'\u011B'}, {852, 0xFD, U'\u0159'}, {852, 0xE7, U'\u0161'},
      {852, 0xA7, U'\u017E'}, {852, 0x85, U'\u016F'}, {852, 0x9C, U'\u0165'}, {852, 0xA5, U'\u0105'},
      {852, 0x88, U'\u0142'}, {852, 0xE4, U'\u0144'}, {852, 0xAC, U'\u010C'}, {852, 0xA6, U'\u017D'},
      // 866: Cyrillic.
      {866, 0x80, U'\u0410'}, {866, 0x9F, U'\u042F'}, {866, 0xA0, U'\u0430'}, {866, 0xE0, U'\u0440'},
      {866, 0xEF, U'\u044F'}, {866, 0xF0, U'\u0401'}, {866, 0xF1, U'\u0451'},
      // 1250: Central European Windows.
      {1250, 0x8A, U'\u0160'}, {1250, 0x9A, U'\u0161'}, {1250, 0xE8, U'\u010D'}, {1250, 0xF8, U'\u0159'},
      {1250, 0xEC, U'\u011B'}, {1250, 0xB3, U'\u0142'}, {1250, 0xF9, U'\u016F'}, {1250, 0x80, U'\u20AC'},
      // 1252: Western Windows.
      {1252, 0x80, U'\u20AC'}, {1252, 0xE9, U'\u00E9'}, {1252, 0xC4, U'\u00C4'}, {1252, 0xDF, U'\u00DF'},
      {1252, 0xF1, U'\u00F1'}, {1252, 0x9C, U'\u0153'},
  };
  for (const Letter& letter : letters) {
    SCOPED_TRACE(testing::Message() << letter.page << " byte " << std::hex << int{letter.byte});
    platform::CodePage page = Loaded(letter.page);
    EXPECT_EQ(page.number, letter.page);
    EXPECT_EQ(At(page, letter.byte), letter.shown);
    EXPECT_NE(platform::Cp437ToUnicode(letter.byte), letter.shown);
  }
  // Where the DOS pages share 437's line drawing, they keep it.
  for (std::uint16_t number : {850, 852, 866}) {
    EXPECT_EQ(At(Loaded(number), 0xC9), U'\u2554') << number;
  }
}

TEST(CodePage, BytesAPageLeavesUndefinedShowTheReplacementCharacter) {
  for (unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(At(Loaded(1252), byte), U'\uFFFD') << std::hex << int{byte};
  }
  for (unsigned char byte : {0x81, 0x83, 0x88, 0x90, 0x98}) {
    EXPECT_EQ(At(Loaded(1250), byte), U'\uFFFD') << std::hex << int{byte};
  }
}

TEST(CodePage, OnlyTheOfferedPagesLoad) {
  platform::CodePage page;
  for (std::uint16_t number : {0, 1, 437 + 1, 1255, 1256, 65001, 20866}) {
    EXPECT_FALSE(platform::IsOfferedCodePage(number)) << number;
    EXPECT_FALSE(platform::LoadCodePage(number, page)) << number;
  }
  for (std::uint16_t number : {437, 850, 852, 866, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1257}) {
    EXPECT_TRUE(platform::IsOfferedCodePage(number));
  }
}

// A greeting or a word as a Windows program of each family holds it.
TEST(CodePage, EachWindowsFamilyReadsItsOwnText) {
  struct Text {
    std::uint16_t page;
    std::string_view bytes;
    std::string_view shown;
  };
  const Text texts[] = {
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
      {1250, "P\xF8\xEDli\x9A", "Příliš"},
      {1253, "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1", "Καλημέρα"},
      {1254, "\xDE\xF0\xDD\xFD", "Şğİı"},
      {1257, "\xC0\xE8\xEB\xF0\xFE", "Ąčėšž"},
      {874, "\xCA\xC7\xD1\xCA\xB4\xD5", "สวัสดี"},
      // The double-byte pages: a pair is one character; 932 keeps its
      // single-byte katakana, and a trail byte may be an ASCII one ('{').
      {936, "\xD6\xD0\xCE\xC4 ok", "中文 ok"},
      {950, "\xA4\xA4\xA4\xE5", "中文"},
      {932, "\x93\xFA\x96\x7B\xB1", "日本ｱ"},
      {949, "\xC7\xD1\xB1\xB9", "한국"},
  };
  for (const Text& text : texts) {
    std::string out;
    platform::AppendAsUtf8(out, text.bytes, Loaded(text.page));
    EXPECT_EQ(out, text.shown) << text.page;
  }
  // A lead byte without its trail is no character.
  std::string out;
  platform::AppendAsUtf8(out, "a\xD6", Loaded(936));
  EXPECT_EQ(out, "a\uFFFD");
}

TEST(CodePage, ACutNeverSplitsAPair) {
  struct Cut {
    std::uint16_t page;
    std::string_view bytes;
    std::size_t cut, kept;
  };
  const Cut cuts[] = {
      {936, "\xD6\xD0\xCE\xC4", 3, 2}, {936, "\xD6\xD0\xCE\xC4", 2, 2}, {936, "a\xD6\xD0", 2, 1},
      {932, "\x93\xFA\xB1\x96\x7B", 4, 3},  // the katakana byte is whole by itself
      {949, "\xC7\xD1\xB1\xB9", 1, 0},
      {1251, "\xCF\xF0\xE8", 2, 2},           // a single-byte page cuts anywhere
  };
  for (const Cut& c : cuts) {
    EXPECT_EQ(platform::PairSafeLength(c.bytes, c.cut, Loaded(c.page)), c.kept) << c.page << " at " << c.cut;
  }
}

TEST(CodePage, Utf8KeepsTheLowerHalfAndConvertsTheUpper) {
  platform::CodePage czech = Loaded(852);
  std::string out;
  // "Kůň" and a tab, a CR and a NUL, which stay as they are.
  platform::AppendAsUtf8(out, std::string_view("K\x85\xE4\t\r\0x", 7), czech);
  EXPECT_EQ(out, std::string("K\xC5\xAF\xC5\x84\t\r\0x", 9));
  out.clear();
  platform::AppendAsUtf8(out, "\x80", Loaded(1252));
  EXPECT_EQ(out, "\xE2\x82\xAC");
}

}  // namespace
