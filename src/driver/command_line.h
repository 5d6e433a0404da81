// The command line: the flags that fill the settings, the usage text, and
// the file specifications that follow the flags.
#pragma once

#include <string>
#include <vector>

#include "settings/settings.h"

namespace driver {

// Applies the flags in the order given and returns the arguments after
// them: every one is a file specification of its own (the shell has already
// expanded the wildcards). Empty: the menu is to be shown. Ends the run for
// the usage and help requests (0), --version (0) and an unknown flag or a
// code page not offered (305).
std::vector<std::string> ParseCommandLine(const std::vector<std::string>& arguments, settings::Settings& settings);

// Whether the flags ask for the decoded text alone on standard output, so
// that the console can move to standard error before the banner.
bool AsksForStandardOutput(const std::vector<std::string>& arguments);

// Prints the usage text and ends the run normally.
[[noreturn]] void ShowUsage();

void ShowBanner();

}  // namespace driver
