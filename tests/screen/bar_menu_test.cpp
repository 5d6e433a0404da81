#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_screen.h"
#include "screen/bar_menu.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "support/scripted_keys.h"

namespace {

using keys::Char;
using keys::Extended;
using keys::kEnter;
using keys::kEsc;
using keys::kSpace;
using platform::KeyCode;
using platform::ScreenAttribute;
using platform::ScreenText;

const std::vector<std::string> kItems = {"Paths", "File", "Device", "Map file", "Extension", "Go", "Quit"};
const std::vector<std::string> kHelps = {
    "Select Input and/or Output Paths",  "Enter Filespec for Input File(s)",
    "Send Output to Disk, Screen, or Printer", "Create .MAP Information File(s)",
    "Enter Extension for Output File(s)", "Decode Selected File(s)",
    "Exit Program to DOS Without Decoding"};
constexpr std::uint8_t kNormal = 0x17, kBar = 0x71, kHelp = 0x1F;

class Choosers : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearVideoMemory();
    screen::ResetWindows();
  }
  keys::ScriptOnly script;
};

int RunBar(std::initializer_list<KeyCode> sequence, int initial = 1, int width = 60,
           const std::vector<std::string>* helps = &kHelps) {
  keys::Push(sequence);
  int result = screen::BarMenu(initial, kItems, *helps, 7, 3, 4, width, kNormal, kBar, kHelp);
  EXPECT_TRUE(platform::ScriptedKeys().empty()) << "keys left over";
  return result;
}

TEST_F(Choosers, BarDrawsAllItemsOnOnePageWithTheHelpLine) {
  EXPECT_EQ(RunBar({kEsc}), 0);
  EXPECT_EQ(ScreenText(3, 4, 60),
            "Paths  File  Device  Map file  Extension  Go  Quit" + std::string(10, ' '));
  for (int column = 3; column <= 7; ++column) EXPECT_EQ(ScreenAttribute(column, 4), kBar);
  EXPECT_EQ(ScreenAttribute(8, 4), kNormal);    // the gap after the item is not highlighted
  EXPECT_EQ(ScreenAttribute(62, 4), kNormal);   // the rest of the bar is blanked
  EXPECT_EQ(ScreenText(3, 5, 32), kHelps[0]);
  EXPECT_EQ(ScreenAttribute(3, 5), kHelp);
  EXPECT_EQ(ScreenAttribute(35, 5), kNormal);
}

