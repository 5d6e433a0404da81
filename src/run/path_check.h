// The check of a directory and a file name before they are searched or
// written, and the printer's readiness.
#pragma once

#include <string>

namespace run {

// Checks the path and the name and changes both in place: the path ends in
// the separator unless it is empty, and a directory part given with the name
// joins the path. Returns only when both pass; otherwise the run ends with
// code 303. Case is kept: host paths are case-sensitive.
void CheckPathAndName(std::string& path, std::string& name);

// True when the first parallel port reports neither out of paper nor an
// I/O error.
bool PrinterReady();

// A "\" typed by the user is a directory separator on the host too.
std::string WithHostSeparators(std::string text);

}  // namespace run
