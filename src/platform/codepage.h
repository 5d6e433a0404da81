// Texts are bytes of code page 437; UTF-8 terminals are shown them through
// this map. Files and piped output keep the bytes unchanged.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The Unicode character of a code page 437 byte; 0x00-0x1F and 0x7F give
// their graphic forms (arrows, the Enter symbol), as the PC screen shows them.
char32_t Cp437ToUnicode(unsigned char byte);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
