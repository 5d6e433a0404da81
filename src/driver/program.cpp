#include "driver/program.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "driver/command_line.h"
#include "driver/exit_report.h"
#include "driver/run_tally.h"
#include "menu/menu_screen.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/run_end.h"
#include "run/decode_ahead.h"
#include "run/decode_file.h"
#include "run/decode_form.h"
#include "run/path_check.h"
#include "screen/dos_services.h"
#include "screen/keyboard.h"
#include "settings/settings.h"

namespace driver {
namespace {

constexpr std::uint8_t kYellow = 14;
constexpr std::uint8_t kBlack = 0;
constexpr std::uint16_t kFileAttribute = 0x20;
constexpr std::uint16_t kInvalidParameter = 305;
constexpr std::uint16_t kIllegalPathName = 303;
constexpr const char* kPrinterName = "PRN";
// The search's "File not Found" and "Path not Found": nothing to decode there.
constexpr std::uint16_t kNoMatchingFile = 256 + 2;
constexpr std::uint16_t kNoSuchPath = 256 + 3;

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
    // An input at its end can give no ^C: that is the user's break here too.
    platform::CheckInputEnded();
    platform::SleepMilliseconds(100);
  }
}

// Decodes the found files in order. A file that ends only itself (with
// --keep-going) is reported, and the files after it are decoded.
void DecodeFound(const std::string& folder, const std::vector<std::string>& names) {
  run::FoundFiles files;
  run::StartFoundFiles(files, names);
  run::FileResult result;
  for (std::size_t i = 0; run::DecodeNextFile(files, result); ++i) {
    if (result.failed) {
      ReportFailedFile(folder + names[i], *result.failed);
    } else {
      CountFile(folder + names[i], result.outcome);
    }
  }
}

// How the search of one folder went.
enum class FolderSearch { Matched, NoMatch, Unreadable };

// A folder of a tree that cannot be searched ends only its part of the walk:
// it is a failed entry of the run, named, counted and in the exit code.
void ReportFailedFolder(const std::string& folder, std::uint16_t code, bool hostRefused) {
  platform::RunEnded end;
  end.code = code;
  // A host refusal is an operating-system error; no input was being read.
  end.runTimeError = hostRefused;
  end.explained = true;
  ReportFailedFile(folder, end);
}

// Decodes the files of one folder that match the mask; `refused` takes the
// host's code when the folder cannot be read.
FolderSearch SearchFolder(const std::string& folder, const std::string& mask, std::uint16_t& refused) {
  settings::TheSettings().inputPath = folder;
  std::string searchSpec = folder + mask;
  std::uint16_t attribute = kFileAttribute;
  std::string found;
  std::uint16_t code = screen::FindFile(searchSpec, attribute, found, false);
  if (code == kNoMatchingFile || code == kNoSuchPath) return FolderSearch::NoMatch;
  if (code != 0) {
    refused = code > 256 ? static_cast<std::uint16_t>(code - 256) : code;
    return FolderSearch::Unreadable;
  }
  // The search lists the directory once, at its first call: taking every
  // name before the first file is decoded finds what one at a time finds.
  std::vector<std::string> names;
  do {
    if (attribute == 0x20 || attribute == 0x00) names.push_back(found);
    attribute = kFileAttribute;
  } while (screen::FindFile(searchSpec, attribute, found, true) == 0);
  // A form's memo file is read with its table, never decoded on its own.
  std::erase_if(names, [&folder](const std::string& name) {
    if (!run::IsFormMemoName(name)) return false;
    return platform::PathExists(folder + platform::MatchCaseOnDisk(folder, run::FormTableName(name)));
  });
  if (names.empty()) return FolderSearch::Matched;
  DecodeFound(folder, names);
  return FolderSearch::Matched;
}

// Decodes the files of one folder that match the mask; false when none
// matched (also when the folder cannot be read, as before trees were walked).
bool DecodeFolder(const std::string& folder, const std::string& mask) {
  std::uint16_t refused = 0;
  return SearchFolder(folder, mask, refused) == FolderSearch::Matched;
}

