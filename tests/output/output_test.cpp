#include "output/output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextOutput, WriteTextOfALongTextWritesEverythingWithoutLineEnd) {
  std::string sink;
  output::TextOutput out;
  output::OpenCapture(out, &sink);
  std::string text = std::string(255, 'a') + std::string(255, 'b') + std::string(90, 'c');
  EXPECT_TRUE(output::WriteText(out, text::LongText(text)));
  EXPECT_TRUE(output::WriteText(out, text::LongText()));
  EXPECT_EQ(sink, text);
}

}  // namespace
