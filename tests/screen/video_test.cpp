#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/text_screen.h"
#include "screen/video.h"

namespace {

using platform::ScreenAttribute;
using platform::ScreenChar;
using platform::ScreenText;

// Every cell of the screen, to compare whole pictures.
std::vector<std::uint8_t> Snapshot() {
  const std::uint8_t* page = platform::ShownPage();
  return std::vector<std::uint8_t>(page, page + platform::kScreenBytes);
}

// Paints a recognisable pattern so that restoring can be checked cell by cell.
void PaintPattern() {
  for (int row = 1; row <= 25; ++row) {
    std::string line;
    for (int column = 1; column <= 80; ++column) line.push_back(static_cast<char>('A' + (row * 7 + column) % 26));
    screen::WriteAt(1, row, line, static_cast<std::uint8_t>(row % 16));
  }
}

class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClearVideoMemory();
    screen::ResetWindows();
    platform::ConsoleSetWindow(1, 1, 80, 25);
  }
  void TearDown() override {
    while (screen::OpenPopupCount() > 0) screen::PopupBox(false, 1, 1, 1, 1, 0, "", 0, 0);
    screen::ResetWindows();
    platform::ConsoleSetWindow(1, 1, 80, 25);
    platform::ConsoleRestoreDefault();
  }
};

TEST_F(Video, DetectsColourAndMonochromeAdapters) {
  screen::ForgetVideo();
  screen::InitVideo();
  EXPECT_EQ(screen::Video().segment, 0xB800);
  EXPECT_EQ(screen::Video().normalCursor, 0x0607);
  EXPECT_EQ(screen::Video().hiddenCursor, 0x2000);
  EXPECT_FALSE(screen::Video().retraceWait);   // an active EGA shows no snow
  EXPECT_EQ(screen::Video().statusPort, 0x3DA);

  platform::SetAdapterMode(7);
  screen::ForgetVideo();
  screen::WriteAt(1, 1, "M", 0x07);   // a primitive detects the adapter itself
  EXPECT_EQ(screen::Video().segment, 0xB000);
  EXPECT_EQ(screen::Video().normalCursor, 0x0B0C);
  EXPECT_FALSE(screen::Video().retraceWait);
  EXPECT_EQ(ScreenChar(1, 1), 'M');

  platform::SetAdapterMode(3);
  platform::Adapter().egaPresent = false;   // a plain colour adapter needs the waits
  screen::ForgetVideo();
  screen::InitVideo();
  EXPECT_TRUE(screen::Video().retraceWait);
  platform::Adapter().egaPresent = true;
  screen::ForgetVideo();
  screen::InitVideo();
}

