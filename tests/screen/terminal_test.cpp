// The toolkit on a real terminal: programs run in a tmux pane, keys are typed
// with send-keys and the screen is read back. Skipped where tmux is missing.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "support/tmux.h"

namespace {

using support::Quote;
using support::SendKeys;
using support::TypeLine;
using support::WaitForText;

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!support::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    pane = std::make_unique<support::TmuxPane>(100, 30);
    if (!pane->started) GTEST_SKIP() << "tmux could not start a session";
    modeFile = "/tmp/tavrin-stty-" + std::to_string(::getpid());
    std::string screen;
    ASSERT_TRUE(WaitForText(*pane, "$", screen));
    TypeLine(*pane, "stty -g > " + Quote(modeFile) + "; clear");
  }
  void TearDown() override {
    pane.reset();
    if (!modeFile.empty()) ::unlink(modeFile.c_str());
  }

  // The terminal is back in the mode it had before the program ran, and typed
  // text echoes again.
  void ExpectNormalTerminal() {
    TypeLine(*pane, "echo MODE-$(stty -g | cmp -s - " + Quote(modeFile) + " && echo SAME || echo CHANGED)");
    std::string screen;
    EXPECT_TRUE(WaitForText(*pane, "MODE-SAME", screen)) << screen;
    SendKeys(*pane, "-l echoed-text");
    EXPECT_TRUE(WaitForText(*pane, "echoed-text", screen)) << screen;
  }

  std::unique_ptr<support::TmuxPane> pane;
  std::string modeFile;
};

TEST_F(Terminal, FieldOnTheConsoleLineIsEditedInPlace) {
  TypeLine(*pane, Quote(TAVRIN_SCREEN_PROBE) + " line");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "Answer: ABC", screen)) << screen;
  SendKeys(*pane, "Right Right Right");
  SendKeys(*pane, "-l d");
  SendKeys(*pane, "Enter");
  ASSERT_TRUE(WaitForText(*pane, "[ABCD]", screen)) << screen;
  EXPECT_NE(screen.find("Answer: ABCD\n"), std::string::npos) << screen;
  ExpectNormalTerminal();
}

TEST_F(Terminal, FullScreenUsesTheAlternateScreenAndGivesItBack) {
  TypeLine(*pane, "echo BEFORE-THE-PROBE; " + Quote(TAVRIN_SCREEN_PROBE) + " full");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "PROBE READY", screen)) << screen;
  EXPECT_NE(screen.find("\u2554"), std::string::npos) << screen;    // the double frame, in Unicode
  EXPECT_NE(screen.find(" PROBE "), std::string::npos);
  EXPECT_EQ(screen.find("BEFORE-THE-PROBE"), std::string::npos);    // the user's screen is put aside
  SendKeys(*pane, "End");
  SendKeys(*pane, "-l z");
  SendKeys(*pane, "Home Delete C-Right");
  SendKeys(*pane, "-l q");
  SendKeys(*pane, "Enter");
  ASSERT_TRUE(WaitForText(*pane, "] last=", screen)) << screen;
  // Ctrl+Right from the start of ELLOZ wraps from the only word to the start.
  EXPECT_NE(screen.find("[QELLOZ] last=1C0D"), std::string::npos) << screen;
  EXPECT_NE(screen.find("BEFORE-THE-PROBE"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("PROBE READY"), std::string::npos) << screen;
  ExpectNormalTerminal();
}

TEST_F(Terminal, LoneEscapeIsAKeyOfItsOwn) {
  TypeLine(*pane, Quote(TAVRIN_SCREEN_PROBE) + " full");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "PROBE READY", screen)) << screen;
  SendKeys(*pane, "Escape");
  ASSERT_TRUE(WaitForText(*pane, "] last=", screen)) << screen;
  EXPECT_NE(screen.find("[HELLO] last=011B"), std::string::npos) << screen;
  ExpectNormalTerminal();
}

TEST_F(Terminal, UserBreakInFullScreenRestoresTheTerminal) {
  TypeLine(*pane, Quote(TAVRIN_SCREEN_PROBE) + " full; echo EXIT-CODE-$?");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "PROBE READY", screen)) << screen;
  SendKeys(*pane, "C-c");
  ASSERT_TRUE(WaitForText(*pane, "EXIT-CODE-1", screen)) << screen;
  EXPECT_NE(screen.find("ended 255"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("PROBE READY"), std::string::npos) << screen;
  ExpectNormalTerminal();
}

}  // namespace

namespace {

TEST_F(Terminal, StopGivesTheTerminalBackAndContinueRepaints) {
  TypeLine(*pane, Quote(TAVRIN_SCREEN_PROBE) + " full");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "PROBE READY", screen)) << screen;
  SendKeys(*pane, "C-z");
  ASSERT_TRUE(WaitForText(*pane, "Stopped", screen)) << screen;
  EXPECT_EQ(screen.find("PROBE READY"), std::string::npos) << screen;
  ExpectNormalTerminal();
  SendKeys(*pane, "C-u");
  TypeLine(*pane, "fg");
  ASSERT_TRUE(WaitForText(*pane, "PROBE READY", screen)) << screen;
  EXPECT_NE(screen.find("HELLO"), std::string::npos) << screen;   // the whole picture, not only what changed
  SendKeys(*pane, "Enter");
  ASSERT_TRUE(WaitForText(*pane, "[HELLO] last=1C0D", screen)) << screen;
  ExpectNormalTerminal();
}

}  // namespace
