#include "driver/program.h"

#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "driver/command_line.h"
#include "driver/exit_report.h"
#include "menu/menu_screen.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/printer.h"
#include "platform/run_end.h"
#include "run/decode_ahead.h"
#include "run/decode_file.h"
#include "run/path_check.h"
#include "screen/dos_services.h"
#include "screen/keyboard.h"
#include "screen/keyboard.h"
#include "settings/settings.h"

namespace driver {
namespace {

constexpr std::uint8_t kYellow = 14;
constexpr std::uint8_t kBlack = 0;
constexpr std::uint16_t kFileAttribute = 0x20;
constexpr std::uint16_t kInvalidParameter = 305;

struct Search {
  std::string path;  // the checked input path
  std::string name;  // the checked file searchSpec
};

void SetRunColours() {
  std::uint8_t saved = platform::ConsoleAttribute();
  platform::ConsoleTextColour(kYellow);
  // A brown or light-grey background would swallow the yellow text.
  if ((saved & 0x20) != 0 && (saved & 0x40) != 0) platform::ConsoleTextBackground(kBlack);
}

void WaitForPrinter() {
  if (run::PrinterReady()) return;
  platform::ConsoleWrite("\a*** Please Make Printer Ready! Press ^C to Abort.");
  platform::ConsoleWriteLine();
  platform::ConsoleFlush();
  while (!run::PrinterReady()) {
    platform::CheckUserBreak();
    platform::SleepMilliseconds(100);
  }
}

void DecodeMatches(const Search& search) {
  settings::Settings& settings = settings::TheSettings();
  settings.inputPath = search.path;
  std::string searchSpec = search.path + search.name;
  std::uint16_t attribute = kFileAttribute;
  std::string found;
  if (screen::FindFile(searchSpec, attribute, found, false) != 0) {
    platform::ConsoleWrite(searchSpec);
    platform::ConsoleWriteLine(" not found.");
    return;
  }
  // The search lists the directory once, at its first call: taking every
  // name before the first file is decoded finds what one at a time finds.
  std::vector<std::string> names;
  do {
    if (attribute == 0x20 || attribute == 0x00) names.push_back(found);
    attribute = kFileAttribute;
  } while (screen::FindFile(searchSpec, attribute, found, true) == 0);
  run::DecodeFoundFiles(names);
}

// The page of the decoded programs, before anything is shown or decoded.
void ChooseTextCodePage(const settings::Settings& settings) {
  platform::Console().textUtf8 = settings.utf8;
  if (settings.codePage == platform::Cp437().number) return;  // the program's own map is in place
  platform::CodePage page;
  // The host's C library lacks a converter for the page: the run cannot
  // show or write what was asked for.
  if (!platform::LoadCodePage(settings.codePage, page)) platform::Halt(kInvalidParameter);
  platform::SetTextCodePage(page);
}

void Run(int argc, char** argv) {
  if (platform::HostDosVersion().major < 2) {
    platform::ConsoleWriteLine("DOS Version 2.0 or greater is required!!");
    platform::Halt(0);
  }
  settings::Settings& settings = settings::TheSettings();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::vector<std::string> fileSpecs;
  if (!arguments.empty()) {
    if (AsksForStandardOutput(arguments)) platform::ConsoleUseStandardError();
    ShowBanner();
    fileSpecs = ParseCommandLine(arguments, settings);
  }
  ChooseTextCodePage(settings);
  if (fileSpecs.empty()) {
    menu::MenuScreen();
    fileSpecs = {settings.fileSpec.Str()};
  }
  // The decoded text goes to standard output as a disk run's would go to
  // its files, whatever device the flags or the menu chose.
  if (settings.toStandardOutput) settings.device = settings::OutputDevice::Disk;

  // Every file specification is checked before anything is read or written.
  std::vector<Search> searches;
  for (const std::string& typed : fileSpecs) {
    Search search{settings.inputPath.Str(), run::WithHostSeparators(typed)};
    // Only the name counts: "../prog" is prog.FXP in the parent directory.
    std::size_t nameStart = search.name.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    if (search.name.find('.', nameStart) == std::string::npos) search.name += ".FXP";
    run::CheckPathAndName(search.path, search.name);
    searches.push_back(std::move(search));
  }

  platform::ConsoleHighIntensity();
  if (settings.device == settings::OutputDevice::Printer) WaitForPrinter();
  for (const Search& search : searches) DecodeMatches(search);
  // The print job ends with the run; a spooler that failed must not be
  // reported as a normal end.
  if (settings.device == settings::OutputDevice::Printer && !platform::PrinterEndJob()) platform::RunError(101);
  platform::ConsoleLowIntensity();
  platform::Halt(0);
}

platform::RunEnded RunTimeError(std::uint16_t code) {
  platform::RunEnded end;
  end.code = code;
  end.runTimeError = true;
  return end;
}

}  // namespace

int Main(int argc, char** argv) {
  platform::ConsoleInit();
  screen::InitToolkit();
  platform::InstallBreakHandlers();
  settings::TheSettings() = settings::Settings{};
  SetRunColours();
  try {
    Run(argc, argv);
  } catch (const platform::RunEnded& end) {
    return ExitReport(end);
  } catch (const std::bad_alloc&) {
    return ExitReport(RunTimeError(203));  // "Heap Overflow"
  } catch (const std::exception&) {
    return ExitReport(RunTimeError(14));   // "Internal error"
  }
  return ExitReport(platform::RunEnded{});
}

}  // namespace driver
