#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/console.h"

namespace {

TEST(Codepage, MapsBoxDrawingArrowsAndAccents) {
  EXPECT_EQ(platform::Cp437ToUnicode(0xC9), U'\u2554');
  EXPECT_EQ(platform::Cp437ToUnicode(0x1B), U'\u2190');
  EXPECT_EQ(platform::Cp437ToUnicode(0x87), U'\u00E7');
  EXPECT_EQ(platform::Cp437ToUnicode('A'), U'A');
  std::string out;
  platform::AppendUtf8(out, U'\u2554');
  EXPECT_EQ(out, "\xE2\x95\x94");
}

TEST(Console, CapturedOutputIsPlainAndTracksTheColumn) {
  std::string sink;
  platform::ConsoleCapture(&sink);
  platform::ConsoleHighIntensity();
  platform::ConsoleWrite("MAIN");
  platform::ConsoleGotoColumn(12);
  platform::ConsoleWrite("Loading Variables ");
  platform::ConsoleWriteLine();
  platform::ConsoleCapture(nullptr);
  EXPECT_EQ(sink, "MAIN       Loading Variables \n");
}

}  // namespace
