// Names the kind of a compiled xBase file that is not a compiled FoxPro
// program, from its first three bytes, and the tool that handles it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fxp {

// Writes the verdict to the screen, whatever the output device, and returns
// what the file is ("an encrypted FoxPro file").
std::string IdentifyFile(std::string_view name, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

// The first line of a verdict: the name, " is a" and the kind ("n encrypted
// FoxPro file."). Returns what the file is, without the full stop, as a
// run's summary lists it.
std::string WriteVerdict(std::string_view name, const std::string& kind);

}  // namespace fxp
