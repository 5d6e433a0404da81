#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace {

class Presenter : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearVideoMemory();
    screen::ResetWindows();
    platform::ConsoleSetWindow(1, 1, 80, 25);
    platform::ConsoleRestoreDefault();
    platform::SetCursorShapeRegister(0x0607);
  }
  void TearDown() override {
    platform::SetFullScreenForTests(false, nullptr);
    platform::ConsoleState& c = platform::Console();
    c.fd = 1;
    c.escapes = false;
    c.utf8 = false;
    platform::ConsoleCapture(nullptr);
    platform::ConsoleRestoreDefault();
    platform::ScriptedKeys().clear();
    platform::SetScriptOnly(false);
  }
};

TEST_F(Presenter, FullScreenSendsOnlyTheCellsThatChanged) {
  std::string sink;
  platform::SetFullScreenForTests(true, &sink);
  screen::DrawFrame(1, 1, 80, 25, " Tavrin ", 0x14, 1);
  platform::PresentScreen();
  EXPECT_NE(sink.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(sink.find("\xE2\x95\x94"), std::string::npos);   // the double corner, shown in Unicode
  EXPECT_NE(sink.find(" Tavrin "), std::string::npos);
  EXPECT_NE(sink.find("\x1b[0;31;44m"), std::string::npos);   // red on blue

  sink.clear();
  platform::PresentScreen();
  EXPECT_EQ(sink.find("\x1b[0;"), std::string::npos) << "an unchanged screen sends no cells";

  sink.clear();
  screen::WriteAt(40, 12, "Q", 0x9F);   // bright white on a bright (blink bit) blue background
  screen::PlaceCursor(41, 12);
  screen::SetCursorShape(0x2000);
  platform::PresentScreen();
  EXPECT_EQ(sink, "\x1b[12;40H\x1b[0;97;104mQ\x1b[0m\x1b[?25l\x1b[12;41H");

  sink.clear();
  platform::InvalidateShownScreen();   // a resize repaints everything
  platform::PresentScreen();
  EXPECT_NE(sink.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(sink.find(" Tavrin "), std::string::npos);
}

TEST_F(Presenter, FullScreenConsoleWritesGoIntoTheWindow) {
  std::string sink;
  platform::SetFullScreenForTests(true, &sink);
  platform::ConsoleSetWindow(10, 5, 14, 6);
  platform::ConsoleSetAttribute(0x1E);
  platform::ConsoleWrite("abcdefg");
  EXPECT_EQ(platform::ScreenText(10, 5, 5), "abcde");
  EXPECT_EQ(platform::ScreenText(10, 6, 2), "fg");
  EXPECT_EQ(platform::ScreenAttribute(10, 6), 0x1E);
  EXPECT_EQ(platform::ConsoleWhereX(), 3);
  platform::ConsoleWrite("hij");   // the window scrolls when its last cell is written
  EXPECT_EQ(platform::ScreenText(10, 5, 5), "fghij");
  EXPECT_EQ(platform::ScreenText(10, 6, 5), "     ");
  EXPECT_EQ(platform::ScreenChar(15, 5), ' ');   // nothing outside the window
  EXPECT_TRUE(sink.empty()) << "nothing is sent before a key wait";
}

// The console's line on a terminal: the field is edited in place, only its
// cells are sent, and the console's own text then follows on the same line.
TEST_F(Presenter, LineModeEditsTheFieldInPlace) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  platform::ConsoleState& c = platform::Console();
  c.fd = fds[1];
  c.escapes = true;
  c.column = 1;
  platform::SetCursorPosition(1, 25);
  platform::PresentScreen();   // what earlier tests left is sent and dropped here
  {
    std::string drop(4096, '\0');
    platform::ConsoleFlush();
    (void)!read(fds[0], drop.data(), drop.size());
  }
  platform::ConsoleWrite("OK? ");
  platform::ScriptedKeys().push_back(platform::MakeKey('n', platform::ScanCodeOf('n')));
  platform::SetScriptOnly(true);
  std::string answer = "Y";
  screen::EditString(answer);
  EXPECT_EQ(answer, "N");
  platform::ConsoleWrite("No\n");
  platform::ConsoleFlush();
  std::string got(4096, '\0');
  ssize_t n = read(fds[0], got.data(), got.size());
  ASSERT_GT(n, 0);
  got.resize(static_cast<std::size_t>(n));
  close(fds[0]);
  close(fds[1]);
  EXPECT_EQ(got,
            "\x1b[0mOK? "                            // the prompt
            "\x1b[5G\x1b[0;30;47mY\x1b[0m\x1b[5G"   // the field, as the key is awaited
            "\x1b[5G\x1b[0mN\x1b[5G"                 // the edited answer in the console's colours
            "No\n");                                 // the word takes the field's place
  EXPECT_EQ(platform::ScreenText(1, 24, 6), "OK? No");
}

TEST_F(Presenter, PipedConsoleCarriesOnlyThePlainText) {
  std::string sink;
  platform::ConsoleCapture(&sink);
  platform::ConsoleWrite("\a   OK to overwrite F.TVP ");
  platform::ScriptedKeys().push_back(platform::MakeKey('n', platform::ScanCodeOf('n')));
  platform::SetScriptOnly(true);
  std::string answer = "Y";
  screen::EditString(answer);
  platform::ConsoleWrite("No\n");
  EXPECT_EQ(sink, "\a   OK to overwrite F.TVP No\n");
}

}  // namespace
