// The literal operands of compiled lines: byte and word numbers, colour
// pairs, decimal numbers from their stored doubles, and strings with their
// delimiters. Each decoder reads the bytes after its token.
#pragma once

#include <cstdint>

#include "decode/decode_context.h"
#include "text/text.h"

namespace fxp {
struct FxpReader;
}

namespace decode {

text::ShortText DecodeByteNumber(decode::DecodeContext& context);     // after 0xF8
text::ShortText DecodeWordNumber(decode::DecodeContext& context);     // after 0xF9
text::ShortText DecodeDecimalNumber(decode::DecodeContext& context);  // after 0xFA
// FE F2 only: a width byte and a signed 32-bit integer (after 0xE9), and a
// signed 16.16 fixed-point screen coordinate written with 3 decimals (after
// 0xE7).
text::ShortText DecodeLongNumber(decode::DecodeContext& context);
text::ShortText DecodeFixedPoint(decode::DecodeContext& context);
long double ReadDouble(fxp::FxpReader& reader);
long double PowerOfTwo(std::int16_t base, std::int16_t exponent);
text::ShortText ColourPairText(std::uint8_t attribute);
// The length (a byte in FE 2B files, 16 bits in FE F2 files) and the text,
// without delimiters.
text::ShortText ReadCountedString(decode::DecodeContext& context);
// After 0xFB inside an expression: the text, and the opening and closing
// delimiter (empty when noDelimiters is set).
text::ShortText DecodeStringLiteral(decode::DecodeContext& context, text::FixedText<2>& delimiters);

}  // namespace decode
