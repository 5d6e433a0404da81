#include "menu/menu_screen.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/run_end.h"
#include "platform/text_screen.h"
#include "screen/bar_menu.h"
#include "screen/dos_services.h"
#include "screen/file_picker.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "text/string_utils.h"

namespace menu {

namespace {

using settings::OutputDevice;
using settings::PathText;

const std::vector<std::string> kBarItems = {"Paths", "File", "Device", "Map file", "Extension", "Go", "Quit"};
const std::vector<std::string> kBarHelps = {
    "Select Input and/or Output Paths",  "Enter Filespec for Input File(s)",
    "Send Output to Disk, Screen, or Printer", "Create .MAP Information File(s)",
    "Enter Extension for Output File(s)", "Decode Selected File(s)",
    "Exit Program to DOS Without Decoding"};
const char* const kLabels[] = {" Input Path:", "Output Path:", "   Filespec:",
                               "     Device:", "   Map File:", "  Extension:"};
const char* const kDeviceNames[] = {"Disk", "Printer", "Screen"};
const char* const kYesNoValues[] = {"No", "Yes"};
const std::vector<std::string> kDeviceItems = {"Disk", "Printer", "Screen"};
const std::vector<std::string> kYesNoItems = {"Yes", "No"};

enum BarChoice { kEscape = 0, kPaths = 1, kFile = 2, kDevice = 3, kMapFile = 4, kExtension = 5, kGo = 6, kQuit = 7 };

// Hint lines of row 22, 62 characters each, in code page 437.
const std::string kKeyText = std::string("SPACE - move to next item.    ") + "\x11\xD9" +
                             " - select.    ESC - Quit ";
const std::string kBarHint = std::string(" \x1B \x1A ") + kKeyText;
const std::string kListHint = std::string(" \x18 \x19 ") + kKeyText;
const std::string kStringHint =
    std::string(15, ' ') + "Enter Desired String & Press " + "\x11\xD9" + std::string(16, ' ');
const std::string kKeyWaitHint = std::string(22, ' ') + "Press Any Key" + std::string(27, ' ');
const std::string kSeparator = "\xCC" + std::string(78, '\xCD') + "\xB9";

inline constexpr int kHintColumn = 10, kHintRow = 22;
inline constexpr int kValueColumn = 18, kValueRight = 78;   // inside the right box
inline constexpr int kEchoColumn = 3, kEchoWidth = 76;
inline constexpr std::size_t kEchoMax = 80;
inline constexpr std::string_view kDefaultExtension = ".TVP";
inline constexpr std::string_view kProgramName = "TAVRIN";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string Lower(std::string_view text) {
  std::string out(text);
  text::LowerCaseAscii(out.data(), out.size());
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  text::UpperCaseAscii(out.data(), out.size());
  return out;
}

// The primitives do not clip: a value is cut to the cells left before the
// right box's edge so that a long host path never runs into the frame.
void WriteValue(int row, std::string_view text, std::uint8_t colour) {
  std::size_t room = static_cast<std::size_t>(kValueRight - kValueColumn + 1);
  screen::WriteAt(kValueColumn, row, text.substr(0, std::min(room, text.size())), colour);
}

void ShowHint(const std::string& hint) {
  screen::WriteAt(kHintColumn, kHintRow, hint, ActiveMenuColours().value);
}

// Everything the form holds while it is up. Leaving it by any way (Go, Quit,
// Esc, a user break) takes the form off the screen and gives the terminal
// back.
struct MenuSession {
  std::uint8_t savedColour = 0x07;
  std::optional<platform::FullScreen> terminal;
  std::unique_ptr<screen::ScreenWindow> window;
  bool open = false;
  bool trapInstalled = false;
  std::string startDirectory;
  int lastChoice = 1;
  std::string echo;

  MenuSession() = default;
  MenuSession(const MenuSession&) = delete;
  MenuSession& operator=(const MenuSession&) = delete;
  ~MenuSession() { Close(); }

