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

TEST(ParseCommandLine, EndsTheRunForUsageVersionAndUnknownFlags) {
  struct EndCase {
    std::vector<std::string> arguments;
    int code;
    bool usage;
  };
  const EndCase cases[] = {
      {{"-Z", "P"}, 305, false},   {{"-", "P"}, 305, false},     {{"--verbose"}, 305, false},
      {{"-I", "-Q", "P"}, 305, false}, {{"?"}, 0, true},         {{"?X", "-Z"}, 0, true},
      {{"-I", "-?", "P"}, 0, true}, {{"--help"}, 0, true},       {{"--version", "-Z"}, 0, false},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    std::string screen;
    platform::ConsoleCapture(&screen);
    settings::Settings settings;
    int code = testing_support::RunEndCode([&] { driver::ParseCommandLine(c.arguments, settings); });
    platform::ConsoleCapture(nullptr);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(screen.find("Usage: TAVRIN ") != std::string::npos, c.usage) << screen;
  }
}

}  // namespace
