// The one record that says what a run does. Filled once from the command line
// or the menu, then only read (the per-file run may put a "." in front of the
// output extension).
#pragma once

#include <cstdint>

#include "platform/host_limits.h"
#include "text/text.h"

namespace settings {

enum class OutputDevice : std::uint8_t { Disk = 0, Printer = 1, Screen = 2 };

using PathText = text::FixedText<platform::kPathMax>;

struct Settings {
  PathText fileSpec;                        // name or mask of the input files
  PathText inputPath;                       // empty: the current directory
  PathText outputPath;
  text::FixedText<4> outputExtension = ".TVP";
  OutputDevice device = OutputDevice::Disk;
  bool informationFile = false;
  bool confirmOverwrite = true;
  std::uint16_t codePage = 437;             // the page the decoded programs were written in
  bool utf8 = false;                        // decoded text and information file in UTF-8
  bool crlf = false;                        // decoded text and information file with CR LF line ends
  bool toStandardOutput = false;            // decoded text alone on standard output
  bool indent = false;                      // --indent: block bodies one tab in
  bool keepGoing = false;                   // a failed file is reported and the run goes on
  bool recursive = false;                   // the mask is searched in every folder below too
  bool restoreMethods = false;              // forms without METHODS also written back with them
};

// The process-wide instance.
Settings& TheSettings();

}  // namespace settings