TEST_F(Video, WriteAtWrapsToTheNextRowAndStopsAtTheScreenEnd) {
  screen::WriteAt(79, 3, "XYZ", 0x1E);
  EXPECT_EQ(ScreenText(79, 3, 2), "XY");
  EXPECT_EQ(ScreenChar(1, 4), 'Z');
  EXPECT_EQ(ScreenAttribute(1, 4), 0x1E);
  screen::WriteAt(79, 25, "abcdef", 0x07);   // nothing lands beyond the last cell
  EXPECT_EQ(ScreenText(79, 25, 2), "ab");
  const auto before = Snapshot();
  screen::WriteAt(5, 5, "", 0x70);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(Video, FillsRunsAndAttributePainting) {
  const auto before = Snapshot();
  screen::FillBlock(3, 3, 0, 5, '#', 0x70);
  screen::FillBlock(3, 3, 5, 0, '#', 0x70);
  EXPECT_EQ(Snapshot(), before);

  screen::FillArea(2, 2, 4, 3, '*', 0x4F);
  EXPECT_EQ(ScreenText(2, 2, 3), "***");
  EXPECT_EQ(ScreenText(2, 3, 3), "***");
  EXPECT_EQ(ScreenChar(5, 2), ' ');
  EXPECT_EQ(ScreenChar(2, 4), ' ');

  screen::DrawVerticalRun(10, 23, 5, '|', 0x02);
  EXPECT_EQ(ScreenChar(10, 23), '|');
  EXPECT_EQ(ScreenChar(10, 25), '|');

  screen::WriteAt(20, 10, "HELLO", 0x07);
  screen::PaintAttributes(21, 10, 3, 0x70);
  EXPECT_EQ(ScreenText(20, 10, 5), "HELLO");
  EXPECT_EQ(ScreenAttribute(20, 10), 0x07);
  EXPECT_EQ(ScreenAttribute(21, 10), 0x70);
  EXPECT_EQ(ScreenAttribute(23, 10), 0x70);
  EXPECT_EQ(ScreenAttribute(24, 10), 0x07);
}

TEST_F(Video, CopyBlockBetweenScreenAndPackedBuffers) {
  PaintPattern();
  std::vector<std::uint8_t> packed(3 * 2 * 2);
  screen::CopyBlock(nullptr, 10, 5, false, packed.data(), 1, 1, true, 3, 2);
  EXPECT_EQ(packed[0], ScreenChar(10, 5));
  EXPECT_EQ(packed[1], ScreenAttribute(10, 5));
  EXPECT_EQ(packed[6], ScreenChar(10, 6));   // rows of a packed buffer are width x 2 apart
  screen::CopyBlock(packed.data(), 1, 1, true, nullptr, 40, 20, false, 3, 2);
  EXPECT_EQ(ScreenText(40, 20, 3), ScreenText(10, 5, 3));
  EXPECT_EQ(ScreenText(40, 21, 3), ScreenText(10, 6, 3));
  EXPECT_EQ(ScreenAttribute(40, 21), ScreenAttribute(10, 6));
}

TEST_F(Video, FrameStylesTitlesAndTheCharacterRule) {
  struct Case {
    screen::FrameStyle style;
    std::uint8_t tl, top, bottom, tr, bl, br, left, right;
  };
  const Case cases[] = {
      {0, 0xDA, 0xC4, 0xC4, 0xBF, 0xC0, 0xD9, 0xB3, 0xB3}, {1, 0xC9, 0xCD, 0xCD, 0xBB, 0xC8, 0xBC, 0xBA, 0xBA},
      {2, 0xD5, 0xCD, 0xCD, 0xB8, 0xD4, 0xBE, 0xB3, 0xB3}, {3, 0xD6, 0xC4, 0xC4, 0xB7, 0xD3, 0xBD, 0xBA, 0xBA},
      {4, 0xDC, 0xDC, 0xDF, 0xDC, 0xDF, 0xDF, 0xDD, 0xDE}, {5, 0xC2, 0xC4, 0xC4, 0xC2, 0xC0, 0xD9, 0xB3, 0xB3},
      {200, 200, 200, 200, 200, 200, 200, 200, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    platform::ClearVideoMemory();
    screen::DrawFrame(5, 5, 10, 8, "", 0x1F, c.style);
    EXPECT_EQ(ScreenChar(5, 5), c.tl);
    EXPECT_EQ(ScreenChar(6, 5), c.top);
    EXPECT_EQ(ScreenChar(9, 5), c.top);
    EXPECT_EQ(ScreenChar(10, 5), c.tr);
    EXPECT_EQ(ScreenChar(5, 8), c.bl);
    EXPECT_EQ(ScreenChar(7, 8), c.bottom);
    EXPECT_EQ(ScreenChar(10, 8), c.br);
    EXPECT_EQ(ScreenChar(5, 6), c.left);
    EXPECT_EQ(ScreenChar(10, 7), c.right);
    EXPECT_EQ(ScreenChar(7, 6), ' ');   // the inside is not touched
    EXPECT_EQ(ScreenAttribute(10, 8), 0x1F);
  }

  platform::ClearVideoMemory();
  screen::DrawFrame(1, 1, 80, 25, " Tavrin ", 0x14, 1);
  EXPECT_EQ(ScreenText(36, 1, 8), " Tavrin ");
  EXPECT_EQ(ScreenChar(35, 1), 0xCD);
  EXPECT_EQ(ScreenChar(44, 1), 0xCD);

  platform::ClearVideoMemory();   // a title longer than the frame overruns its corners
  screen::DrawFrame(10, 2, 14, 4, "LONGTITLE", 0x07, 0);
  EXPECT_EQ(ScreenText(8, 2, 9), "LONGTITLE");
}

TEST_F(Video, CursorShapeAndPosition) {
  screen::SetCursorShape(screen::HiddenCursorShape());
  EXPECT_EQ(platform::CursorShapeRegister(), 0x2000);
  screen::SetCursorShape(screen::NormalCursorShape());
  EXPECT_EQ(platform::CursorShapeRegister(), 0x0607);
  screen::PlaceCursor(12, 7);
  EXPECT_EQ(platform::CursorColumn(), 12);
  EXPECT_EQ(platform::CursorRow(), 7);
  int bells = platform::BellCount();
  screen::Beep();
  EXPECT_EQ(platform::BellCount(), bells + 1);
}

TEST_F(Video, OpenAndCloseRestoreTheScreenAndSetTheConsoleWindow) {
  PaintPattern();
  const auto before = Snapshot();
  platform::ConsoleGotoXY(7, 9);
  auto window = screen::CreateWindow(10, 5, 30, 12, 0x1E, false);
  ASSERT_TRUE(window);
  screen::SetWindowFrame(*window, " T ", 0x14, 0);
  ASSERT_TRUE(screen::OpenWindow(window.get()));
  EXPECT_FALSE(screen::OpenWindow(window.get()));   // already open

  EXPECT_EQ(ScreenChar(10, 5), 0xDA);
  EXPECT_EQ(ScreenText(19, 5, 3), " T ");
  EXPECT_EQ(ScreenChar(11, 6), ' ');
  EXPECT_EQ(ScreenAttribute(11, 6), 0x1E);
  EXPECT_EQ(ScreenAttribute(29, 11), 0x1E);
  const screen::Interior in = screen::CurrentInterior();
  EXPECT_EQ(in.column, 11);
  EXPECT_EQ(in.row, 6);
  EXPECT_EQ(in.width, 19);
  EXPECT_EQ(in.height, 6);
  EXPECT_EQ(platform::Console().windowLeft, 11);
  EXPECT_EQ(platform::Console().windowBottom, 11);
  EXPECT_EQ(platform::ConsoleAttribute() & 0x7F, 0x1E);
  EXPECT_EQ(platform::ConsoleWhereX(), 1);

  ASSERT_TRUE(screen::CloseTopWindow());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(platform::Console().windowLeft, 1);
  EXPECT_EQ(platform::ConsoleWhereX(), 7);   // the cursor from before the first window
  EXPECT_EQ(platform::ConsoleWhereY(), 9);
  EXPECT_FALSE(screen::CloseTopWindow());
  EXPECT_TRUE(screen::DisposeWindow(window));
  EXPECT_FALSE(window);
}

TEST_F(Video, KeepContentsWindowsShowTheirInteriorAgain) {
  auto kept = screen::CreateWindow(5, 5, 20, 10, 0x17, true);
  auto plain = screen::CreateWindow(30, 5, 45, 10, 0x17, false);
  for (auto* w : {kept.get(), plain.get()}) {
    ASSERT_TRUE(screen::OpenWindow(w));
    screen::WriteInWindow(2, 2, "KEEP", 0x1F);
    ASSERT_TRUE(screen::CloseTopWindow());
  }
  ASSERT_TRUE(screen::OpenWindow(kept.get()));
  EXPECT_EQ(ScreenText(6, 6, 4), "KEEP");
  EXPECT_EQ(ScreenAttribute(6, 6), 0x1F);
  ASSERT_TRUE(screen::CloseTopWindow());
  ASSERT_TRUE(screen::OpenWindow(plain.get()));
  EXPECT_EQ(ScreenText(31, 6, 4), "    ");
  EXPECT_EQ(ScreenAttribute(31, 6), 0x17);
  EXPECT_TRUE(screen::DisposeWindow(plain));
  EXPECT_TRUE(screen::DisposeWindow(kept));
}

TEST_F(Video, WriteInWindowClipsOnTheRight) {
  auto window = screen::CreateWindow(10, 5, 25, 10, 0x07, false);   // interior 14 wide
  screen::SetWindowFrame(*window, "", 0x07, 0);
  ASSERT_TRUE(screen::OpenWindow(window.get()));
  const std::string longText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  screen::WriteInWindow(14, 1, longText, 0x70);
  EXPECT_EQ(ScreenAttribute(24, 6), 0x07);   // the last interior column writes nothing
  EXPECT_EQ(ScreenChar(25, 6), 0xB3);
  screen::WriteInWindow(2, 2, longText, 0x70);
  EXPECT_EQ(ScreenText(12, 7, 13), "ABCDEFGHIJKLM");
  EXPECT_EQ(ScreenChar(25, 7), 0xB3);   // the frame stays
  EXPECT_EQ(ScreenAttribute(24, 7), 0x70);
  EXPECT_TRUE(screen::DisposeWindow(window));
  screen::WriteInWindow(78, 25, "absolute", 0x07);   // no window: absolute and not shortened
  EXPECT_EQ(ScreenText(78, 25, 3), "abs");
}

TEST_F(Video, BringWindowToTopRestoresTheLayersExactly) {
  PaintPattern();
  const auto bare = Snapshot();
  auto a = screen::CreateWindow(5, 3, 40, 15, 0x17, true);
  auto b = screen::CreateWindow(20, 8, 60, 20, 0x2F, false);
  auto c = screen::CreateWindow(30, 12, 70, 24, 0x4E, true);
  screen::SetWindowFrame(*a, "A", 0x1F, 1);
  screen::SetWindowFrame(*c, "C", 0x4F, 0);
  ASSERT_TRUE(screen::OpenWindow(a.get()));
  screen::WriteInWindow(1, 1, "window A text", 0x1E);
  ASSERT_TRUE(screen::OpenWindow(b.get()));
  screen::WriteInWindow(1, 1, "window B text", 0x2E);
  ASSERT_TRUE(screen::OpenWindow(c.get()));
  screen::WriteInWindow(1, 1, "window C text", 0x4A);

  EXPECT_FALSE(screen::BringWindowToTop(c.get()));   // already the top
  ASSERT_TRUE(screen::BringWindowToTop(a.get()));
  EXPECT_EQ(screen::TopWindow(), a.get());
  EXPECT_EQ(screen::OpenWindowCount(), 3);
  EXPECT_EQ(ScreenText(6, 4, 13), "window A text");   // A now lies over B and C
  EXPECT_EQ(ScreenChar(40, 15), 0xBC);
  EXPECT_EQ(ScreenText(41, 13, 3), "ext");   // C kept its contents, where A leaves it visible
  EXPECT_EQ(ScreenAttribute(41, 13), 0x4A);

  // Closing everything from the top gives back exactly the bare screen.
  EXPECT_TRUE(screen::DisposeWindow(b));   // b lies in the middle: brought up, then closed
  EXPECT_TRUE(screen::DisposeWindow(a));
  EXPECT_TRUE(screen::DisposeWindow(c));
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_EQ(Snapshot(), bare);
}

TEST_F(Video, PopupBoxesNestToNineAndRestoreWhatTheySaved) {
  PaintPattern();
  const auto bare = Snapshot();
  std::vector<std::vector<std::uint8_t>> pictures;
  for (int i = 0; i < 9; ++i) {
    pictures.push_back(Snapshot());
    ASSERT_TRUE(screen::PopupBox(true, 2 + i * 3, 2 + i, 20 + i * 3, 8 + i, 0x17, "Box", 0x1F, 0));
  }
  EXPECT_EQ(ScreenChar(26, 10), 0xDA);
  const auto nine = Snapshot();
  EXPECT_FALSE(screen::PopupBox(true, 50, 15, 70, 20, 0x70, "Tenth", 0x70, 1));
  EXPECT_EQ(Snapshot(), nine);   // the tenth draws nothing
  EXPECT_EQ(ScreenText(3, 3, 2), "  ");
  EXPECT_EQ(ScreenAttribute(3, 3), 0x17);
  for (int i = 8; i >= 0; --i) {
    ASSERT_TRUE(screen::PopupBox(false, 2 + i * 3, 2 + i, 20 + i * 3, 8 + i, 0, "", 0, 0));
    EXPECT_EQ(Snapshot(), pictures[static_cast<std::size_t>(i)]);
  }
  EXPECT_FALSE(screen::PopupBox(false, 2, 2, 20, 8, 0, "", 0, 0));
  EXPECT_EQ(Snapshot(), bare);
}

TEST_F(Video, FailuresLeaveEverythingAsItWas) {
  EXPECT_FALSE(screen::OpenWindow(nullptr));
  EXPECT_FALSE(screen::BringWindowToTop(nullptr));
  std::unique_ptr<screen::ScreenWindow> none;
  EXPECT_FALSE(screen::DisposeWindow(none));
  auto w = screen::CreateWindow(1, 1, 10, 5, 0x07, false);
  auto linked = screen::CreateWindow(1, 1, 10, 5, 0x07, false);
  linked->below = w.get();   // still linked: cannot be opened
  EXPECT_FALSE(screen::OpenWindow(linked.get()));
  linked->below = nullptr;
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_TRUE(screen::DisposeWindow(w));   // a closed window is simply released
}

}  // namespace

namespace {

TEST_F(Video, DisplayPagesOffsetTheCellsUpToPageThree) {
  struct Case {
    std::uint8_t page;
    std::size_t offset;
  };
  for (const Case& c : {Case{1, 4096}, Case{3, 3 * 4096}, Case{5, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.page));
    platform::ClearVideoMemory();
    platform::Adapter().activePage = c.page;
    screen::ForgetVideo();
    screen::WriteAt(2, 1, "P", 0x4E);
    EXPECT_EQ(platform::VideoMemory()[c.offset + 2], 'P');
    EXPECT_EQ(platform::VideoMemory()[c.offset + 3], 0x4E);
    EXPECT_EQ(ScreenChar(2, 1), 'P');   // the page shown is the page written
  }
  platform::Adapter().activePage = 0;
  screen::ForgetVideo();
  screen::InitVideo();
  platform::ClearVideoMemory();
}

}  // namespace
