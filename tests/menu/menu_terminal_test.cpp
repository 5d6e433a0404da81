// The menu in a real terminal: tavrin runs in a tmux pane in a directory of
// compiled programs, keys are typed with send-keys and the screen is read
// back. Skipped where tmux is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <csignal>
#include <unistd.h>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace {

using support::CaptureHistory;
using support::Quote;
using support::SendKeys;
using support::TypeLine;
using support::WaitForText;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class MenuTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!support::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    const std::filesystem::path demo = std::filesystem::path(TAVRIN_SOURCE_DIR) / "examples" / "DEMO.FXP";
    ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
    std::filesystem::copy_file(demo, dir.path / "DEMO.FXP");
    std::filesystem::copy_file(demo, dir.path / "other.fxp");
    dir.Touch("notes.txt", "not a program");
  }

  // Starts the program with no argument in a pane of the given size.
  bool Start(int columns = 90, int rows = 30, const std::string& arguments = "") {
    // The private server of the previous test in this process may still be
    // going away under the same name.
    std::string screen;
    for (int attempt = 0;; ++attempt) {
      pane = std::make_unique<support::TmuxPane>(columns, rows);
      if (pane->started && WaitForText(*pane, "$", screen, std::chrono::seconds(3))) break;
      pane.reset();
      if (attempt == 3) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    modeFile = dir.Str() + "/../" + dir.path.filename().string() + ".stty";
    TypeLine(*pane, "cd " + Quote(dir.Str()) + " && stty -g > " + Quote(modeFile) + " && clear && echo BEFORE-MENU; " +
                        Quote(TAVRIN_BINARY) + arguments + "; echo EXIT=$?");
    return true;
  }
  void TearDown() override {
    pane.reset();
    if (!modeFile.empty()) ::unlink(modeFile.c_str());
  }

  // Types one key (a tmux key name, or -l text) and waits for the screen to show `expect`.
  std::string Press(const std::string& keys, std::string_view expect) {
    SendKeys(*pane, keys);
    std::string screen;
    EXPECT_TRUE(WaitForText(*pane, expect, screen)) << "after " << keys << ":\n" << screen;
    return screen;
  }

  void ExpectNormalTerminal() {
    TypeLine(*pane, "echo MODE-$(stty -g | cmp -s - " + Quote(modeFile) + " && echo SAME || echo CHANGED)");
    std::string screen;
    EXPECT_TRUE(WaitForText(*pane, "MODE-SAME", screen)) << screen;
    SendKeys(*pane, "-l typed-back");
    EXPECT_TRUE(WaitForText(*pane, "typed-back", screen)) << screen;
  }

  testdir::TempDir dir;
  std::unique_ptr<support::TmuxPane> pane;
  std::string modeFile;
};

TEST_F(MenuTerminal, SettingsPickerAndGoDecodeTheChosenFile) {
  ASSERT_TRUE(Start());
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, ">TAVRIN *.fxp", screen)) << screen;
  EXPECT_NE(screen.find("\u2550 Tavrin \u2550"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" Input Path: \u2502\u2502" + dir.Str()), std::string::npos) << screen;
  EXPECT_NE(screen.find("Output Path: \u2502\u2502" + dir.Str()), std::string::npos) << screen;
  EXPECT_NE(screen.find("   Filespec: \u2502\u2502*.FXP"), std::string::npos) << screen;
  EXPECT_NE(screen.find("     Device: \u2502\u2502Disk"), std::string::npos) << screen;
  EXPECT_NE(screen.find("   Map File: \u2502\u2502No"), std::string::npos) << screen;
  EXPECT_NE(screen.find("  Extension: \u2502\u2502.TVP"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Paths  File  Device  Map file  Extension  Go  Quit"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Select Input and/or Output Paths"), std::string::npos) << screen;

  Press("d", "Printer");
  Press("Down", "Device");
  Press("Down", "Device");
  Press("Enter", ">TAVRIN -V *.fxp");
  Press("m", "Yes");
  Press("y", ">TAVRIN -V -I *.fxp");
  Press("e", "Enter Desired String");
  SendKeys(*pane, "C-y");
  SendKeys(*pane, "-l lst");
  Press("Enter", ">TAVRIN -V -I -Elst *.fxp");

  Press("f", "Filespec");
  screen = Press("Enter", "other    fxp");
  EXPECT_NE(screen.find("DEMO     FXP"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("notes"), std::string::npos) << screen;   // only the mask's matches
  screen = Press("Down", "other    fxp");
  Press("Enter", ">TAVRIN -V -I -Elst other.fxp");

  Press("g", "EXIT=0");
  screen = CaptureHistory(*pane);
  EXPECT_NE(screen.find("Input filename: other.fxp"), std::string::npos) << screen;
  EXPECT_NE(screen.find("* EOF other.LST"), std::string::npos) << screen;   // decoded onto the screen
  EXPECT_NE(screen.find("PROCEDURE"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" *** END RUN   Tavrin"), std::string::npos) << screen;
  EXPECT_NE(screen.find("BEFORE-MENU"), std::string::npos) << screen;      // the user's screen is back
  EXPECT_EQ(screen.find("Paths  File"), std::string::npos) << screen;      // the form stayed on the alternate screen
  // The screen device writes no files.
  EXPECT_FALSE(std::filesystem::exists(dir.path / "other.LST"));
  ExpectNormalTerminal();
}

