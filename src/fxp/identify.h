// Names the kind of a compiled xBase file that is not a compiled FoxPro
// program, from its first three bytes, and the tool that handles it.
#pragma once

#include <cstdint>
#include <string_view>

namespace fxp {

// Writes the verdict to the screen, whatever the output device.
void IdentifyFile(std::string_view name, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

// The verdict on a file that begins FE F2 but is not one of the variants
// decoded, from its bytes 2 and 3 (the build) and 4 (the compiler release).
void IdentifyFoxPro2File(std::string_view name, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4);

}  // namespace fxp
