#include "driver/command_line.h"

#include "driver/exit_report.h"
#include "driver/flag_help.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/run_end.h"
#include "run/path_check.h"
#include "text/string_utils.h"

namespace driver {
namespace {

constexpr std::uint16_t kInvalidParameter = 305;

std::string UpperCased(std::string text) {
  text::UpperCaseAscii(text.data(), text.size());
  return text;
}

// One of the offered code pages, written in decimal digits alone; a refusal
// names the whole argument.
std::uint16_t CodePageNumber(std::string_view digits, const std::string& argument) {
  if (digits.empty() || digits.size() > 4) platform::Halt(kInvalidParameter, argument);
  unsigned number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') platform::Halt(kInvalidParameter, argument);
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  if (!platform::IsOfferedCodePage(static_cast<std::uint16_t>(number))) platform::Halt(kInvalidParameter, argument);
  return static_cast<std::uint16_t>(number);
}

// The long options; anything else after "--" is an unknown flag.
void ApplyLongOption(const std::string& argument, settings::Settings& settings) {
  constexpr std::string_view kCodePage = "--codepage=";
  if (argument == "--stdout") {
    settings.toStandardOutput = true;
  } else if (argument == "--utf8") {
    settings.utf8 = true;
  } else if (argument == "--crlf") {
    settings.crlf = true;
  } else if (argument == "--indent") {
    settings.indent = true;
  } else if (argument == "--keep-going") {
    settings.keepGoing = true;
  } else if (argument == "--recursive") {
    settings.recursive = true;
  } else if (argument == "--restore-methods") {
    settings.restoreMethods = true;
  } else if (argument.starts_with(kCodePage)) {
    settings.codePage = CodePageNumber(std::string_view(argument).substr(kCodePage.size()), argument);
  } else {
    platform::Halt(kInvalidParameter, argument);
  }
}

}  // namespace

std::vector<std::string> ParseCommandLine(const std::vector<std::string>& arguments, settings::Settings& settings) {
  if (!arguments.empty() && !arguments[0].empty() && arguments[0][0] == '?') ShowUsage();
  std::size_t index = 0;
  for (; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (argument.empty() || argument[0] != '-') break;
    if (argument == "--help") ShowHelp();
    if (argument == "--version") platform::Halt(0);  // the banner is already shown
    if (argument.starts_with("--")) {
      ApplyLongOption(argument, settings);
      continue;
    }
    if (argument.size() >= 2 && argument[1] == '?') ShowUsage();
    char letter = argument.size() >= 2 ? argument[1] : '\0';
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    std::string value = argument.size() > 2 ? argument.substr(2) : std::string();
    switch (letter) {
      case 'E':
        settings.outputExtension = UpperCased(value);
        break;
      // Paths keep the case typed: the host's file names are case-sensitive.
      case 'S':
        settings.inputPath = run::WithHostSeparators(value);
        break;
      case 'O':
        settings.outputPath = run::WithHostSeparators(value);
        break;
      case 'W':
        settings.confirmOverwrite = false;
        break;
      case 'I':
        settings.informationFile = true;
        break;
      case 'N':
        break;
      case 'D':
        settings.device = settings::OutputDevice::Disk;
        break;
      case 'P':
        settings.device = settings::OutputDevice::Printer;
        break;
      case 'V':
        settings.device = settings::OutputDevice::Screen;
        break;
      case 'H':
        ShowHelp();
      default:
        platform::Halt(kInvalidParameter, argument);
    }
  }
  std::vector<std::string> fileSpecs(arguments.begin() + static_cast<std::ptrdiff_t>(index), arguments.end());
  if (!fileSpecs.empty()) settings.fileSpec = fileSpecs.front();
  return fileSpecs;
}

bool AsksForStandardOutput(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument.empty() || argument[0] != '-') return false;
    if (argument == "--stdout") return true;
  }
  return false;
}

void ShowUsage() {
  using platform::ConsoleWrite;
  using platform::ConsoleWriteLine;
  ConsoleWriteLine();
  platform::ConsoleHighIntensity();
  ConsoleWrite("Usage: ");
  ConsoleWrite("TAVRIN");
  ConsoleWrite(" [-Eoutext -Oprefix -Sprefix -W -I");
  ConsoleWrite(" -V -D -P] [filename.ext]");
  platform::ConsoleLowIntensity();
  ConsoleWriteLine();
  ConsoleWriteLine();
  ConsoleWriteLine("     FLAGS: (Order arbitrarily but don't concatenate!)");
  ConsoleWriteLine();
  ConsoleWriteLine("     -E   filename Extension to use for output file(s)");
  ConsoleWriteLine("     -O   destination directory for Output file(s)");
  ConsoleWrite("     -S   Source directory for input (");
  ConsoleWrite(".FXP");
  ConsoleWriteLine(") file");
  ConsoleWriteLine("     -W   ok to Write output file(s) over existing file(s)");
  ConsoleWriteLine("     -I   generate an Information file");
  ConsoleWriteLine("     -V   View output on screen");
  ConsoleWriteLine("     -D   send output to Disk file");
  ConsoleWriteLine("     -P   send output to Printer");
  platform::Halt(0);
}

void ShowBanner() {
  platform::ConsoleHighIntensity();
  platform::ConsoleWrite(kProgramName);
  platform::ConsoleWrite(" (");
  platform::ConsoleWrite("1.11");
  platform::ConsoleWriteLine(") MS-DOS/PC-DOS ***");
  platform::ConsoleLowIntensity();
  platform::ConsoleWrite("FoxPRO");
  platform::ConsoleWrite(" ");
  platform::ConsoleWriteLine("Decoder");
}

}  // namespace driver
