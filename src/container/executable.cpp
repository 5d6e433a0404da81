#include "container/executable.h"

namespace container {
namespace {

// Builds carry a handful of blocks; a longer chain is not a build's.
constexpr std::size_t kMostBlocks = 256;

}  // namespace

std::vector<ExeBlock> ReadBlocks(const Source& source) {
  std::vector<ExeBlock> blocks;
  std::int64_t position = source.size;
  while (position >= kBlockTrailerSize && blocks.size() < kMostBlocks) {
    std::uint8_t trailer[kBlockTrailerSize];
    if (!ReadAt(source, position - kBlockTrailerSize, trailer, sizeof trailer)) break;
    if (trailer[0] != 0x00 || trailer[1] != 0x83) break;
    bool zeros = true;
    for (int i = 3; i < 10; ++i) zeros = zeros && trailer[i] == 0;
    if (!zeros) break;
    std::int64_t length = U32(trailer + 10);
    if (length < kBlockTrailerSize || length > position) break;
    blocks.push_back({static_cast<char>(trailer[2]), position - length, position});
    position -= length;
  }
  return blocks;
}

bool IsExecutable(const Source& source) {
  std::uint8_t mark[2];
  return ReadAt(source, 0, mark, 2) && mark[0] == 'M' && mark[1] == 'Z';
}

bool FindApplication(const std::vector<ExeBlock>& blocks, std::int64_t& start, std::int64_t& length) {
  for (const ExeBlock& block : blocks) {
    if (block.kind != kApplicationBlock) continue;
    start = block.start;
    length = block.end - block.start - kBlockTrailerSize;
    return true;
  }
  return false;
}

}  // namespace container
