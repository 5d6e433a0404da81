// The per-file run: identification, the version line, the header, the
// outputs, the main block and every procedure, the error summary.
#pragma once

#include <string_view>

#include "fxp/decode_context.h"

namespace fxp {

// Decodes the found file (input path + name) with the process-wide settings
// and outputs. Leaves the input file open; the main loop closes it.
void DecodeFile(std::string_view foundName);

}  // namespace fxp
