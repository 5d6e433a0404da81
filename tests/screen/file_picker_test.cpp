#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/run_end.h"
#include "platform/text_screen.h"
#include "screen/file_picker.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "support/presented_screen.h"
#include "support/scripted_keys.h"
#include "support/temp_dir.h"

namespace {

using keys::Extended;
using keys::kEnter;
using keys::kEsc;
using platform::KeyCode;

std::vector<std::uint8_t> Snapshot() {
  const std::uint8_t* page = platform::ShownPage();
  return std::vector<std::uint8_t>(page, page + platform::kScreenBytes);
}

class Picker : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearVideoMemory();
    screen::ResetWindows();
    platform::ConsoleSetWindow(1, 1, 80, 25);
    platform::SetFullScreenForTests(true, &shown);
  }
  void TearDown() override {
    platform::SetFullScreenForTests(false, nullptr);
    screen::ResetWindows();
  }

  struct Outcome {
    bool picked = false;
    bool keysRanOut = false;
    std::string chosen;
  };
  // Runs the picker on the keys; when they run out while the list waits for
  // another key, the picture of that wait is in `shown`.
  Outcome Pick(const std::string& searchSpecification, std::initializer_list<KeyCode> sequence) {
    platform::ScriptedKeys().clear();
    keys::Push(sequence);
    shown.clear();
    platform::InvalidateShownScreen();
    Outcome outcome;
    try {
      outcome.picked = screen::PickFile(searchSpecification, outcome.chosen);
    } catch (const platform::RunEnded& end) {
      EXPECT_EQ(end.code, 255);
      outcome.keysRanOut = true;
    }
    return outcome;
  }
  presented::Picture Picture() const { return presented::Replay(shown); }

  keys::ScriptOnly script;
  std::string shown;
  testdir::TempDir dir;
};

TEST_F(Picker, ListsSortedNamesWithAlignedExtensionsInASmallWindow) {
  for (const char* name : {"B.FXP", "A.FXP", "AB.FXP"}) dir.Touch(name);
  Outcome waiting = Pick(dir.Str(), {Extended(screen::kScanDown)});
  ASSERT_TRUE(waiting.keysRanOut);
  presented::Picture picture = Picture();
  EXPECT_EQ(picture.Text(17, 2, 13), "A        FXP ");
  EXPECT_EQ(picture.Text(17, 3, 13), "AB       FXP ");
  EXPECT_EQ(picture.Text(17, 4, 13), "B        FXP ");
  EXPECT_EQ(picture.Text(15, 1, 1), "\xDA");   // single frame over rows 1-5
  EXPECT_EQ(picture.Text(30, 5, 1), "\xD9");
  EXPECT_EQ(picture.Text(15, 6, 16), std::string(16, ' '));
  EXPECT_EQ(picture.Attribute(16, 3), 0x70);   // the bar on the second name
  EXPECT_EQ(picture.Attribute(29, 3), 0x70);
  EXPECT_EQ(picture.Attribute(17, 2), 0x07);
  EXPECT_EQ(picture.Attribute(15, 1), 0x0F);
  // A break during the wait leaves no window behind and the cursor shown.
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_EQ(platform::ScreenChar(15, 1), ' ');
  EXPECT_EQ(platform::CursorShapeRegister(), screen::NormalCursorShape());

  Outcome chosen = Pick(dir.Str(), {Extended(screen::kScanDown), kEnter});
  EXPECT_TRUE(chosen.picked);
  EXPECT_EQ(chosen.chosen, dir.Str() + "/AB.FXP");
}

TEST_F(Picker, NamesAreShownInTheProgramsCodePageAndTheFrameIn437) {
  dir.Touch("K\x85\xE5.FXP");   // "Kůň" as a Czech DOS disk spells it
  platform::CodePage czech;
  ASSERT_TRUE(platform::LoadCodePage(852, czech));
  platform::SetTextCodePage(czech);
  Outcome waiting = Pick(dir.Str(), {});
  platform::SetTextCodePage(platform::Cp437());
  ASSERT_TRUE(waiting.keysRanOut);
  EXPECT_NE(shown.find("K\xC5\xAF\xC5\x88"), std::string::npos);       // K, u with ring, n with caron
  EXPECT_EQ(shown.find("K\xC3\xA0"), std::string::npos);                // not 437's "à"
  EXPECT_EQ(Picture().Text(15, 1, 1), "\xDA");                          // the frame is still line drawing
  EXPECT_EQ(Picture().Text(30, 3, 1), "\xD9");

  // Under 437 the same name is 437's letters.
  Pick(dir.Str(), {});
  EXPECT_NE(shown.find("K\xC3\xA0"), std::string::npos);
}

