#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/run_end.h"
#include "platform/text_screen.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace {

using platform::KeyCode;
using platform::MakeKey;

KeyCode Key(char c) { return MakeKey(static_cast<std::uint8_t>(c), platform::ScanCodeOf(static_cast<std::uint8_t>(c))); }
KeyCode Ctrl(char letter) { return Key(static_cast<char>(letter - 'A' + 1)); }
KeyCode Ext(std::uint8_t scan) { return MakeKey(0xE0, scan); }
const KeyCode kEnter = Key('\r');
const KeyCode kEsc = Key(27);
const KeyCode kBackspace = Key(8);

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearVideoMemory();
    screen::ResetWindows();
    platform::ConsoleSetWindow(1, 1, 80, 25);
    platform::ScriptedKeys().clear();
    platform::SetScriptOnly(true);
  }
  void TearDown() override {
    platform::ScriptedKeys().clear();
    platform::SetScriptOnly(false);
  }

  struct Result {
    std::string text;
    KeyCode last = 0;
    int beeps = 0;
  };
  // Edits `text` in a field of `width` at (10, 5) with Enter and Esc ending it.
  Result Edit(std::string text, int width, const std::vector<KeyCode>& keys, std::string_view templ = "") {
    for (KeyCode k : keys) platform::ScriptedKeys().push_back(k);
    screen::TerminatorSet terminators;
    terminators.set(13);
    terminators.set(27);
    Result r;
    int before = platform::BellCount();
    screen::EditLine(text, templ, width, 10, 5, 0x70, '.', terminators, r.last);
    r.text = text;
    r.beeps = platform::BellCount() - before;
    EXPECT_TRUE(platform::ScriptedKeys().empty()) << "keys left after the edit ended";
    return r;
  }
};

