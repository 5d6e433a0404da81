// examples/DEMO.FXP is the program the README decodes; it must stay the
// file the fixture description builds, and it must decode cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/console.h"
#include "run/decode_file.h"
#include "settings/settings.h"
#include "support/demo_program.h"

namespace {

const std::string kShipped = std::string(TAVRIN_SOURCE_DIR) + "/examples/DEMO.FXP";

TEST(DemoProgram, ShippedFileIsTheDescribedOne) {
  fixture::Bytes built = fixture::DemoProgram();
  const char* write = std::getenv("TAVRIN_WRITE_EXAMPLES");
  if (write != nullptr && std::string(write) == "1") fixture::WriteFile(kShipped, built);
  std::ifstream in(kShipped, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << kShipped << "; run the tests with TAVRIN_WRITE_EXAMPLES=1";
  fixture::Bytes shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(shipped, built) << "regenerate with TAVRIN_WRITE_EXAMPLES=1";
}

TEST(DemoProgram, DecodesWithoutErrorsIntoFramedProcedures) {
  settings::TheSettings() = settings::Settings{};
  std::string screen, decoded, information;
  platform::ConsoleCapture(&screen);
  fixture::Bytes bytes = fixture::DemoProgram();
  run::DecodeMemory("DEMO.FXP", bytes.data(), bytes.size(), &decoded, &information);
  platform::ConsoleCapture(nullptr);
  std::string expected;
  for (const std::string& line : demo::DemoDecodedLines()) expected += line + "\n";
  EXPECT_EQ(decoded, expected);
  EXPECT_EQ(screen.find("Decoding Error"), std::string::npos) << screen;
}

}  // namespace