// On a terminal that takes UTF-8, a UTF-8 name is shown as the host spells
// it, in the same display form; a wide character takes two of its columns,
// and a name wider than the columns shows that it is cut. Other names keep
// the programs' code page, and the order and the returned name are as before.
TEST_F(Picker, Utf8NamesAreShownAsTheHostSpellsThem) {
  for (const char* name : {"Привет.fxp", "中文名.fxp", "Очень-длинное-имя.fxp", "K\x85\xE5.FXP", "A.FXP"}) {
    dir.Touch(name);
  }
  platform::CodePage czech;
  ASSERT_TRUE(platform::LoadCodePage(852, czech));
  platform::SetTextCodePage(czech);
  Outcome waiting = Pick(dir.Str(), {});
  platform::SetTextCodePage(platform::Cp437());
  ASSERT_TRUE(waiting.keysRanOut);
  for (const char* row : {"Привет   fxp ", "中文名   fxp ", "Очень-длинно\u2026", "K\xC5\xAF\xC5\x88      FXP ", "A        FXP "}) {
    EXPECT_NE(shown.find(row), std::string::npos) << row << "\n" << shown;
  }
  // The frame is still line drawing; the names are in the order of their
  // display forms' bytes, as ever (upper-half bytes first).
  EXPECT_EQ(Picture().Text(15, 1, 1), "\xDA");
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "Очень-длинное-имя.fxp"}, {1, "Привет.fxp"}, {2, "中文名.fxp"}, {3, "A.FXP"}, {4, "K\x85\xE5.FXP"}};
  for (const auto& [downs, expected] : cases) {
    platform::ScriptedKeys().clear();
    for (int i = 0; i < downs; ++i) keys::Push(Extended(screen::kScanDown));
    keys::Push(kEnter);
    std::string chosen;
    EXPECT_TRUE(screen::PickFile(dir.Str() + "/", chosen));
    EXPECT_EQ(chosen, dir.Str() + "/" + expected);
  }
}

TEST_F(Picker, ThirtyFilesScrollInAFullHeightWindow) {
  for (int i = 1; i <= 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.FXP", i);
    dir.Touch(name);
  }
  ASSERT_TRUE(Pick(dir.Str(), {Extended(screen::kScanEnd)}).keysRanOut);
  presented::Picture atEnd = Picture();
  EXPECT_EQ(atEnd.Text(30, 25, 1), "\xD9");   // the window fills rows 1-25
  EXPECT_EQ(atEnd.Text(17, 2, 3), "F08");     // names 8-30 on its 23 lines
  EXPECT_EQ(atEnd.Text(17, 24, 3), "F30");
  EXPECT_EQ(atEnd.Attribute(16, 24), 0x70);

  ASSERT_TRUE(Pick(dir.Str(), {Extended(screen::kScanEnd), Extended(screen::kScanPgUp)}).keysRanOut);
  presented::Picture afterPgUp = Picture();
  EXPECT_EQ(afterPgUp.Text(17, 2, 3), "F08");   // PgUp moved 22 names, the list stayed
  EXPECT_EQ(afterPgUp.Attribute(16, 2), 0x70);
  EXPECT_EQ(afterPgUp.Attribute(16, 24), 0x07);

  struct Case {
    const char* what;
    std::vector<KeyCode> sequence;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"End", {Extended(screen::kScanEnd), kEnter}, "F30.FXP"},
      {"End then PgUp", {Extended(screen::kScanEnd), Extended(screen::kScanPgUp), kEnter}, "F08.FXP"},
      {"Up above the first shown name scrolls",
       {Extended(screen::kScanEnd), Extended(screen::kScanPgUp), Extended(screen::kScanUp), kEnter},
       "F07.FXP"},
      {"PgDn", {Extended(screen::kScanPgDn), kEnter}, "F23.FXP"},
      {"PgDn past the end stops at the last", {Extended(screen::kScanPgDn), Extended(screen::kScanPgDn), kEnter},
       "F30.FXP"},
      {"Home after End", {Extended(screen::kScanEnd), Extended(screen::kScanHome), kEnter}, "F01.FXP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ScriptedKeys().clear();
    for (KeyCode key : c.sequence) keys::Push(key);
    std::string chosen;
    EXPECT_TRUE(screen::PickFile(dir.Str() + "/*.fxp", chosen));
    EXPECT_EQ(chosen, dir.Str() + "/" + c.expected);
  }
}

