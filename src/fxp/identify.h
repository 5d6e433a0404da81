// Names the kind of a compiled xBase file that is not a compiled FoxPro
// program, from its first three bytes, and the tool that handles it.
#pragma once

#include <cstdint>
#include <string_view>

namespace fxp {

// Writes the verdict to the screen, whatever the output device.
void IdentifyFile(std::string_view name, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

}  // namespace fxp
