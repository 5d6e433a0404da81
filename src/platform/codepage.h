// Texts are bytes of a DOS or Windows code page. The program's own texts
// (messages, frames, the menu) are code page 437; the decoded programs are
// in the page they were written in, 437 unless the user names another.
// UTF-8 terminals are shown the bytes through the page's map; files and
// piped output keep the bytes unchanged unless UTF-8 is asked for.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Unicode character of a code page 437 byte; 0x00-0x1F and 0x7F give
// their graphic forms (arrows, the Enter symbol), as the PC screen shows them.
char32_t Cp437ToUnicode(unsigned char byte);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// The characters of the upper half (0x80-0xFF) of a code page; the lower
// half is ASCII in every page offered. A byte the page leaves undefined is
// U+FFFD. The double-byte pages (932, 936, 949, 950) write most characters
// as a lead byte of the upper half and a trail byte: a lead is only ever
// read, shown and cut together with its trail.
struct CodePage {
  std::uint16_t number = 437;
  std::array<char32_t, 128> high{};
  bool doubleByte = false;
  std::array<bool, 128> lead{};   // the upper-half bytes that begin a pair
  std::vector<char32_t> pairs;    // by (lead - 0x80) * 256 + trail; U+FFFD: no pair
};

// The pages a user may choose: the DOS pages 437, 850, 852, 866 and the
// Windows pages 874, 932, 936, 949, 950 and 1250 to 1254 and 1257.
bool IsOfferedCodePage(std::uint16_t number);
// Code page 437 from the map above, as the program's own texts use it.
const CodePage& Cp437();
// Fills the page from the C library's converter; false when the number is
// not offered or the host has no converter for it.
bool LoadCodePage(std::uint16_t number, CodePage& page);

// The page of the decoded programs, 437 until it is chosen. It is chosen
// once, before any file is decoded, and only read afterwards (also by the
// threads that decode ahead).
const CodePage& TextCodePage();
void SetTextCodePage(const CodePage& page);

// Appends the bytes as UTF-8: the upper half through the page, a pair of a
// double-byte page as its one character, the lower half (control characters
// included) unchanged.
void AppendAsUtf8(std::string& out, std::string_view bytes, const CodePage& page);

// The characters of the bytes when they are UTF-8 (as host file names are);
// false, and nothing appended, when they are not.
bool DecodeUtf8Text(std::string_view bytes, std::u32string& characters);
// How many terminal columns the character takes: 2 for the wide characters
// of East Asian scripts, else 1.
int CharacterColumns(char32_t character);

// The length of the longest start of the bytes, at most `cut`, that does not
// end with a lead byte whose trail is past the cut: where a text must be cut
// short.
std::size_t PairSafeLength(std::string_view bytes, std::size_t cut, const CodePage& page);

}  // namespace platform