  // Runs once, and only after the form has started to take the screen.
  void Close() {
    if (!open) return;
    open = false;
    platform::ConsoleSetAttribute(savedColour);
    if (window) screen::DisposeWindow(window);
    if (trapInstalled) {
      screen::RemoveCriticalErrorTrap();
      trapInstalled = false;
    }
    screen::SetCursorShape(screen::NormalCursorShape());
    terminal.reset();
  }
};

void SetText(settings::PathText& target, std::string_view text) { target = text; }

// Runs the string box on a settings text.
template <std::size_t N>
void EditSetting(int x, int y, int width, std::string_view title, text::FixedText<N>& setting) {
  std::string value = setting.Str();
  StringBox(x, y, width, title, value);
  setting = value;
}

void DrawSeparators(const MenuColours& colours) {
  for (int row : {3, 6, 23}) screen::WriteAt(1, row, kSeparator, colours.frame);
}

void DrawForm(const MenuColours& colours) {
  screen::FillArea(2, 2, 79, 24, ' ', colours.normal);
  DrawSeparators(colours);
  screen::DrawFrame(2, 7, 16, 21, "", colours.frame, 0);
  screen::DrawFrame(17, 7, 79, 21, "", colours.frame, 0);
  int row = 9;
  for (const char* label : kLabels) {
    screen::WriteAt(3, row, label, colours.normal);
    row += 2;
  }
}

void ShowValues(const settings::Settings& settings, const MenuSession& session, const MenuColours& colours) {
  screen::FillArea(18, 8, 78, 20, ' ', colours.normal);
  WriteValue(9, settings.inputPath.View(), colours.value);
  WriteValue(11, settings.outputPath.View(), colours.value);
  WriteValue(13, settings.fileSpec.View(), colours.value);
  WriteValue(15, kDeviceNames[static_cast<int>(settings.device) % 3], colours.value);
  WriteValue(17, kYesNoValues[settings.informationFile ? 1 : 0], colours.value);
  WriteValue(19, settings.outputExtension.View(), colours.value);
  ShowHint(kBarHint);
  std::string_view echo = session.echo;
  screen::WriteAt(kEchoColumn, 24, echo.substr(0, std::min(echo.size(), std::size_t{kEchoWidth})),
                  colours.value);
}

// The picker searches the input directory; an empty input path stands for
// the current directory, as in the decoding run, so nothing is put before
// the file specification then.
std::string InputFolder(const settings::Settings& settings) {
  std::string folder = settings.inputPath.Str();
  if (!folder.empty() && !IsSeparator(folder.back())) folder.push_back('/');
  return folder;
}

// The box upper-cases what is typed: the names in it are looked for on the
// disk without regard to case, as masks are, so that lower-case files and
// folders can be named.
std::string SearchMask(const settings::Settings& settings) {
  std::string folder = InputFolder(settings);
  return folder + platform::MatchCaseOnDisk(folder, settings.fileSpec.View());
}

// A file chosen in a folder below the input path keeps that folder, so that
// the run finds it there.
std::string ChosenFileSpec(const settings::Settings& settings, const std::string& chosen) {
  std::string folder = InputFolder(settings);
  if (chosen.size() > folder.size() && chosen.compare(0, folder.size(), folder) == 0) {
    std::string relative = chosen.substr(folder.size());
    screen::TrimSpaces(relative);
    return relative;
  }
  return FileNamePart(chosen);
}

void ChooseFile(settings::Settings& settings, const MenuColours& colours) {
  EditSetting(10, 5, 14, "Filespec", settings.fileSpec);
  ShowHint(kListHint);
  std::string chosen;
  bool picked = screen::PickFile(SearchMask(settings), chosen);
  screen::SetCursorShape(screen::HiddenCursorShape());
  // Closing the list window draws the form's frame again, over the joints
  // of the separator lines.
  DrawSeparators(colours);
  if (picked) {
    SetText(settings.fileSpec, ChosenFileSpec(settings, chosen));
    return;
  }
  std::string message = settings.fileSpec.Str() + " \x1B No Matching Files or No File Selected";
  WriteValue(13, message, colours.highlight);
  PressAnyKey();
}

void ChooseDevice(settings::Settings& settings, const MenuColours& colours) {
  if (!screen::PopupBox(true, 16, 5, 28, 9, colours.normal, "Device", colours.highlight, 0)) return;
  ShowHint(kListHint);
  int picked = screen::PickList(static_cast<int>(settings.device) + 1, kDeviceItems, 3, 17, 6, 17, 10,
                                colours.normal, colours.value);
  if (picked != 0) settings.device = static_cast<settings::OutputDevice>(picked - 1);
  if (settings.device == settings::OutputDevice::Disk) {
    screen::FillArea(17, 6, 27, 8, ' ', colours.normal);
    screen::WriteAt(18, 6, "Overwrite", colours.highlight);
    screen::WriteAt(18, 7, "Existing", colours.highlight);
    screen::WriteAt(18, 8, " Files?", colours.highlight);
    int answer = YesNoBox(27, 7);
    if (answer == 1) settings.confirmOverwrite = false;
    if (answer == 2) settings.confirmOverwrite = true;
  }
  screen::PopupBox(false, 16, 5, 28, 9, colours.normal, "Device", colours.highlight, 0);
}

// The host's "no usable terminal" ends the run as an operating-system
// failure (exit code 2), after a line that says what is missing.
[[noreturn]] void NoTerminal(platform::FullScreenProblem problem) {
  platform::ConsoleWriteLine(platform::FullScreenProblemText(problem));
  platform::HostFailure(1);
}

void Start(MenuSession& session, settings::Settings& settings) {
  platform::FullScreenProblem problem = platform::CheckFullScreen();
  if (problem != platform::FullScreenProblem::None) NoTerminal(problem);
  session.terminal.emplace();
  // The terminal can still go away between the check and taking it.
  if (!platform::FullScreenActive()) NoTerminal(platform::FullScreenProblem::NoTerminal);

  session.open = true;
  session.savedColour = platform::ConsoleAttribute();
  ActiveMenuColours() = ChooseMenuColours(platform::Adapter().mode);
  const MenuColours& colours = ActiveMenuColours();

  SetText(settings.fileSpec, "*.FXP");

  screen::ResetWindows();
  screen::SetCursorShape(screen::HiddenCursorShape());
  screen::InstallCriticalErrorTrap();
  session.trapInstalled = true;

  // The host has no drives: the start directory is the current directory
  // as an absolute path ("/" at the root).
  std::string directory;
  screen::CurrentDirectory(0, directory);
  SetText(settings.inputPath, directory);
  settings.outputPath = settings.inputPath;
  session.startDirectory = settings.inputPath.Str();
  // The first echo follows the same rules as every later one, so that flags
  // given before the menu opened (-V, -I, ...) show at once.
  session.echo = CommandLineEcho(settings, session.startDirectory);

  session.window = screen::CreateWindow(1, 1, 80, 25, colours.frame, true);
  if (session.window) {
    screen::SetWindowFrame(*session.window, " Tavrin ", colours.frame, 1);
    if (!screen::OpenWindow(session.window.get())) session.window.reset();
  }
  DrawForm(colours);
}

}  // namespace

MenuColours ChooseMenuColours(int videoMode) {
  if (videoMode == 7 || videoMode == 2) return MenuColours{0x07, 0x07, 0x0F, 0x0F};
  return MenuColours{};
}

MenuColours& ActiveMenuColours() {
  static MenuColours colours;
  return colours;
}

std::string CommandLineEcho(const settings::Settings& settings, std::string_view startDirectory) {
  std::string echo = std::string(">") + std::string(kProgramName);
  auto add = [&echo](std::string_view piece) {
    echo.push_back(' ');
    echo.append(piece);
  };
  if (settings.device == settings::OutputDevice::Printer) add("-P");
  if (settings.device == settings::OutputDevice::Screen) add("-V");
  if (settings.device == settings::OutputDevice::Disk && !settings.confirmOverwrite) add("-W");
  if (settings.informationFile) add("-I");
  if (Upper(settings.outputExtension.View()) != kDefaultExtension) {
    add("-E" + Lower(settings.outputExtension.View()));
  }
  // Host paths are case-sensitive: the echo shows them as typed, so that it
  // stays the equivalent command line.
  if (settings.inputPath.View() != startDirectory) add("-S" + settings.inputPath.Str());
  if (settings.outputPath.View() != startDirectory) add("-O" + settings.outputPath.Str());
  // The long options the menu has no field for, as the command line gave them.
  if (settings.toStandardOutput) add("--stdout");
  if (settings.codePage != platform::Cp437().number) add("--codepage=" + std::to_string(settings.codePage));
  if (settings.utf8) add("--utf8");
  if (settings.crlf) add("--crlf");
  if (settings.indent) add("--indent");
  if (settings.keepGoing) add("--keep-going");
  if (settings.recursive) add("--recursive");
  if (!settings.fileSpec.Empty()) add(Lower(settings.fileSpec.View()));
  if (echo.size() > kEchoMax) echo.resize(kEchoMax);
  screen::PadRight(echo, kEchoWidth);
  return echo;
}

void RemoveTrailingSeparator(settings::PathText& path) {
  if (path.Length() > 1 && IsSeparator(path[path.Length() - 1])) path.Cut(path.Length() - 1);
}

std::string FileNamePart(std::string_view path) {
  std::size_t cut = path.find_last_of("/\\");
  if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
  std::string name(path);
  screen::TrimSpaces(name);
  return name;
}

void StringBox(int x, int y, int width, std::string_view title, std::string& value) {
  const MenuColours& colours = ActiveMenuColours();
  // Host names and paths can be longer than the field: the box grows with
  // the value, as far as the screen allows, so that editing does not cut it.
  int room = platform::kScreenColumns - 1 - x;
  if (static_cast<int>(value.size()) > width) width = std::min(static_cast<int>(value.size()), room);
  platform::ConsoleGotoXY(x + 1, y + 1);
  if (!screen::PopupBox(true, x, y, x + width + 1, y + 2, colours.normal, title, colours.highlight, 0)) return;
  ShowHint(kStringHint);
  screen::PadRight(value, static_cast<std::size_t>(width));
  screen::SetCursorShape(screen::NormalCursorShape());
  screen::EditString(value);
  screen::SetCursorShape(screen::HiddenCursorShape());
  screen::TrimSpaces(value);
  screen::PopupBox(false, x, y, x + width + 1, y + 2, colours.normal, title, colours.highlight, 0);
}

int YesNoBox(int x, int y) {
  const MenuColours& colours = ActiveMenuColours();
  if (!screen::PopupBox(true, x, y, x + 5, y + 3, colours.normal, "", colours.highlight, 0)) return 0;
  ShowHint(kListHint);
  int answer = screen::PickList(1, kYesNoItems, 2, x + 1, y + 1, x + 1, 3, colours.normal, colours.value);
  screen::PopupBox(false, x, y, x + 5, y + 3, colours.normal, "", colours.highlight, 0);
  return answer;
}

void PressAnyKey() {
  ShowHint(kKeyWaitHint);
  screen::FlushAndReadKey();
}

void MenuScreen() {
  settings::Settings& settings = settings::TheSettings();
  MenuSession session;
  Start(session, settings);
  const MenuColours& colours = ActiveMenuColours();

  for (;;) {
    ShowValues(settings, session, colours);
    int choice = screen::BarMenu(session.lastChoice, kBarItems, kBarHelps, 7, 3, 4, 60, colours.normal,
                                 colours.value, colours.highlight);
    session.lastChoice = choice;
    switch (choice) {
      case kEscape:
      case kQuit:
        session.Close();
        platform::Halt(0);
      case kPaths: {
        // Paths are opened as typed on the host, never in upper case.
        screen::KeepTypedCase typedCase;
        EditSetting(3, 5, 63, "Input Path", settings.inputPath);
        RemoveTrailingSeparator(settings.inputPath);
        EditSetting(3, 5, 63, "Output Path", settings.outputPath);
        RemoveTrailingSeparator(settings.outputPath);
        break;
      }
      case kFile:
        ChooseFile(settings, colours);
        break;
      case kDevice:
        ChooseDevice(settings, colours);
        break;
      case kMapFile: {
        int answer = YesNoBox(25, 5);
        if (answer == 1) settings.informationFile = true;
        if (answer == 2) settings.informationFile = false;
        break;
      }
      case kExtension:
        EditSetting(36, 5, 4, "", settings.outputExtension);
        break;
      default:
        break;
    }
    session.echo = CommandLineEcho(settings, session.startDirectory);
    if (choice == kGo) break;
  }

  session.Close();
  platform::ConsoleSetAttribute(session.savedColour);
  if (settings.fileSpec.Empty()) platform::Halt(0);
  platform::ConsoleWriteLine("Input filename: " + settings.fileSpec.Str());
}

}  // namespace menu