TEST_F(Choosers, BarKeysChooseWrapAndMatchFirstLetters) {
  struct Case {
    const char* what;
    std::vector<KeyCode> sequence;
    int initial;
    int expected;
  };
  const std::vector<Case> cases = {
      {"Right on Quit wraps to Paths", {Extended(screen::kScanRight), kEnter}, 7, 1},
      {"Left on Paths wraps to Quit", {Extended(screen::kScanLeft), kEnter}, 1, 7},
      {"Space acts as Right", {kSpace, kSpace, kEnter}, 1, 3},
      {"End and Home", {Extended(screen::kScanEnd), kEnter}, 2, 7},
      {"Home", {Extended(screen::kScanHome), kEnter}, 5, 1},
      {"g chooses Go at once", {Char('g')}, 1, 6},
      {"upper case letters match too", {Char('M')}, 1, 4},
      {"x matches nothing and leaves the bar", {Char('x'), kEnter}, 3, 3},
      {"other extended keys do nothing", {Extended(screen::kScanDown), Extended(0x3B), kEnter}, 2, 2},
      {"Esc gives 0", {Extended(screen::kScanRight), kEsc}, 1, 0},
      {"an initial item above the count starts at item 1", {kEnter}, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ClearVideoMemory();
    for (KeyCode key : c.sequence) keys::Push(key);
    EXPECT_EQ(screen::BarMenu(c.initial, kItems, kHelps, 7, 3, 4, 60, kNormal, kBar, kHelp), c.expected);
    EXPECT_TRUE(platform::ScriptedKeys().empty());
    platform::ScriptedKeys().clear();
  }
}

TEST_F(Choosers, BarFirstLetterSharedByTwoItemsChoosesTheFirst) {
  const std::vector<std::string> items = {"Open", "Print", "Preview"};
  keys::Push(Char('p'));
  EXPECT_EQ(screen::BarMenu(1, items, items, 3, 1, 2, 40, kNormal, kBar, kHelp), 2);
  // The chosen item is shown highlighted, the help line stays off.
  EXPECT_EQ(ScreenAttribute(7, 2), kBar);
  EXPECT_EQ(ScreenAttribute(1, 2), kNormal);
  EXPECT_EQ(ScreenText(1, 3, 10), std::string(10, ' '));
}

TEST_F(Choosers, BarHelpLineFollowsTheSelectionAndBlanksTheRest) {
  // Device's help is longer than File's: the tail must be blanked.
  EXPECT_EQ(RunBar({Extended(screen::kScanRight), Extended(screen::kScanRight),
                    Extended(screen::kScanLeft), kEsc}),
            0);
  EXPECT_EQ(ScreenText(3, 5, 60), kHelps[1] + std::string(60 - kHelps[1].size(), ' '));
  EXPECT_EQ(ScreenAttribute(3 + static_cast<int>(kHelps[1].size()), 5), kNormal);
  // File is highlighted, Paths and Device are back in the normal colour.
  EXPECT_EQ(ScreenAttribute(10, 4), kBar);
  EXPECT_EQ(ScreenAttribute(3, 4), kNormal);
  EXPECT_EQ(ScreenAttribute(16, 4), kNormal);
}

TEST_F(Choosers, NarrowBarPagesSideways) {
  // Width 13 from column 3 (right edge 15): the pages are Paths File |
  // Device | Map file | Extension | Go Quit.
  const int edge = 15;
  screen::WriteAt(edge + 1, 4, "#", 0x07);   // the bar must not pass its right edge
  struct Case {
    const char* what;
    std::vector<KeyCode> sequence;
    std::string shown;
    int highlightColumn;
  };
  const std::vector<Case> cases = {
      {"first page", {kEsc}, "Paths  File  ", 3},
      {"PgDn shows the next page, its first item selected", {Extended(screen::kScanPgDn), kEsc},
       "Device       ", 3},
      {"Left on a page's first item shows the previous page",
       {Extended(screen::kScanPgDn), Extended(screen::kScanPgDn), Extended(screen::kScanLeft), kEsc},
       "Device       ", 3},
      {"PgUp on the first page wraps to the last", {Extended(screen::kScanPgUp), kEsc}, "Go  Quit     ", 7},
      {"Right moves within a page", {Extended(screen::kScanRight), kEsc}, "Paths  File  ", 10},
      {"Right past a page's end opens the next", {Extended(screen::kScanRight), Extended(screen::kScanRight), kEsc},
       "Device       ", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (KeyCode key : c.sequence) keys::Push(key);
    EXPECT_EQ(screen::BarMenu(1, kItems, kItems, 7, 3, 4, 13, kNormal, kBar, kHelp), 0);
    EXPECT_EQ(ScreenText(3, 4, 13), c.shown);
    EXPECT_EQ(ScreenAttribute(c.highlightColumn, 4), kBar);
    EXPECT_EQ(ScreenText(edge + 1, 4, 1), "#");
  }
}

TEST_F(Choosers, PickListWrapsChoosesAndStaysDrawn) {
  const std::vector<std::string> devices = {"Disk", "Printer", "Screen"};
  struct Case {
    const char* what;
    std::vector<KeyCode> sequence;
    int initial;
    int expected;
  };
  const std::vector<Case> cases = {
      {"Down on the last wraps to Disk", {Extended(screen::kScanDown), kEnter}, 3, 1},
      {"Up on the first wraps to the last", {Extended(screen::kScanUp), kEnter}, 1, 3},
      {"p chooses Printer", {Char('p')}, 3, 2},
      {"S chooses Screen", {Char('S')}, 1, 3},
      {"Home and End", {Extended(screen::kScanEnd), Extended(screen::kScanHome), kEnter}, 2, 1},
      {"Space is Down", {kSpace, kEnter}, 1, 2},
      {"unknown keys are ignored", {Char('x'), Extended(screen::kScanLeft), kEnter}, 2, 2},
      {"Esc gives 0", {kEsc}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (KeyCode key : c.sequence) keys::Push(key);
    EXPECT_EQ(screen::PickList(c.initial, devices, 3, 17, 6, 17, 10, kNormal, kBar), c.expected);
    EXPECT_TRUE(platform::ScriptedKeys().empty());
    platform::ScriptedKeys().clear();
  }
  // After Esc on item 3 the list is still on the screen with its bar.
  EXPECT_EQ(ScreenText(17, 6, 10), "Disk      ");
  EXPECT_EQ(ScreenText(17, 7, 10), "Printer   ");
  EXPECT_EQ(ScreenText(17, 8, 10), "Screen    ");
  for (int column = 17; column <= 26; ++column) EXPECT_EQ(ScreenAttribute(column, 8), kBar);
  EXPECT_EQ(ScreenAttribute(17, 6), kNormal);
  EXPECT_EQ(ScreenAttribute(27, 8), 0x07);   // the bar covers only its width
}

TEST_F(Choosers, YesNoListAnswersByLetterAndSpaceAlternates) {
  const std::vector<std::string> yesNo = {"Yes", "No"};
  keys::Push(Char('y'));
  EXPECT_EQ(screen::PickList(1, yesNo, 2, 26, 6, 26, 3, kNormal, kBar), 1);
  keys::Push(Char('n'));
  EXPECT_EQ(screen::PickList(1, yesNo, 2, 26, 6, 26, 3, kNormal, kBar), 2);
  EXPECT_EQ(ScreenAttribute(26, 7), kBar);   // the bar moved to the answer
  EXPECT_EQ(ScreenAttribute(26, 6), kNormal);

  keys::Push({kSpace, kEsc});
  EXPECT_EQ(screen::PickList(1, yesNo, 2, 26, 6, 26, 3, kNormal, kBar), 0);
  EXPECT_EQ(ScreenAttribute(26, 7), kBar);
  EXPECT_EQ(ScreenAttribute(26, 6), kNormal);
  keys::Push({kSpace, kSpace, kEsc});
  EXPECT_EQ(screen::PickList(1, yesNo, 2, 26, 6, 26, 3, kNormal, kBar), 0);
  EXPECT_EQ(ScreenAttribute(26, 6), kBar);
  EXPECT_EQ(ScreenAttribute(26, 7), kNormal);
}

}  // namespace
