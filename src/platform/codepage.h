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

namespace platform {

// The Unicode character of a code page 437 byte; 0x00-0x1F and 0x7F give
// their graphic forms (arrows, the Enter symbol), as the PC screen shows them.
char32_t Cp437ToUnicode(unsigned char byte);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// The characters of the upper half (0x80-0xFF) of a single-byte code page;
// the lower half is ASCII in every page offered. A byte the page leaves
// undefined is U+FFFD.
struct CodePage {
  std::uint16_t number = 437;
  std::array<char32_t, 128> high{};
};

// The pages a user may choose: 437, 850, 852, 866, 1250, 1252.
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

// Appends the bytes as UTF-8: the upper half through the page, the lower
// half (control characters included) unchanged.
void AppendAsUtf8(std::string& out, std::string_view bytes, const CodePage& page);

}  // namespace platform
