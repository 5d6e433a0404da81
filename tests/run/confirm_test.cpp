#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"
#include "run/confirm.h"
#include "screen/video.h"

namespace {

using platform::KeyCode;

KeyCode Key(char c) {
  return platform::MakeKey(static_cast<std::uint8_t>(c), platform::ScanCodeOf(static_cast<std::uint8_t>(c)));
}

TEST(AskYesNo, EditsTheOneCharacterAnswerUntilItIsYOrN) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    bool yes;
  };
  const std::vector<Case> cases = {
      {"Enter keeps the default", {Key('\r')}, true},
      {"n answers at once", {Key('n')}, false},
      {"y answers at once", {Key('y')}, true},
      {"another letter is edited again", {Key('x'), Key('\r'), Key('n')}, false},
      {"a refused key beeps and waits", {Key(' '), Key('\r')}, true},
      {"a cleared answer is edited again", {Key(25), Key('\r'), Key('n')}, false},
      {"Esc keeps the field too", {Key(27)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ClearVideoMemory();
    screen::ResetWindows();
    std::string out;
    platform::ConsoleCapture(&out);
    platform::SetCursorPosition(1, 25);
    platform::ScriptedKeys().assign(c.keys.begin(), c.keys.end());
    platform::SetScriptOnly(true);
    bool yes = run::AskYesNo("OK to overwrite /tmp/PROG.TVP", 'Y');
    platform::SetScriptOnly(false);
    platform::ConsoleCapture(nullptr);
    EXPECT_EQ(yes, c.yes);
    EXPECT_TRUE(platform::ScriptedKeys().empty());
    const std::string word = c.yes ? "Yes" : "No";
    // Piped output holds the plain text only; the edit happens on the screen.
    EXPECT_EQ(out, "\a   OK to overwrite /tmp/PROG.TVP " + word + "\n");
    // The word took the field's place on the prompt's line (now scrolled up).
    const std::string line = "   OK to overwrite /tmp/PROG.TVP " + word + " ";
    EXPECT_EQ(platform::ScreenText(1, 24, static_cast<int>(line.size())), line);
  }
  platform::ScriptedKeys().clear();
}

}  // namespace
