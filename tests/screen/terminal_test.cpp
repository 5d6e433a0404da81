// The toolkit on a real terminal: programs run in a tmux pane, keys are typed
// with send-keys and the screen is read back. Skipped where tmux is missing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

TEST_F(Terminal, FieldAfterALongPromptIsFoundOnTheWrappedLine) {
  // 122 characters of prompt: the terminal (100 wide) and the 80-column
  // screen both wrap it, at different places.
  const std::string lead = std::string(61, 'a') + std::string(61, 'b');
  TypeLine(*pane, "clear; " + Quote(TAVRIN_SCREEN_PROBE) + " line " + lead);
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "bAnswer: ABC", screen)) << screen;
  SendKeys(*pane, "Right Right Right");
  SendKeys(*pane, "-l d");
  SendKeys(*pane, "Enter");
  ASSERT_TRUE(WaitForText(*pane, "[ABCD]", screen)) << screen;
  EXPECT_NE(screen.find(std::string(22, 'b') + "Answer: ABCD\n"), std::string::npos) << screen;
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

TEST_F(Terminal, FullScreenTalksToTheTerminalWhenInputAndOutputAreRedirected) {
  const std::string out = modeFile + ".out";
  TypeLine(*pane, Quote(TAVRIN_SCREEN_PROBE) + " full < /dev/null > " + Quote(out) + "; cat " + Quote(out));
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "PROBE READY", screen)) << screen;
  EXPECT_NE(screen.find("\u2554"), std::string::npos) << screen;
  SendKeys(*pane, "-l k");
  SendKeys(*pane, "Enter");
  EXPECT_TRUE(WaitForText(*pane, "[KHELLO] last=1C0D", screen)) << screen;
  ::unlink(out.c_str());
  ExpectNormalTerminal();
}

TEST_F(Terminal, FullScreenRefusesATerminalSmallerThan80By25) {
  support::ResizePane(*pane, 79, 30);
  TypeLine(*pane, Quote(TAVRIN_SCREEN_PROBE) + " full; echo EXIT-CODE-$?");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "EXIT-CODE-2", screen)) << screen;
  EXPECT_NE(screen.find("The menu needs a terminal of at least 80 x 25 characters."), std::string::npos) << screen;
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

TEST_F(Terminal, ErrorInFullScreenRestoresTheTerminal) {
  TypeLine(*pane, Quote(TAVRIN_SCREEN_PROBE) + " full-error; echo EXIT-CODE-$?");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "PROBE READY", screen)) << screen;
  SendKeys(*pane, "Enter");
  ASSERT_TRUE(WaitForText(*pane, "EXIT-CODE-2", screen)) << screen;
  EXPECT_NE(screen.find("ended 5"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("PROBE READY"), std::string::npos) << screen;
  ExpectNormalTerminal();
}

TEST_F(Terminal, TerminateSignalInFullScreenIsAUserBreak) {
  TypeLine(*pane, Quote(TAVRIN_SCREEN_PROBE) + " full; echo EXIT-CODE-$?");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "PROBE READY", screen)) << screen;
  // The probe is the only child of the pane's shell; it is signalled by its id.
  const int probe = support::PaneChildPid(*pane);
  ASSERT_GT(probe, 0);
  ASSERT_EQ(::kill(probe, SIGTERM), 0);
  ASSERT_TRUE(WaitForText(*pane, "EXIT-CODE-1", screen)) << screen;
  EXPECT_NE(screen.find("ended 255"), std::string::npos) << screen;
  ExpectNormalTerminal();
}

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

namespace {

// A directory with the example program and an output that already exists.
struct OverwriteScene {
  std::string directory;
  OverwriteScene() {
    char name[] = "/tmp/tavrin-overwrite-XXXXXX";
    if (::mkdtemp(name) == nullptr) return;
    directory = name;
    std::string copy = "cp " + Quote(std::string(TAVRIN_SOURCE_DIR) + "/examples/DEMO.FXP") + " " + Quote(directory) +
                       " && printf 'KEEP ME\\n' > " + Quote(directory + "/DEMO.TVP");
    if (std::system(copy.c_str()) != 0) directory.clear();
  }
  ~OverwriteScene() {
    if (!directory.empty()) std::system(("rm -rf " + Quote(directory)).c_str());
  }
  std::string Output() const {
    std::string text;
    FILE* f = std::fopen((directory + "/DEMO.TVP").c_str(), "r");
    if (f == nullptr) return text;
    char buffer[256];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
  }
};

TEST_F(Terminal, OverwriteQuestionTakesItsAnswerInPlace) {
  OverwriteScene scene;
  ASSERT_FALSE(scene.directory.empty());
  TypeLine(*pane, "cd " + Quote(scene.directory) + " && " + Quote(TAVRIN_BINARY) + " DEMO.FXP; echo EXIT-CODE-$?");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "OK to overwrite DEMO.TVP Y", screen)) << screen;
  SendKeys(*pane, "-l x");   // not an answer: the field shows it and is edited again
  ASSERT_TRUE(WaitForText(*pane, "OK to overwrite DEMO.TVP X", screen)) << screen;
  SendKeys(*pane, "-l n");
  ASSERT_TRUE(WaitForText(*pane, "EXIT-CODE-0", screen)) << screen;
  EXPECT_NE(screen.find("   OK to overwrite DEMO.TVP No\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("*** END RUN   Tavrin"), std::string::npos) << screen;
  EXPECT_EQ(scene.Output(), "KEEP ME\n");   // declined: the file is left alone
  ExpectNormalTerminal();
}

TEST_F(Terminal, OverwriteQuestionAcceptsEnterForTheDefault) {
  OverwriteScene scene;
  ASSERT_FALSE(scene.directory.empty());
  TypeLine(*pane, "cd " + Quote(scene.directory) + " && " + Quote(TAVRIN_BINARY) + " DEMO.FXP; echo EXIT-CODE-$?");
  std::string screen;
  ASSERT_TRUE(WaitForText(*pane, "OK to overwrite DEMO.TVP Y", screen)) << screen;
  SendKeys(*pane, "Enter");
  ASSERT_TRUE(WaitForText(*pane, "EXIT-CODE-0", screen)) << screen;
  EXPECT_NE(screen.find("   OK to overwrite DEMO.TVP Yes\n"), std::string::npos) << screen;
  EXPECT_EQ(scene.Output().rfind("* DEMO.TVP", 0), 0u) << scene.Output();
  ExpectNormalTerminal();
}

}  // namespace