TEST_F(Picker, KeysAtTheEndsAndOtherKeysKeepTheSelection) {
  for (const char* name : {"B.FXP", "A.FXP", "AB.FXP"}) dir.Touch(name);
  struct Case {
    const char* what;
    std::vector<KeyCode> sequence;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"Up on the first", {Extended(screen::kScanUp), kEnter}, "A.FXP"},
      {"Down on the last", {Extended(screen::kScanEnd), Extended(screen::kScanDown), kEnter}, "B.FXP"},
      {"Left, Right, F1 and letters", {Extended(screen::kScanLeft), Extended(screen::kScanRight), Extended(0x3B),
                                       keys::Char('b'), keys::kSpace, kEnter},
       "A.FXP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ScriptedKeys().clear();
    for (KeyCode key : c.sequence) keys::Push(key);
    std::string chosen;
    EXPECT_TRUE(screen::PickFile(dir.Str(), chosen));
    EXPECT_EQ(chosen, dir.Str() + "/" + c.expected);
  }
}

TEST_F(Picker, HostNamesAreShownInDisplayFormAndReturnedAsSpelled) {
  for (const char* name : {"README", "LONGNAME.PRG", "my prog.fxp", "archive.tar.fxp", "averyverylongname.fxp"}) {
    dir.Touch(name);
  }
  ASSERT_TRUE(Pick(dir.Str(), {}).keysRanOut);
  presented::Picture picture = Picture();
  EXPECT_EQ(picture.Text(17, 2, 13), "LONGNAME PRG ");   // eight and three fill columns 1-12
  EXPECT_EQ(picture.Text(17, 3, 13), "README       ");   // no extension: left-aligned
  EXPECT_EQ(picture.Text(17, 4, 13), "archive.tar f");   // split at the last dot, cut to 13
  EXPECT_EQ(picture.Text(17, 5, 13), "averyverylong");
  EXPECT_EQ(picture.Text(17, 6, 13), "my prog  fxp ");

  const std::vector<std::pair<int, const char*>> cases = {
      {1, "README"}, {2, "archive.tar.fxp"}, {3, "averyverylongname.fxp"}, {4, "my prog.fxp"}};
  for (const auto& [downs, expected] : cases) {
    SCOPED_TRACE(expected);
    platform::ScriptedKeys().clear();
    for (int i = 0; i < downs; ++i) keys::Push(Extended(screen::kScanDown));
    keys::Push(kEnter);
    std::string chosen;
    EXPECT_TRUE(screen::PickFile(dir.Str() + "/", chosen));
    EXPECT_EQ(chosen, dir.Str() + "/" + expected);
  }
}

TEST_F(Picker, NoMatchOrEscReturnsFalseAndLeavesTheScreenAsItWas) {
  dir.Touch("A.FXP");
  screen::WriteAt(1, 1, std::string(80 * 25, '#'), 0x1E);
  const auto before = Snapshot();
  // No key is read on a failed search: an exhausted script would throw.
  for (const std::string& search : {dir.Str() + "/*.XYZ", dir.Str() + "/none.fxp", dir.Str() + "/nodir/x.fxp"}) {
    SCOPED_TRACE(search);
    Outcome outcome = Pick(search, {});
    EXPECT_FALSE(outcome.keysRanOut);
    EXPECT_FALSE(outcome.picked);
    EXPECT_TRUE(outcome.chosen.empty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(platform::CursorShapeRegister(), screen::NormalCursorShape());
  }
  Outcome escaped = Pick(dir.Str() + "/*.FXP", {kEsc});
  EXPECT_FALSE(escaped.picked);
  EXPECT_TRUE(escaped.chosen.empty());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(screen::OpenWindowCount(), 0);
}

}  // namespace