// The terminal shows a UTF-8 name as spelt, a wide character in two columns:
// the frame after each name stays in its column.
TEST_F(MenuTerminal, ThePickerShowsUtf8NamesInTheirColumns) {
  dir.Touch("\u041F\u0440\u0438\u0432\u0435\u0442.fxp", "x");   // Привет
  dir.Touch("\u4E2D\u6587\u540D.fxp", "x");                          // 中文名
  ASSERT_TRUE(Start());
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, ">TAVRIN *.fxp", screen)) << screen;
  Press("f", "Filespec");
  screen = Press("Enter", "DEMO     FXP");
  EXPECT_NE(screen.find("\u2502 \u041F\u0440\u0438\u0432\u0435\u0442   fxp \u2502"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\u2502 \u4E2D\u6587\u540D   fxp \u2502"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\u2502 DEMO     FXP \u2502"), std::string::npos) << screen;
}

TEST_F(MenuTerminal, GoOnDiskWritesTheOutputFile) {
  ASSERT_TRUE(Start());
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, ">TAVRIN *.fxp", screen)) << screen;
  Press("f", "Filespec");
  Press("Enter", "DEMO     FXP");
  Press("Enter", ">TAVRIN demo.fxp");
  screen = Press("g", "EXIT=0");
  EXPECT_NE(screen.find("Input filename: DEMO.FXP"), std::string::npos) << screen;
  const std::string output = ReadAll(dir.path / "DEMO.TVP");
  EXPECT_EQ(output.rfind("* DEMO.TVP\n", 0), 0u) << output;
  EXPECT_NE(output.find("* EOF DEMO.TVP"), std::string::npos) << output;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "other.TVP"));   // only the chosen file
  ExpectNormalTerminal();
}

TEST_F(MenuTerminal, EscOnTheBarEndsTheRunAndGivesTheScreenBack) {
  ASSERT_TRUE(Start());
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, ">TAVRIN *.fxp", screen)) << screen;
  screen = Press("Escape", "EXIT=0");
  EXPECT_NE(screen.find("BEFORE-MENU"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Input filename"), std::string::npos) << screen;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "DEMO.TVP"));
  ExpectNormalTerminal();
}

TEST_F(MenuTerminal, AFileSpecificationThatMatchesNothingIsFlaggedAndAnEmptyOneEndsTheRun) {
  ASSERT_TRUE(Start());
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, ">TAVRIN *.fxp", screen)) << screen;
  Press("f", "Filespec");
  SendKeys(*pane, "C-y");
  SendKeys(*pane, "-l nothing.fxp");
  screen = Press("Enter", "No Matching Files or No File Selected");
  EXPECT_NE(screen.find("NOTHING.FXP \u2190 No Matching Files or No File Selected"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Press Any Key"), std::string::npos) << screen;
  screen = Press("x", "SPACE - move to next item.");
  EXPECT_EQ(screen.find("No Matching Files"), std::string::npos) << screen;
  EXPECT_NE(screen.find("   Filespec: \u2502\u2502NOTHING.FXP "), std::string::npos) << screen;
  EXPECT_NE(screen.find(">TAVRIN nothing.fxp"), std::string::npos) << screen;

  // Cleared, the list shows every file; Esc there keeps the empty
  // file specification, and Go then ends without decoding.
  Press("f", "Filespec");
  SendKeys(*pane, "C-y");
  screen = Press("Enter", "notes    txt");
  screen = Press("Escape", "Press Any Key");
  Press("x", "SPACE - move to next item.");
  screen = Press("g", "EXIT=0");
  EXPECT_EQ(screen.find("Input filename"), std::string::npos) << screen;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "DEMO.TVP"));
  ExpectNormalTerminal();
}

TEST_F(MenuTerminal, FlagsWithoutAFileSpecificationOpenTheMenuWithTheFlagsApplied) {
  ASSERT_TRUE(Start(90, 30, " -v -i"));
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, ">TAVRIN -V -I *.fxp", screen)) << screen;
  EXPECT_NE(screen.find("     Device: \u2502\u2502Screen"), std::string::npos) << screen;
  EXPECT_NE(screen.find("   Map File: \u2502\u2502Yes"), std::string::npos) << screen;
  Press("q", "EXIT=0");
  ExpectNormalTerminal();
}

TEST_F(MenuTerminal, BreaksInsideTheMenuEndAsUserBreakWithTheTerminalRestored) {
  // Ctrl-C typed at the form (no signal), and the three break signals sent to it.
  struct Break {
    const char* name;
    int signal;
  };
  for (const Break& how : {Break{"C-c", 0}, Break{"INT", SIGINT}, Break{"TERM", SIGTERM}, Break{"HUP", SIGHUP}}) {
    SCOPED_TRACE(how.name);
    ASSERT_TRUE(Start());
    std::string screen;
    ASSERT_TRUE(WaitForText(*pane, ">TAVRIN *.fxp", screen)) << screen;
    if (how.signal == 0) {
      SendKeys(*pane, how.name);
    } else {
      const int program = support::PaneChildPid(*pane);
      ASSERT_GT(program, 0);
      ASSERT_EQ(::kill(program, how.signal), 0);
    }
    ASSERT_TRUE(WaitForText(*pane, "EXIT=1", screen)) << screen;
    EXPECT_NE(screen.find("User Break"), std::string::npos) << screen;
    EXPECT_NE(screen.find("*** END RUN"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Input filename"), std::string::npos) << screen;
    ExpectNormalTerminal();
    pane.reset();
  }
}

TEST_F(MenuTerminal, ATerminalSmallerThanTheFormEndsWithExitCodeTwo) {
  ASSERT_TRUE(Start(70, 20));
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "EXIT=2", screen)) << screen;
  EXPECT_NE(screen.find("80 x 25"), std::string::npos) << screen;
  // The message says it all: no fault address follows it.
  EXPECT_EQ(screen.find("Run Time ERROR"), std::string::npos) << screen;
  ExpectNormalTerminal();
}

}  // namespace
