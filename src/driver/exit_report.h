// The one exit handler: every end of the run, normal or not, is reported
// here with its message and the closing END RUN line, the console is given
// back as it was and the process exit code is chosen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/run_end.h"
#include "text/text.h"

namespace driver {

inline constexpr const char* kProgramName = "Tavrin";

// The value in four upper-case hexadecimal digits, leading zeros kept.
text::FixedText<4> HexWord(std::uint16_t value);

// The message of an exit code; empty for 0.
std::string ExitMessage(std::uint16_t code);
// The message of an end, with what it concerns: over many files the message
// alone would not say which one failed.
std::string EndMessage(const platform::RunEnded& end);

// The process exit code of an end: 0 normal, 1 user break, 2 operating
// system error, 3 I/O or internal error, 4 program error.
int ExitCodeFor(const platform::RunEnded& end);

// Writes the report, restores the console, closes the outputs and returns
// the process exit code. Never fails.
int ExitReport(const platform::RunEnded& end);

}  // namespace driver
