#include "support/demo_program.h"

#include <gtest/gtest.h>

#include <string>

#include "decode/line_decoder.h"
#include "decode/name_table.h"
#include "support/decode_harness.h"

namespace {

// Every block of the example decodes back to its source, name table and
// all, without a single decoding problem.
TEST(DemoProgram, EveryBlockDecodesToItsSourceLines) {
  fixture::Layout layout = fixture::BuildLayout(demo::DemoFile());
  std::vector<demo::CodeBlock> blocks = demo::DemoBlocks();
  ASSERT_EQ(layout.procedureOffsets.size() + 1, blocks.size());

  testing_support::DecodeHarness h;
  h.Load(layout.bytes);
  h.context.header.areaLimit = layout.debugOffset;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    std::int64_t start = i == 0 ? layout.mainOffset : layout.procedureOffsets[i - 1];
    fxp::Seek(h.reader, start);
    std::int64_t end = start + fxp::ReadWord(h.reader);
    h.context.blockEnd = end;
    h.context.procName = blocks[i].name;
    decode::LoadNameTable(h.context);
    h.text.clear();
    fxp::Seek(h.reader, start + 2);
    while (fxp::Position(h.reader) < end - 1) decode::DecodeLine(h.context);

    std::vector<std::string> expected;
    for (const demo::SourceLine& line : blocks[i].lines) expected.push_back(line.source);
    EXPECT_EQ(h.Lines(), expected) << blocks[i].name;
  }
  EXPECT_EQ(h.context.errorCount, 0);
}

}  // namespace
