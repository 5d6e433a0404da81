#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/command_line.h"
#include "platform/console.h"
#include "support/decode_harness.h"

namespace {

struct FlagCase {
  std::vector<std::string> arguments;
  std::string extension;
  std::string inputPath;
  std::string outputPath;
  settings::OutputDevice device;
  bool information;
  bool confirm;
  std::vector<std::string> fileSpecs;
};

TEST(ParseCommandLine, AppliesFlagsInOrder) {
  using D = settings::OutputDevice;
  const FlagCase cases[] = {
      {{"-etxt", "P"}, "TXT", "", "", D::Disk, false, true, {"P"}},
      {{"-E.PRG", "P"}, ".PRG", "", "", D::Disk, false, true, {"P"}},
      {{"-EPROGRAM", "P"}, "PROG", "", "", D::Disk, false, true, {"P"}},
      {{"-E", "P"}, "", "", "", D::Disk, false, true, {"P"}},
      {{"-WI", "P"}, ".TVP", "", "", D::Disk, false, false, {"P"}},
      {{"-w", "-i", "-n", "P"}, ".TVP", "", "", D::Disk, true, false, {"P"}},
      {{"-P", "-D", "PROG"}, ".TVP", "", "", D::Disk, false, true, {"PROG"}},
      {{"-D", "-V", "-P", "PROG"}, ".TVP", "", "", D::Printer, false, true, {"PROG"}},
      {{"-v", "PROG"}, ".TVP", "", "", D::Screen, false, true, {"PROG"}},
      // Paths keep their case; a typed backslash is a separator.
      {{"-SSrc\\Old", "-oOut", "a.fxp"}, ".TVP", "Src/Old", "Out", D::Disk, false, true, {"a.fxp"}},
      // /? ends the flags and is a file specification; later flags are too.
      {{"/?", "-V"}, ".TVP", "", "", D::Disk, false, true, {"/?", "-V"}},
      {{"-I", "a.fxp", "b.fxp"}, ".TVP", "", "", D::Disk, true, true, {"a.fxp", "b.fxp"}},
      // Flags alone: no file specification, the menu is to be shown.
      {{"-V", "-I"}, ".TVP", "", "", D::Screen, true, true, {}},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    settings::Settings settings;
    std::vector<std::string> fileSpecs = driver::ParseCommandLine(c.arguments, settings);
    EXPECT_EQ(settings.outputExtension.Str(), c.extension);
    EXPECT_EQ(settings.inputPath.Str(), c.inputPath);
    EXPECT_EQ(settings.outputPath.Str(), c.outputPath);
    EXPECT_EQ(settings.device, c.device);
    EXPECT_EQ(settings.informationFile, c.information);
    EXPECT_EQ(settings.confirmOverwrite, c.confirm);
    EXPECT_EQ(fileSpecs, c.fileSpecs);
    if (!c.fileSpecs.empty()) {
      EXPECT_EQ(settings.fileSpec.Str(), c.fileSpecs.front());
    }
  }
}

TEST(ParseCommandLine, IndentIsAWordFlagAmongTheOthers) {
  settings::Settings settings;
  std::vector<std::string> fileSpecs = driver::ParseCommandLine({"-W", "--indent", "-V", "P"}, settings);
  EXPECT_TRUE(settings.indent);
  EXPECT_FALSE(settings.confirmOverwrite);
  EXPECT_EQ(settings.device, settings::OutputDevice::Screen);
  EXPECT_EQ(fileSpecs, std::vector<std::string>{"P"});
  settings::Settings plain;
  driver::ParseCommandLine({"-W", "P"}, plain);
  EXPECT_FALSE(plain.indent);
}

TEST(ParseCommandLine, EndsTheRunForUsageVersionAndUnknownFlags) {
  enum Shown { Nothing, Usage, Help };
  struct EndCase {
    std::vector<std::string> arguments;
    int code;
    Shown shown;
  };
  const EndCase cases[] = {
      {{"-Z", "P"}, 305, Nothing},   {{"-", "P"}, 305, Nothing},     {{"--verbose"}, 305, Nothing},
      {{"-I", "-Q", "P"}, 305, Nothing}, {{"?"}, 0, Usage},         {{"?X", "-Z"}, 0, Usage},
      {{"-I", "-?", "P"}, 0, Usage}, {{"--help"}, 0, Help},       {{"--version", "-Z"}, 0, Nothing},
      {{"-h"}, 0, Help},             {{"-I", "-H", "P"}, 0, Help},   {{"--", "P"}, 305, Nothing},
      {{"--utf", "P"}, 305, Nothing}, {{"--stdout=1", "P"}, 305, Nothing},
      // Only the offered pages, in plain decimal digits.
      {{"--codepage=437"}, -1, Nothing}, {{"--codepage=1252", "P"}, -1, Nothing},
      {{"--codepage=999", "P"}, 305, Nothing}, {{"--codepage=", "P"}, 305, Nothing},
      {{"--codepage=85x", "P"}, 305, Nothing}, {{"--codepage=+850", "P"}, 305, Nothing},
      {{"--codepage=00850", "P"}, 305, Nothing}, {{"--codepage", "P"}, 305, Nothing},
      {{"--CODEPAGE=850", "P"}, 305, Nothing},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    std::string screen;
    platform::ConsoleCapture(&screen);
    settings::Settings settings;
    int code = testing_support::RunEndCode([&] { driver::ParseCommandLine(c.arguments, settings); });
    platform::ConsoleCapture(nullptr);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(screen.find("Usage: TAVRIN ") != std::string::npos, c.shown == Usage) << screen;
    EXPECT_EQ(screen.find("Usage: tavrin [flags] [filespec ...]") != std::string::npos, c.shown == Help) << screen;
  }
}

TEST(ParseCommandLine, LongOptionsSetTheirSettingsAmongTheFlags) {
  settings::Settings settings;
  std::vector<std::string> fileSpecs =
      driver::ParseCommandLine({"-V", "--codepage=852", "--utf8", "--stdout", "-I", "P", "--utf8"}, settings);
  EXPECT_EQ(settings.codePage, 852);
  EXPECT_TRUE(settings.utf8);
  EXPECT_TRUE(settings.toStandardOutput);
  EXPECT_TRUE(settings.informationFile);
  EXPECT_EQ(settings.device, settings::OutputDevice::Screen);
  EXPECT_EQ(fileSpecs, (std::vector<std::string>{"P", "--utf8"}));

  settings::Settings defaults;
  driver::ParseCommandLine({"-W", "P"}, defaults);
  EXPECT_EQ(defaults.codePage, 437);
  EXPECT_FALSE(defaults.utf8);
  EXPECT_FALSE(defaults.toStandardOutput);
}

TEST(AsksForStandardOutput, LooksOnlyAmongTheFlags) {
  EXPECT_TRUE(driver::AsksForStandardOutput({"-W", "--stdout", "P"}));
  EXPECT_FALSE(driver::AsksForStandardOutput({"-W", "P", "--stdout"}));
  EXPECT_FALSE(driver::AsksForStandardOutput({"-V", "-I"}));
  EXPECT_FALSE(driver::AsksForStandardOutput({}));
}

}  // namespace