TEST_F(Editor, KeySequencesGiveTheExpectedText) {
  struct Case {
    const char* name;
    std::string start;
    int width;
    std::vector<KeyCode> keys;
    std::string expected;
    int beeps;
  };
  const std::vector<Case> cases = {
      {"typing upper-cases letters", "", 8, {Key('a'), Key('b'), Key('1'), kEnter}, "AB1", 0},
      {"insert into a full field drops the last", "ABCD", 4, {Key('x'), kEnter}, "XABC", 0},
      {"overwrite replaces", "ABCD", 4, {Ext(screen::kScanIns), Key('x'), kEnter}, "XBCD", 0},
      {"overwrite past the end grows the text", "AB", 6, {Ctrl('V'), Ext(screen::kScanEnd), Key('c'), kEnter}, "ABC", 0},
      {"refused characters beep", "", 8, {Key(' '), Key('+'), Key(','), Key('~'), Key('"'), Key('a'), kEnter}, "A", 5},
      {"accepted punctuation", "", 13, {Key('!'), Key('#'), Key('*'), Key('-'), Key('.'), Key('/'), Key(':'), Key('?'),
                                         Key('@'), Key('\\'), Key('_'), Key('{'), kEnter}, "!#*-./:?@\\_{", 0},
      {"backspace at the start beeps", "AB", 5, {kBackspace, Ext(screen::kScanEnd), kBackspace, kEnter}, "A", 1},
      {"left at the start beeps", "AB", 5, {Ext(screen::kScanLeft), kEnter}, "AB", 1},
      {"del removes under the cursor", "ABC", 5, {Ext(screen::kScanRight), Ext(screen::kScanDel), kEnter}, "AC", 0},
      {"ctrl+t cuts at the cursor", "ABCDE", 5, {Ctrl('D'), Ctrl('D'), Ctrl('T'), kEnter}, "AB", 0},
      {"ctrl+y clears", "ABCDE", 5, {Ctrl('Y'), Key('z'), kEnter}, "Z", 0},
      {"home then type inserts at the start", "BC", 5, {Ext(screen::kScanEnd), Ext(screen::kScanHome), Key('a'), kEnter}, "ABC", 0},
      {"ctrl+p enters the next key as text", "", 5, {Ctrl('P'), Ctrl('D'), Key('q'), kEnter}, "Q", 1},
      {"right past the end with no template beeps", "A", 5, {Ctrl('D'), Ctrl('D'), kEnter}, "A", 1},
      {"an extended key without an action beeps", "A", 5, {Ext(0x3B), MakeKey(0, screen::kScanUp), kEsc}, "A", 2},
      {"typing the last free cell beeps", "ABC", 4, {Ext(screen::kScanEnd), Key('d'), kEnter}, "ABCD", 1},
      {"end of a full field stays on its last cell", "ABCD", 4, {Ext(screen::kScanEnd), Key('e'), kEnter}, "ABCE", 2},
      {"a longer text is cut to the width", "ABCDEFG", 3, {kEnter}, "ABC", 0},
      {"alt+keypad characters go straight in", "", 5, {MakeKey('k', 0), MakeKey(13, 0), kEnter}, "K", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = Edit(c.start, c.width, c.keys);
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(r.beeps, c.beeps);
  }
}

TEST_F(Editor, TemplateFeedsRightAndCtrlR) {
  Result r = Edit("", 8, {Ctrl('D'), Ctrl('D'), kEnter}, "xy9");
  EXPECT_EQ(r.text, "XY");
  r = Edit("Q", 8, {Ctrl('R'), Key('z'), kEnter}, "ABC");
  EXPECT_EQ(r.text, "ABCZ");
}

TEST_F(Editor, OneCellFieldEndsOnTheFirstCharacter) {
  Result r = Edit("Y", 1, {Key('n')});
  EXPECT_EQ(r.text, "N");
  EXPECT_EQ(r.last, Key('n'));
  EXPECT_EQ(r.beeps, 0);
  r = Edit("Y", 1, {kEnter});
  EXPECT_EQ(r.text, "Y");
  EXPECT_EQ(r.last, kEnter);
  r = Edit("Y", 1, {Ext(screen::kScanEnd)});
  EXPECT_EQ(r.text, "Y");
  EXPECT_EQ(r.beeps, 1);
  EXPECT_EQ(platform::KeyChar(r.last), 26);   // the ending key as turned into its control character
  EXPECT_EQ(platform::KeyScan(r.last), screen::kScanEnd);
}

TEST_F(Editor, WordMovesStopBeforeWordsAndWrap) {
  // The cursor is read back from where a typed character lands.
  struct Case {
    const char* name;
    std::string text;
    std::vector<KeyCode> moves;
    std::string expected;
  };
  const KeyCode end = Ext(screen::kScanEnd);
  const KeyCode wl = Ext(screen::kScanCtrlLeft);
  const KeyCode wr = Ext(screen::kScanCtrlRight);
  const std::vector<Case> cases = {
      {"left from the end", "AB CD", {end, wl}, "AB #CD"},
      {"left twice", "AB CD", {end, wl, wl}, "#AB CD"},
      {"left wraps to the end", "AB CD", {end, wl, wl, wl}, "AB CD#"},
      {"digits separate words", "A1 B", {end, wl}, "A1 #B"},
      {"digits separate words twice", "A1 B", {end, wl, wl}, "#A1 B"},
      {"right from the start", "AB CD", {wr}, "AB #CD"},
      {"right wraps from the last word", "AB CD", {wr, wr}, "#AB CD"},
      {"ctrl+a and ctrl+f are the same moves", "AB CD", {end, Ctrl('A')}, "AB #CD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KeyCode> keys = c.moves;
    keys.push_back(Key('#'));
    keys.push_back(kEnter);
    EXPECT_EQ(Edit(c.text, 20, keys).text, c.expected);
  }
}

TEST_F(Editor, DrawsTheFieldAndPlacesTheCursor) {
  platform::ScriptedKeys().push_back(Key('a'));
  platform::ScriptedKeys().push_back(Key('b'));
  platform::ScriptedKeys().push_back(Ext(screen::kScanLeft));
  platform::ScriptedKeys().push_back(kEnter);
  std::string text;
  screen::TerminatorSet terminators;
  terminators.set(13);
  KeyCode last = 0;
  screen::EditLine(text, "", 6, 10, 5, 0x70, '.', terminators, last);
  // The last picture drawn before Enter: "AB" then the fill, the cursor on B.
  EXPECT_EQ(platform::ScreenText(10, 5, 6), "AB....");
  EXPECT_EQ(platform::ScreenAttribute(15, 5), 0x70);
  EXPECT_EQ(platform::ScreenChar(16, 5), ' ');
  EXPECT_EQ(platform::CursorColumn(), 11);
  EXPECT_EQ(platform::CursorRow(), 5);
}

TEST_F(Editor, EditStringEditsAtTheConsoleCursorAndRewritesTheField) {
  platform::ConsoleGotoXY(5, 3);
  platform::ConsoleTextColour(0x0E);
  for (KeyCode k : {Key('a'), Key('b'), kEnter}) platform::ScriptedKeys().push_back(k);
  std::string text = "     ";
  screen::EditString(text);
  EXPECT_EQ(text, "AB");
  EXPECT_EQ(platform::ScreenText(5, 3, 5), "AB   ");
  EXPECT_EQ(platform::ScreenAttribute(5, 3) & 0x0F, 0x0E);   // in the console's colour
  EXPECT_EQ(platform::ScreenAttribute(7, 3), 0x07);           // trimmed length + 1 cells cleared
  EXPECT_EQ(platform::ScreenAttribute(8, 3), 0x70);           // the rest keeps the edit colour
  EXPECT_EQ(platform::ConsoleWhereX(), 5);
  EXPECT_EQ(platform::ConsoleWhereY(), 3);
  platform::ConsoleRestoreDefault();

  // Esc keeps the edit too.
  for (KeyCode k : {Key('q'), kEsc}) platform::ScriptedKeys().push_back(k);
  text = "  ";
  screen::EditString(text);
  EXPECT_EQ(text, "Q");
}

TEST_F(Editor, AClosedInputEndsTheEditAsAUserBreak) {
  std::string text = "AB";
  screen::TerminatorSet terminators;
  terminators.set(13);
  KeyCode last = 0;
  try {
    screen::EditLine(text, "", 4, 1, 1, 0x70, ' ', terminators, last);
    FAIL() << "the edit did not end";
  } catch (const platform::RunEnded& end) {
    EXPECT_EQ(end.code, 255);
  }
}

TEST_F(Editor, FlushAndReadKeyDiscardsWaitingKeys) {
  platform::ScriptedKeys().push_back(Key('a'));
  platform::ScriptedKeys().push_back(Key('b'));
  try {
    screen::FlushAndReadKey();
    FAIL() << "a discarded key was returned";
  } catch (const platform::RunEnded& end) {
    EXPECT_EQ(end.code, 255);   // nothing fresh arrives after the flush
  }
  EXPECT_TRUE(platform::ScriptedKeys().empty());
}

TEST(CountedStrings, TrimPadKeepAndScan) {
  struct TrimCase {
    std::string in, out;
  };
  for (const TrimCase& c : std::vector<TrimCase>{{"  ab c  ", "ab c"}, {"    ", ""}, {"", ""}, {"x", "x"}}) {
    std::string s = c.in;
    screen::TrimSpaces(s);
    EXPECT_EQ(s, c.out) << '"' << c.in << '"';
  }
  std::string s = "ab";
  screen::PadRight(s, 5);
  EXPECT_EQ(s, "ab   ");
  screen::PadRight(s, 1);
  EXPECT_EQ(s, "a");
  s = "abcdef";
  screen::KeepRight(s, 3);
  EXPECT_EQ(s, "def");
  screen::KeepRight(s, 5);
  EXPECT_EQ(s, "  def");

  const std::string text = "C:\\WORK\\SUB";
  EXPECT_EQ(screen::ScanChar(text.data(), '\\', static_cast<int>(text.size()), true), 3);
  EXPECT_EQ(screen::ScanChar(text.data() + text.size() - 1, '\\', -static_cast<int>(text.size()), true), 8);
  EXPECT_EQ(screen::ScanChar(text.data(), 'Z', static_cast<int>(text.size()), true), 0);
  const std::string spaces = "   ab  ";
  EXPECT_EQ(screen::ScanChar(spaces.data(), ' ', 7, false), 4);
  EXPECT_EQ(screen::ScanChar(spaces.data() + 6, ' ', -7, false), 5);
}

}  // namespace
