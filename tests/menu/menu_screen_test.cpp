#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "menu/menu_screen.h"
#include "platform/console.h"
#include "platform/run_end.h"
#include "platform/text_screen.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "settings/settings.h"
#include "support/presented_screen.h"
#include "support/scripted_keys.h"
#include "support/temp_dir.h"

namespace {

using settings::OutputDevice;
using settings::Settings;
using keys::Char;
using keys::Extended;
using keys::kEnter;
using keys::kEsc;
using platform::KeyCode;

const KeyCode kClearField = Char(25);   // Ctrl+Y

// Whether a text stands on one of the rows of the emulated screen (the
// console writes there while the test keeps the full-screen mode on).
bool OnScreen(const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    if (platform::ScreenText(1, row, 80).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Keys for a string typed into a field.
std::vector<KeyCode> Typed(std::string_view text) {
  std::vector<KeyCode> out;
  for (char c : text) out.push_back(Char(c));
  return out;
}

std::vector<KeyCode> Join(std::initializer_list<std::vector<KeyCode>> parts) {
  std::vector<KeyCode> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    settings::TheSettings() = Settings{};
    platform::SetAdapterMode(3);
    screen::ForgetVideo();
    platform::ClearVideoMemory();
    screen::ResetWindows();
    platform::ConsoleSetWindow(1, 1, 80, 25);
    platform::ConsoleCapture(&console);
    platform::SetFullScreenForTests(true, &shown);
  }
  void TearDown() override {
    platform::SetFullScreenForTests(false, nullptr);
    platform::ConsoleCapture(nullptr);
    platform::SetAdapterMode(3);
    screen::ForgetVideo();
    screen::ResetWindows();
  }

  struct Outcome {
    bool returned = false;        // Go with a file specification
    bool keysRanOut = false;      // the form still waited for a key
    int haltCode = -1;
  };
  Outcome Run(const std::vector<KeyCode>& sequence) {
    platform::ScriptedKeys().clear();
    for (KeyCode key : sequence) keys::Push(key);
    shown.clear();
    platform::InvalidateShownScreen();
    Outcome outcome;
    try {
      menu::MenuScreen();
      outcome.returned = true;
    } catch (const platform::RunEnded& end) {
      outcome.haltCode = end.code;
      outcome.keysRanOut = end.code == 255;
    }
    return outcome;
  }
  // The picture of the last key wait.
  presented::Picture Picture() const { return presented::Replay(shown); }
  std::string Echo() const { return TrimRight(Picture().Text(3, 24, 76)); }

  testdir::TempDir dir{true};
  keys::ScriptOnly script;
  std::string shown;
  std::string console;
};

TEST_F(Menu, StartsWithTheCurrentDirectoryAndTheDefaultSettings) {
  settings::TheSettings().inputPath = "/given/with/S";   // replaced by the start directory
  ASSERT_TRUE(Run({}).keysRanOut);
  const presented::Picture p = Picture();
  const std::string path = dir.Str();

  EXPECT_EQ(p.Text(1, 1, 1), "\xC9");
  EXPECT_EQ(p.Text(80, 25, 1), "\xBC");
  EXPECT_NE(p.Text(1, 1, 80).find("\xCD Tavrin \xCD"), std::string::npos);
  for (int row : {3, 6, 23}) EXPECT_EQ(p.Text(1, row, 80), "\xCC" + std::string(78, '\xCD') + "\xB9");
  EXPECT_EQ(p.Text(2, 7, 1), "\xDA");
  EXPECT_EQ(p.Text(16, 21, 1), "\xD9");
  EXPECT_EQ(p.Text(17, 7, 1), "\xDA");
  EXPECT_EQ(p.Text(79, 21, 1), "\xD9");

  const std::vector<std::pair<const char*, std::string>> rows = {
      {" Input Path:", path}, {"Output Path:", path}, {"   Filespec:", "*.FXP"},
      {"     Device:", "Disk"}, {"   Map File:", "No"}, {"  Extension:", ".TVP"}};
  int row = 9;
  for (const auto& [label, value] : rows) {
    SCOPED_TRACE(label);
    EXPECT_EQ(p.Text(3, row, 12), label);
    EXPECT_EQ(p.Text(18, row, static_cast<int>(value.size()) + 1), value + " ");
    EXPECT_EQ(p.Attribute(3, row), 0x17);
    EXPECT_EQ(p.Attribute(18, row), 0x71);
    row += 2;
  }
  EXPECT_EQ(p.Text(3, 4, 50), "Paths  File  Device  Map file  Extension  Go  Quit");
  EXPECT_EQ(p.Attribute(3, 4), 0x71);
  EXPECT_EQ(p.Attribute(10, 4), 0x17);
  EXPECT_EQ(p.Text(3, 5, 32), "Select Input and/or Output Paths");
  EXPECT_EQ(p.Attribute(3, 5), 0x1F);
  EXPECT_EQ(p.Text(10, 22, 62), std::string(" \x1B \x1A SPACE - move to next item.    \x11\xD9 - select.    ESC - Quit "));
  EXPECT_EQ(p.Attribute(10, 22), 0x71);
  EXPECT_EQ(p.Text(3, 24, 76), ">TAVRIN *.fxp" + std::string(63, ' '));
  EXPECT_EQ(p.Attribute(3, 24), 0x71);
  EXPECT_EQ(p.Attribute(1, 1), 0x14);

  const Settings& s = settings::TheSettings();
  EXPECT_EQ(s.inputPath.View(), path);
  EXPECT_EQ(s.outputPath.View(), path);
  EXPECT_EQ(s.fileSpec.View(), "*.FXP");
}

TEST_F(Menu, FlagsGivenBeforeTheMenuShowInTheFirstEcho) {
  Settings& s = settings::TheSettings();
  s.device = OutputDevice::Screen;
  s.informationFile = true;
  s.outputExtension = "TXT";
  ASSERT_TRUE(Run({}).keysRanOut);
  EXPECT_EQ(Echo(), ">TAVRIN -V -I -Etxt *.fxp");
  EXPECT_EQ(Picture().Text(18, 15, 6), "Screen");
  EXPECT_EQ(Picture().Text(18, 17, 3), "Yes");
}

TEST_F(Menu, MonochromeModesUseThePlainColours) {
  EXPECT_EQ(menu::ChooseMenuColours(2).value, 0x0F);
  EXPECT_EQ(menu::ChooseMenuColours(3).value, 0x71);
  platform::SetAdapterMode(7);
  screen::ForgetVideo();
  ASSERT_TRUE(Run({}).keysRanOut);
  const presented::Picture p = Picture();
  EXPECT_EQ(p.Attribute(1, 1), 0x07);     // frame
  EXPECT_EQ(p.Attribute(3, 9), 0x07);     // label
  EXPECT_EQ(p.Attribute(18, 9), 0x0F);    // value
  EXPECT_EQ(p.Attribute(3, 4), 0x0F);     // bar highlight
  EXPECT_EQ(p.Attribute(3, 5), 0x0F);     // help
}

TEST_F(Menu, EscAndQuitEndTheRunWithTheScreenRestored) {
  platform::ConsoleSetAttribute(0x1E);
  for (KeyCode key : {kEsc, Char('q')}) {
    Outcome outcome = Run({key});
    EXPECT_FALSE(outcome.returned);
    EXPECT_EQ(outcome.haltCode, 0);
    EXPECT_EQ(screen::OpenWindowCount(), 0);
    EXPECT_EQ(platform::ScreenText(1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(platform::CursorShapeRegister(), screen::NormalCursorShape());
    EXPECT_EQ(platform::ConsoleAttribute(), 0x1E);
  }
  EXPECT_FALSE(OnScreen("Input filename:"));
}

TEST_F(Menu, GoReturnsWithTheSettingsAndNamesTheInput) {
  Outcome outcome = Run({Char('g')});
  EXPECT_TRUE(outcome.returned);
  EXPECT_EQ(settings::TheSettings().fileSpec.View(), "*.FXP");
  EXPECT_TRUE(OnScreen("Input filename: *.FXP"));
  EXPECT_EQ(screen::OpenWindowCount(), 0);
}

TEST_F(Menu, DialogsChangeTheSettingsAndTheEcho) {
  const std::string start = dir.Str();
  struct Case {
    const char* what;
    std::vector<KeyCode> sequence;
    std::string echo;
    std::function<void(const Settings&, const presented::Picture&)> check;
  };
  const std::vector<Case> cases = {
      {"Device, Screen", {Char('d'), Char('s')}, ">TAVRIN -V *.fxp",
       [](const Settings& s, const presented::Picture& p) {
         EXPECT_EQ(s.device, OutputDevice::Screen);
         EXPECT_EQ(p.Text(18, 15, 7), "Screen ");
       }},
      {"Device, Printer", {Char('d'), Char('p')}, ">TAVRIN -P *.fxp", nullptr},
      {"Disk, overwrite Yes", {Char('d'), Char('d'), Char('y')}, ">TAVRIN -W *.fxp",
       [](const Settings& s, const presented::Picture&) { EXPECT_FALSE(s.confirmOverwrite); }},
      {"Disk, Yes then No", {Char('d'), Char('d'), Char('y'), Char('d'), Char('d'), Char('n')}, ">TAVRIN *.fxp",
       [](const Settings& s, const presented::Picture&) { EXPECT_TRUE(s.confirmOverwrite); }},
      {"Esc in both lists keeps Disk and the question", {Char('d'), kEsc, kEsc}, ">TAVRIN *.fxp",
       [](const Settings& s, const presented::Picture&) {
         EXPECT_EQ(s.device, OutputDevice::Disk);
         EXPECT_TRUE(s.confirmOverwrite);
       }},
      {"Map file, Yes", {Char('m'), Char('y')}, ">TAVRIN -I *.fxp",
       [](const Settings& s, const presented::Picture& p) {
         EXPECT_TRUE(s.informationFile);
         EXPECT_EQ(p.Text(18, 17, 4), "Yes ");
       }},
      {"Map file, Yes then No", {Char('m'), Char('y'), Char('m'), Char('n')}, ">TAVRIN *.fxp", nullptr},
      {"Screen and map file", {Char('d'), Char('s'), Char('m'), Char('y')}, ">TAVRIN -V -I *.fxp", nullptr},
      {"Extension", Join({{Char('e'), kClearField}, Typed("lst"), {kEnter}}), ">TAVRIN -Elst *.fxp",
       [](const Settings& s, const presented::Picture& p) {
         EXPECT_EQ(s.outputExtension.View(), "LST");   // the field editor types in upper case
         EXPECT_EQ(p.Text(18, 19, 5), "LST  ");
       }},
      {"Extension equal to the default in other case", Join({{Char('e'), kClearField}, Typed(".tvp"), {kEnter}}),
       ">TAVRIN *.fxp", nullptr},
      {"Input path with one trailing separator", Join({{Char('p'), kClearField}, Typed("/src/"), {kEnter, kEnter}}),
       ">TAVRIN -S/src *.fxp",
       [start](const Settings& s, const presented::Picture&) {
         EXPECT_EQ(s.inputPath.View(), "/src");
         EXPECT_EQ(s.outputPath.View(), start);
       }},
      {"Both paths at the root stay the root",
       Join({{Char('p'), kClearField}, Typed("/"), {kEnter, kClearField}, Typed("//"), {kEnter}}),
       ">TAVRIN -S/ -O/ *.fxp",
       [](const Settings& s, const presented::Picture&) {
         EXPECT_EQ(s.inputPath.View(), "/");
         EXPECT_EQ(s.outputPath.View(), "/");
       }},
      {"Esc in a string box keeps what was typed", Join({{Char('p'), kClearField}, Typed("/Old"), {kEsc, kEsc}}),
       ">TAVRIN -S/Old *.fxp", nullptr},
      {"Accepting the paths unchanged changes nothing", {Char('p'), kEnter, kEnter}, ">TAVRIN *.fxp", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings::TheSettings() = Settings{};
    ASSERT_TRUE(Run(c.sequence).keysRanOut);
    EXPECT_EQ(Echo(), c.echo);
    if (c.check) c.check(settings::TheSettings(), Picture());
    EXPECT_EQ(screen::OpenPopupCount(), 0);
  }
}

TEST_F(Menu, DialogsOpenWhereTheFormPutsThem) {
  struct Case {
    const char* what;
    std::vector<KeyCode> sequence;
    std::function<void(const presented::Picture&)> check;
  };
  const std::string path = dir.Str();
  const std::string listHint = " \x18 \x19 SPACE - move to next item.    \x11\xD9 - select.    ESC - Quit ";
  const std::vector<Case> cases = {
      {"input path box", {Char('p')},
       [&](const presented::Picture& p) {
         EXPECT_EQ(p.Text(3, 5, 1), "\xDA");
         EXPECT_EQ(p.Text(67, 7, 1), "\xD9");
         EXPECT_NE(p.Text(3, 5, 65).find("Input Path"), std::string::npos);
         EXPECT_EQ(p.Attribute(3, 5), 0x1F);
         EXPECT_EQ(p.Text(4, 6, static_cast<int>(path.size())), path);   // the field fills the inner row
         EXPECT_EQ(p.Attribute(4, 6), 0x70);
         EXPECT_EQ(p.Attribute(66, 6), 0x70);
         EXPECT_EQ(p.Text(10, 22, 62),
                   std::string(15, ' ') + "Enter Desired String & Press \x11\xD9" + std::string(16, ' '));
       }},
      {"device list", {Char('d')},
       [&](const presented::Picture& p) {
         EXPECT_EQ(p.Text(16, 5, 1), "\xDA");
         EXPECT_EQ(p.Text(28, 9, 1), "\xD9");
         EXPECT_NE(p.Text(16, 5, 13).find("Device"), std::string::npos);
         EXPECT_EQ(p.Text(17, 6, 10), "Disk      ");
         EXPECT_EQ(p.Text(17, 8, 10), "Screen    ");
         EXPECT_EQ(p.Attribute(17, 6), 0x71);   // starts on the current device
         EXPECT_EQ(p.Attribute(17, 7), 0x17);
         EXPECT_EQ(p.Text(10, 22, 62), listHint);
       }},
      {"overwrite question", {Char('d'), kEsc},
       [&](const presented::Picture& p) {
         EXPECT_EQ(p.Text(18, 6, 9), "Overwrite");
         EXPECT_EQ(p.Text(18, 7, 8), "Existing");
         EXPECT_EQ(p.Text(18, 8, 7), " Files?");
         EXPECT_EQ(p.Attribute(18, 6), 0x1F);
         EXPECT_EQ(p.Text(27, 7, 1), "\xDA");
         EXPECT_EQ(p.Text(32, 10, 1), "\xD9");
         EXPECT_EQ(p.Text(28, 8, 3), "Yes");
         EXPECT_EQ(p.Text(28, 9, 3), "No ");
         EXPECT_EQ(p.Attribute(28, 8), 0x71);
       }},
      {"map file question", {Char('m')},
       [&](const presented::Picture& p) {
         EXPECT_EQ(p.Text(25, 5, 1), "\xDA");
         EXPECT_EQ(p.Text(30, 8, 1), "\xD9");
         EXPECT_EQ(p.Text(26, 6, 3), "Yes");
         EXPECT_EQ(p.Text(10, 22, 62), listHint);
       }},
      {"extension box", {Char('e')},
       [&](const presented::Picture& p) {
         EXPECT_EQ(p.Text(36, 5, 1), "\xDA");
         EXPECT_EQ(p.Text(41, 7, 1), "\xD9");
         EXPECT_EQ(p.Text(37, 6, 4), ".TVP");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings::TheSettings() = Settings{};
    ASSERT_TRUE(Run(c.sequence).keysRanOut);
    c.check(Picture());
    // The break during the dialog took the whole form away.
    EXPECT_EQ(screen::OpenWindowCount(), 0);
  }
}

TEST_F(Menu, TheFilePickerChoosesTheFileForGo) {
  for (const char* name : {"a.fxp", "b.fxp", "notes.txt"}) dir.Touch(name);
  Outcome outcome = Run({Char('f'), kEnter, Extended(screen::kScanDown), kEnter, Char('g')});
  EXPECT_TRUE(outcome.returned);
  EXPECT_EQ(settings::TheSettings().fileSpec.View(), "b.fxp");
  EXPECT_TRUE(OnScreen("Input filename: b.fxp"));
}

TEST_F(Menu, TheFilespecBoxFindsLowerCaseFilesAndFolders) {
  // The box upper-cases what is typed; names on the disk are compared
  // without regard to case, as masks are.
  dir.Touch("lower.fxp");
  std::filesystem::create_directory(dir.path / "sub");
  std::ofstream(dir.path / "sub" / "inner.fxp") << "x";
  struct Case {
    const char* typed;
    const char* chosen;
  };
  const Case cases[] = {{"lower.fxp", "lower.fxp"}, {"LOWER.*", "lower.fxp"}, {"sub", "sub/inner.fxp"},
                        {"sub/inner.fxp", "sub/inner.fxp"}};
  for (const Case& c : cases) {
    settings::TheSettings() = Settings{};
    Outcome outcome = Run(Join({{Char('f'), kClearField}, Typed(c.typed), {kEnter, kEnter, Char('g')}}));
    EXPECT_TRUE(outcome.returned) << c.typed;
    // A file in a folder below the input path is named with that folder,
    // so that the run finds it.
    EXPECT_EQ(settings::TheSettings().fileSpec.Str(), std::string(c.chosen)) << c.typed;
  }
}

TEST_F(Menu, AFileSpecificationThatMatchesNothingIsFlagged) {
  // The key wait after the message flushes typed-ahead keys, so the script
  // ends there; what follows is driven in the terminal test.
  ASSERT_TRUE(Run(Join({{Char('f'), kClearField}, Typed("none.fxp"), {kEnter}})).keysRanOut);
  presented::Picture waiting = Picture();
  const std::string message = "NONE.FXP \x1B No Matching Files or No File Selected";
  EXPECT_EQ(waiting.Text(18, 13, static_cast<int>(message.size())), message);
  EXPECT_EQ(waiting.Attribute(18, 13), 0x1F);
  EXPECT_EQ(waiting.Text(10, 22, 62), std::string(22, ' ') + "Press Any Key" + std::string(27, ' '));
  EXPECT_EQ(settings::TheSettings().fileSpec.View(), "NONE.FXP");

  // Clearing the file specification lists every file; Esc there gives the same
  // message for the empty file specification.
  dir.Touch("a.fxp");
  settings::TheSettings() = Settings{};
  ASSERT_TRUE(Run({Char('f'), kClearField, kEnter, kEsc}).keysRanOut);
  EXPECT_EQ(Picture().Text(18, 13, 3), " \x1B ");
  // The list window is gone and the separators keep their joints.
  EXPECT_EQ(Picture().Text(1, 23, 1), "\xCC");
  EXPECT_EQ(Picture().Text(80, 3, 1), "\xB9");
  EXPECT_TRUE(settings::TheSettings().fileSpec.Empty());
}

TEST_F(Menu, ALongPickedNameIsEditedWhole) {
  dir.Touch("averyverylongname.fxp");
  const std::vector<KeyCode> pick = {Char('f'), kEnter, kEnter};
  ASSERT_TRUE(Run(Join({pick, {Char('f')}})).keysRanOut);
  presented::Picture p = Picture();
  EXPECT_EQ(p.Text(11, 6, 21), "averyverylongname.fxp");
  EXPECT_EQ(p.Text(32, 7, 1), "\xD9");   // the box grew with the name

  settings::TheSettings() = Settings{};
  EXPECT_TRUE(Run(Join({pick, {Char('f'), kEnter, kEnter, Char('g')}})).returned);
  EXPECT_EQ(settings::TheSettings().fileSpec.View(), "averyverylongname.fxp");
}

TEST(MenuEcho, FollowsTheSettingsInItsOrder) {
  const std::string start = "/home/user/Work";
  struct Case {
    const char* what;
    std::function<void(Settings&)> change;
    std::string echo;
  };
  const std::vector<Case> cases = {
      {"defaults", [](Settings&) {}, ">TAVRIN *.fxp"},
      {"printer", [](Settings& s) { s.device = OutputDevice::Printer; }, ">TAVRIN -P *.fxp"},
      {"screen ignores the overwrite flag",
       [](Settings& s) { s.device = OutputDevice::Screen; s.confirmOverwrite = false; }, ">TAVRIN -V *.fxp"},
      {"disk without confirmation", [](Settings& s) { s.confirmOverwrite = false; }, ">TAVRIN -W *.fxp"},
      {"information file", [](Settings& s) { s.informationFile = true; }, ">TAVRIN -I *.fxp"},
      {"extension in lower case", [](Settings& s) { s.outputExtension = ".PRG"; }, ">TAVRIN -E.prg *.fxp"},
      {"default extension in any case", [](Settings& s) { s.outputExtension = ".tvp"; }, ">TAVRIN *.fxp"},
      {"empty extension", [](Settings& s) { s.outputExtension = ""; }, ">TAVRIN -E *.fxp"},
      {"paths keep their case", [](Settings& s) { s.inputPath = "/Src/Old"; s.outputPath = "/Out"; },
       ">TAVRIN -S/Src/Old -O/Out *.fxp"},
      {"no file specification", [](Settings& s) { s.fileSpec = ""; }, ">TAVRIN"},
      {"everything in order",
       [](Settings& s) {
         s.device = OutputDevice::Printer;
         s.informationFile = true;
         s.outputExtension = "LST";
         s.inputPath = "/a";
         s.outputPath = "/b";
         s.fileSpec = "PROG.FXP";
       },
       ">TAVRIN -P -I -Elst -S/a -O/b prog.fxp"},
      // The long options of the command line that opened the menu.
      {"long options after the flags",
       [](Settings& s) {
         s.confirmOverwrite = false;
         s.codePage = 1251;
         s.utf8 = true;
         s.keepGoing = true;
         s.recursive = true;
       },
       ">TAVRIN -W --codepage=1251 --utf8 --keep-going --recursive *.fxp"},
      {"the others",
       [](Settings& s) {
         s.toStandardOutput = true;
         s.crlf = true;
         s.indent = true;
       },
       ">TAVRIN --stdout --crlf --indent *.fxp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings settings;
    settings.fileSpec = "*.FXP";
    settings.inputPath = start;
    settings.outputPath = start;
    c.change(settings);
    std::string echo = menu::CommandLineEcho(settings, start);
    EXPECT_EQ(echo.size(), 76u);   // padded so that it covers a longer one
    EXPECT_EQ(TrimRight(echo), c.echo);
  }
  Settings longPath;
  longPath.inputPath = "/" + std::string(200, 'x');
  EXPECT_EQ(menu::CommandLineEcho(longPath, start).size(), 76u);   // never runs into the frame
}

TEST(MenuPaths, TrailingSeparatorAndFileNamePart) {
  const std::vector<std::pair<std::string, std::string>> trailing = {
      {"/src/", "/src"}, {"/src", "/src"}, {"/", "/"}, {"//", "/"}, {"", ""}, {"C:\\", "C:"}, {"a\\b\\", "a\\b"}};
  for (const auto& [before, after] : trailing) {
    settings::PathText path(before);
    menu::RemoveTrailingSeparator(path);
    EXPECT_EQ(path.View(), after) << before;
  }
  const std::vector<std::pair<std::string, std::string>> names = {
      {"/tmp/x/PROG.FXP", "PROG.FXP"}, {"prog.fxp", "prog.fxp"}, {"C:\\SRC\\P.FXP", "P.FXP"},
      {"/tmp/x/  spaced.fxp ", "spaced.fxp"}, {"/tmp/dir/", ""}};
  for (const auto& [path, name] : names) EXPECT_EQ(menu::FileNamePart(path), name) << path;
}

}  // namespace
