// Creating and writing host files, with the DOS codes of files.h.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files.h"

namespace platform {

// Creates the file (an existing one is truncated); 0 or the DOS code.
std::uint16_t CreateForWriting(HostFile& file, const std::string& path);
// Creates the file only where nothing is at the path yet: `existed` tells
// that something was (the file is then not opened); 0 or the DOS code.
std::uint16_t CreateNewForWriting(HostFile& file, const std::string& path, bool& existed);
// Opens standard output as a file of its own (closing it leaves standard
// output open). A reader that goes away makes a write fail with 101 instead
// of ending the process unreported; 0 or the DOS code.
std::uint16_t OpenStandardOutput(HostFile& file);
// Writes all bytes; 0 or 101 (also for a full disk).
std::uint16_t WriteAll(HostFile& file, const char* data, std::size_t size);

}  // namespace platform
