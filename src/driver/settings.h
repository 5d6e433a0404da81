// The one record that says what a run does. Filled once from the command line
// or the menu, then only read (the per-file run may put a "." in front of the
// output extension).
#pragma once

#include <cstdint>

#include "decode/text.h"
#include "platform/host_limits.h"

namespace driver {

enum class OutputDevice : std::uint8_t { Disk = 0, Printer = 1, Screen = 2 };

using PathText = decode::FixedText<platform::kPathMax>;

struct Settings {
  PathText fileSpec;                        // name or mask of the input files
  PathText inputPath;                       // empty: the current directory
  PathText outputPath;
  decode::FixedText<4> outputExtension = ".TVP";
  OutputDevice device = OutputDevice::Disk;
  bool informationFile = false;
  bool confirmOverwrite = true;
};

// The process-wide instance.
Settings& TheSettings();

}  // namespace driver
