// The one list of the flags and long options with what each does. The help
// text is made from it; the manual page and the README show the same texts,
// and a test holds them to it. A new flag is one more line in the list.
#pragma once

#include <span>
#include <string_view>

namespace driver {

struct FlagHelp {
  std::string_view flags;  // as typed, e.g. "-Eext", "--codepage=N", "-h, --help"
  std::string_view text;   // what it does, one line of plain text
};

std::span<const FlagHelp> FlagHelpList();

// The help of --help and -h: what the program reads, the file-name rule and
// the list; ends the run normally.
[[noreturn]] void ShowHelp();

}  // namespace driver
