#include <gtest/gtest.h>

#include <string>

#include "fxp/identify.h"
#include "platform/console.h"

namespace {

TEST(IdentifyFile, VerdictByFirstBytes) {
  struct Case {
    std::uint8_t b0, b1, b2;
    const char* verdict;
  };
  const Case cases[] = {
      {0x00, 0x01, 0x91, "P.FXP is a compiled dBASE III+ RunTime+ file.\nUse Zolvern to decompile.\n"},
      {0x00, 0x02, 0x91,
       "P.FXP is a compiled and then linked dBASE III+ RunTime+ file.\nUse Zolvern to decompile.\n"},
      {0x00, 0x01, 0x90, "P.FXP is a file of unknown type.\n"},
      {0xFB, 0x2B, 0x00, "P.FXP is a compiled FoxBASE+ file.\nUse Kestrum to decompile the file.\n"},
      {0xFB, 0x2A, 0x91,
       "P.FXP is an encrypted FoxBASE+ file.\nFirst, use Bramix+ to unencrypt the file.\n"
       "Then use Kestrum to decompile the file.\n"},
      {0xFE, 0x2A, 0x00, "P.FXP is an encrypted FoxPro file.\nNo known disassembler is available.\n"},
      {'*', ' ', 'a', "P.FXP is a file of unknown type.\n"},
      {0xFE, 0x2C, 0x00, "P.FXP is a file of unknown type.\n"},
  };
  for (const Case& c : cases) {
    std::string screen;
    platform::ConsoleCapture(&screen);
    fxp::IdentifyFile("P.FXP", c.b0, c.b1, c.b2);
    platform::ConsoleCapture(nullptr);
    EXPECT_EQ(screen, c.verdict);
  }
}

}  // namespace
