#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "format/formats.h"

namespace {

using format::CompiledFormat;

TEST(Formats, SignatureChoosesTheFormatWhoseModuleAnswers) {
  struct Case {
    std::uint8_t b0, b1, b2, b3;
    std::optional<CompiledFormat> chosen;
  };
  const Case cases[] = {
      {0xFE, 0x2B, 0x01, 0x01, CompiledFormat::FoxPro1},
      {0xFE, 0xF2, 0xFF, 0xFF, CompiledFormat::FoxPro2},
      {0xFE, 0xF2, 0xFE, 0xFF, CompiledFormat::FoxPro2},  // encrypted 2.x: its verdict is the 2.x module's
      {0xFE, 0xF2, 0xFF, 0x20, CompiledFormat::VisualFoxPro},
      {0xFE, 0xF2, 0xFF, 0x1F, CompiledFormat::VisualFoxPro},
      {0xFE, 0xF2, 0xEE, 0x4D, CompiledFormat::VisualFoxPro},  // encrypted: its verdict is Visual FoxPro's
      {0xFE, 0xF2, 0xFF, 0x1B, CompiledFormat::FoxPro2},
      {0xFE, 0x2A, 0xFF, 0x20, std::nullopt},
      {0xFB, 0x2B, 0x00, 0x00, std::nullopt},
      {0x2B, 0xFE, 0x00, 0x00, std::nullopt},
      {0xF2, 0xFE, 0xFF, 0x20, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format::FormatOfSignature(c.b0, c.b1, c.b2, c.b3), c.chosen)
        << int(c.b0) << " " << int(c.b1) << " " << int(c.b2) << " " << int(c.b3);
  }

  // Every listed format reaches its own module.
  for (CompiledFormat compiled : format::kFormats) EXPECT_EQ(format::RulesOf(compiled).format, compiled);
  EXPECT_EQ(format::FormatOfSignature(0xFE, 0x2B, 0, 0), CompiledFormat::FoxPro1);
}

}  // namespace
