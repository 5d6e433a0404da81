#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "format/formats.h"

namespace {

using format::CompiledFormat;

TEST(Formats, SignatureChoosesTheFormatWhoseModuleAnswers) {
  struct Case {
    std::uint8_t b0, b1;
    std::optional<CompiledFormat> chosen;
  };
  const Case cases[] = {
      {0xFE, 0x2B, CompiledFormat::FoxPro1}, {0xFE, 0xF2, CompiledFormat::FoxPro2},
      {0xFE, 0x2A, std::nullopt},            {0xFB, 0x2B, std::nullopt},
      {0x2B, 0xFE, std::nullopt},            {0xF2, 0xFE, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(format::FormatOfSignature(c.b0, c.b1), c.chosen) << int(c.b0) << " " << int(c.b1);

  // Every listed format reaches its own module, and no two share a signature.
  std::set<std::array<std::uint8_t, 2>> signatures;
  for (CompiledFormat compiled : format::kFormats) {
    const format::FormatRules& rules = format::RulesOf(compiled);
    EXPECT_EQ(rules.format, compiled);
    EXPECT_TRUE(signatures.insert(rules.signature).second);
    EXPECT_EQ(format::FormatOfSignature(rules.signature[0], rules.signature[1]), compiled);
  }
}

}  // namespace
