#include "driver/flag_help.h"

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/run_end.h"

namespace driver {
namespace {

constexpr std::array kFlags = {
    FlagHelp{"-Eext", "extension of the output files (default .TVP; at most 4 characters, with or without the \".\"; -E alone: none)"},
    FlagHelp{"-Sdir", "directory of the input files (default: the current one)"},
    FlagHelp{"-Odir", "directory of the output and information files (default: the current one)"},
    FlagHelp{"-W", "replace existing output files without asking"},
    FlagHelp{"-I", "also write a .MAP information file per input file (names, version, date)"},
    FlagHelp{"-V", "show the decoded text on the screen"},
    FlagHelp{"-D", "write the decoded text to disk files (the default)"},
    FlagHelp{"-P", "send the decoded text to the printer"},
    FlagHelp{"-N", "accepted; changes nothing"},
    FlagHelp{"--stdout", "write the decoded text alone to standard output, everything else to standard error"},
    FlagHelp{"--codepage=N", "code page the programs were written in: 437 (default), 850, 852 or 866 (DOS); 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254 or 1257 (Windows)"},
    FlagHelp{"--utf8", "write the decoded text and the information file in UTF-8 instead of the original bytes"},
    FlagHelp{"--crlf", "write the decoded text and the information file with CR LF line ends, as DOS and Windows keep text"},
    FlagHelp{"--indent", "indent block bodies one tab per level; TEXT stays as written, each procedure starts at the margin"},
    FlagHelp{"--keep-going", "report a file that cannot be decoded on one line, remove its partial output and go on with the next one"},
    FlagHelp{"--recursive", "apply the filespec in the input directory and in every directory below it, with the outputs in the same directories below the output directory"},
    FlagHelp{"--decrypt", "write each scrambled FoxPro 2.x or encrypted Visual FoxPro file that decrypts back as its plain compiled form, named with .PLAIN before its extension, in the output directory"},
    FlagHelp{"--list", "decode .APP and .EXE applications as their directory only: type, size and name of every member and which is the main program; nothing is written"},
    FlagHelp{"--extract", "also write every member of an .APP or .EXE application into its output folder: programs as complete compiled files, the other members as stored"},
    FlagHelp{"--restore-methods", "also write a form or class library whose METHODS are empty back as a table and memo pair under RESTORED/ in the output directory, with METHODS filled from the decoded code"},
    FlagHelp{"-?, ?", "show the usage text of the flags"},
    FlagHelp{"-h, --help", "show this help"},
    FlagHelp{"--version", "show the program's name and version"},
};

constexpr std::size_t kTextColumn = 18;
constexpr std::size_t kLineWidth = 79;

// One entry: the flags, then the text from kTextColumn on, wrapped at words.
void WriteEntry(const FlagHelp& entry) {
  std::string line = "  " + std::string(entry.flags);
  if (line.size() + 1 > kTextColumn) {
    platform::ConsoleWriteLine(line);
    line.clear();
  }
  line.resize(kTextColumn, ' ');
  std::string_view rest = entry.text;
  while (!rest.empty()) {
    std::size_t room = kLineWidth - kTextColumn;
    std::size_t cut = rest.size();
    if (cut > room) {
      cut = rest.rfind(' ', room);
      if (cut == std::string_view::npos || cut == 0) cut = room;
    }
    line += rest.substr(0, cut);
    platform::ConsoleWriteLine(line);
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    line.assign(kTextColumn, ' ');
  }
}

}  // namespace

std::span<const FlagHelp> FlagHelpList() { return kFlags; }

void ShowHelp() {
  using platform::ConsoleWriteLine;
  ConsoleWriteLine();
  platform::ConsoleHighIntensity();
  platform::ConsoleWrite("Usage: tavrin [flags] [filespec ...]");
  platform::ConsoleLowIntensity();
  ConsoleWriteLine();
  ConsoleWriteLine();
  ConsoleWriteLine("Decodes compiled FoxPro programs (.FXP), screens (.SPX), menus (.MPX) and");
  ConsoleWriteLine("queries (.QPX) back into FoxPro source text, Visual FoxPro programs with their");
  ConsoleWriteLine("classes; Visual FoxPro forms (.SCX) and class libraries (.VCX) into class");
  ConsoleWriteLine("code; applications and executables (.APP, .EXE) member by member, into a");
  ConsoleWriteLine("folder named after the file. A filespec without \".\" gets \".FXP\": give the");
  ConsoleWriteLine("others as *.SPX, *.SCX, *.APP and so on. Wildcards match without regard to");
  ConsoleWriteLine("case. With no filespec the full-screen menu opens.");
  ConsoleWriteLine();
  for (const FlagHelp& entry : kFlags) WriteEntry(entry);
  ConsoleWriteLine();
  ConsoleWriteLine("Flags are one letter each and cannot be combined (-WI is -W). See tavrin(1).");
  platform::Halt(0);
}

}  // namespace driver
