#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/exit_report.h"
#include "platform/console.h"

namespace {

platform::RunEnded End(std::uint16_t code, bool runTime = false, std::uint16_t segment = 0,
                       std::uint16_t offset = 0) {
  platform::RunEnded end;
  end.code = code;
  end.runTimeError = runTime;
  end.segment = segment;
  end.offset = offset;
  return end;
}

TEST(HexWord, FourUpperCaseDigits) {
  EXPECT_EQ(driver::HexWord(0).Str(), "0000");
  EXPECT_EQ(driver::HexWord(43981).Str(), "ABCD");
  EXPECT_EQ(driver::HexWord(0x00F0).Str(), "00F0");
  EXPECT_EQ(driver::HexWord(0xFFFF).Str(), "FFFF");
}

TEST(ExitMessage, TableAndUnknownCodes) {
  const std::pair<std::uint16_t, const char*> cases[] = {
      {0, ""},
      {2, "File not Found"},
      {20, "Unknown unit"},
      {21, "Unknown error:  21"},
      {100, "Disk Read Error"},
      {101, "Disk Write Error"},
      {161, "Sharing violation "},
      {164, "No FCB's left"},
      {209, "Overlay File Read Error"},
      {255, "User Break"},
      {301, "Cannot Overwrite Input File!"},
      {302, "Output Already Written by This Run!"},
      {304, "Unknown error: 304"},
      {303, "Illegal File or Path Name!"},
      {305, "Invalid Command Line Parameter!"},
      {5, "File Access Denied"},
      {7, "Bad memory ctrl block"},
      {1000, "Unknown error: 1000"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(driver::ExitMessage(code), text) << code;
}

TEST(ExitCodeFor, KindsOfEnd) {
  EXPECT_EQ(driver::ExitCodeFor(End(0)), 0);
  EXPECT_EQ(driver::ExitCodeFor(End(255)), 1);
  EXPECT_EQ(driver::ExitCodeFor(End(301)), 4);
  EXPECT_EQ(driver::ExitCodeFor(End(307)), 4);
  EXPECT_EQ(driver::ExitCodeFor(End(308)), 0);  // not a program code: a normal end
  EXPECT_EQ(driver::ExitCodeFor(End(2, true)), 2);
  EXPECT_EQ(driver::ExitCodeFor(End(99, true)), 2);
  EXPECT_EQ(driver::ExitCodeFor(End(100, true)), 3);
  EXPECT_EQ(driver::ExitCodeFor(End(254, true)), 3);
  EXPECT_EQ(driver::ExitCodeFor(End(255, true)), 4);
  EXPECT_EQ(driver::ExitCodeFor(End(0, true)), 4);
}

TEST(ExitReport, WritesTheMessageAndTheEndRunLine) {
  struct Case {
    platform::RunEnded end;
    std::string screen;
    int exitCode;
  };
  const Case cases[] = {
      {End(0), "\n *** END RUN   Tavrin\n", 0},
      {End(305), "\aTavrin ERROR: Invalid Command Line Parameter!\n *** END RUN   Tavrin\n", 4},
      {End(255), "\aUser Break\n *** END RUN   Tavrin\n", 1},
      {End(100, true, 0x0123, 0x04AB),
       "\aRun Time ERROR at Address = $0123:$04AB : Disk Read Error\n *** END RUN   Tavrin\n", 3},
      {End(21, true), "\aRun Time ERROR at Address = $0000:$0000 : Unknown error:  21\n *** END RUN   Tavrin\n", 2},
  };
  platform::RunEnded explained = End(1, true);
  explained.explained = true;  // e.g. the menu has said that no terminal is usable
  const Case hostCases[] = {{explained, "\n *** END RUN   Tavrin\n", 2}};
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(hostCases), std::end(hostCases));
  for (const Case& c : all) {
    std::string screen;
    platform::ConsoleCapture(&screen);
    int exitCode = driver::ExitReport(c.end);
    platform::ConsoleCapture(nullptr);
    EXPECT_EQ(screen, c.screen);
    EXPECT_EQ(exitCode, c.exitCode);
  }
}

}  // namespace
