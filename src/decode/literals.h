// The literal operands of compiled lines: byte and word numbers, colour
// pairs, decimal numbers from their stored doubles, and strings with their
// delimiters. Each decoder reads the bytes after its token.
#pragma once

#include <cstdint>

#include "decode/text.h"
#include "fxp/decode_context.h"

namespace fxp {
struct FxpReader;
}

namespace decode {

ShortText DecodeByteNumber(fxp::DecodeContext& context);     // after 0xF8
ShortText DecodeWordNumber(fxp::DecodeContext& context);     // after 0xF9
ShortText DecodeDecimalNumber(fxp::DecodeContext& context);  // after 0xFA
long double ReadDouble(fxp::FxpReader& reader);
long double PowerOfTwo(std::int16_t base, std::int16_t exponent);
ShortText ColourPairText(std::uint8_t attribute);
// The length byte and the text, without delimiters.
ShortText ReadCountedString(fxp::DecodeContext& context);
// After 0xFB inside an expression: the text, and the opening and closing
// delimiter (empty when noDelimiters is set).
ShortText DecodeStringLiteral(fxp::DecodeContext& context, FixedText<2>& delimiters);

}  // namespace decode
