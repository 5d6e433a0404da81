// The device "PRN": the system's print spooler. What is written to it is
// piped to `lp` (or `lpr` when there is no `lp`), one job for the whole run.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The status byte of the first parallel port as the PC reported it: ready
// (selected, not busy) when a spooler command is on the PATH, otherwise
// out of paper and I/O error.
std::uint8_t PrinterStatus();

// Appends to the run's print job, starting it at the first write; false
// when the spooler cannot be started or its pipe fails.
bool PrinterWrite(std::string_view text);

// Ends the print job (closes the pipe and waits for the spooler); false when
// the spooler reported a failure. Nothing happens when no job was started.
bool PrinterEndJob();

}  // namespace platform