// The folder's files, then each folder below it in name order, with the
// outputs in the same folders below the output folder. The output folder
// itself is not searched when it lies inside the tree apart from it: its
// files are this run's outputs.
// A folder that cannot be read, or whose path (or its output folder's) is
// longer than the host takes, is reported and its part of the tree left; it
// counts as found, its failure line saying what became of it.
bool DecodeTree(const std::string& folder, const std::string& outputFolder, const std::string& mask,
                const platform::FileIdentity& skipped) {
  if (folder.size() >= platform::kPathMax || outputFolder.size() >= platform::kPathMax) {
    ReportFailedFolder(folder, kIllegalPathName, false);
    return true;
  }
  settings::TheSettings().outputPath = outputFolder;
  std::uint16_t refused = 0;
  FolderSearch search = SearchFolder(folder, mask, refused);
  std::vector<std::string> subfolders;
  if (search != FolderSearch::Unreadable) refused = platform::ListSubdirectories(folder, subfolders);
  if (refused != 0) {
    ReportFailedFolder(folder, refused, true);
    return true;
  }
  bool matched = search == FolderSearch::Matched;
  for (const std::string& name : subfolders) {
    std::string below = folder + name + "/";
    if (platform::SameFile(below, skipped)) continue;
    if (DecodeTree(below, outputFolder + name + "/", mask, skipped)) matched = true;
  }
  return matched;
}

std::string FolderOrCurrent(const std::string& folder) { return folder.empty() ? "." : folder; }

// The whole tree below the search's folder, into the same folders below the
// output folder, which is made when it is missing.
bool DecodeWholeTree(const Search& search) {
  settings::Settings& settings = settings::TheSettings();
  std::string outputRoot = settings.outputPath.Str();
  bool toDisk = settings.device == settings::OutputDevice::Disk && !settings.toStandardOutput;
  if (toDisk && !outputRoot.empty() && !platform::PathExists(outputRoot)) {
    std::uint16_t code = platform::MakeDirectories(outputRoot);
    if (code != 0) platform::RunError(code, outputRoot);
  }
  std::string noName;
  run::CheckPathAndName(outputRoot, noName);
  platform::FileIdentity output = platform::IdentityOfPath(FolderOrCurrent(outputRoot));
  if (platform::SameFile(FolderOrCurrent(search.path), output)) output = platform::FileIdentity{};
  bool matched = DecodeTree(search.path, outputRoot, search.name, output);
  settings.outputPath = outputRoot;
  return matched;
}

void DecodeMatches(const Search& search) {
  bool matched = settings::TheSettings().recursive ? DecodeWholeTree(search) : DecodeFolder(search.path, search.name);
  if (!matched) {
    platform::ConsoleWrite(search.path + search.name);
    platform::ConsoleWriteLine(" not found.");
    CountNotFound(search.path + search.name);
  }
}

// The page of the decoded programs, before anything is shown or decoded.
void ChooseTextCodePage(const settings::Settings& settings) {
  platform::Console().textUtf8 = settings.utf8;
  if (settings.codePage == platform::Cp437().number) return;  // the program's own map is in place
  platform::CodePage page;
  // The host's C library lacks a converter for the page: the run cannot
  // show or write what was asked for.
  if (!platform::LoadCodePage(settings.codePage, page)) {
    platform::Halt(kInvalidParameter, "--codepage=" + std::to_string(settings.codePage));
  }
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
  if (settings.keepGoing || settings.recursive) WriteRunSummary();
  // The print job ends with the run; a spooler that failed must not be
  // reported as a normal end.
  if (settings.device == settings::OutputDevice::Printer && !platform::PrinterEndJob()) platform::RunError(101, kPrinterName);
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
  platform::RunEnded end;
  try {
    Run(argc, argv);
  } catch (const platform::RunEnded& ended) {
    end = ended;
  } catch (const std::bad_alloc&) {
    end = RunTimeError(203);  // "Heap Overflow"
  } catch (const std::exception&) {
    end = RunTimeError(14);   // "Internal error"
  }
  // A run that went on past failed files says so in its exit code.
  int exitCode = std::max(ExitReport(end), WorstFileExitCode());
  if (end.readerGone) platform::EndProcessAsByClosedPipe();
  return exitCode;
}

}  // namespace driver
