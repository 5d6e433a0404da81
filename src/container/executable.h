// An executable built from an application: a loader followed by blocks, each
// closed by a 14-byte trailer (00 83, a kind letter, seven zero bytes, the
// block's length with the trailer), read from the end of the file. The
// application block (kind 'A') holds the application image.
#pragma once

#include <cstdint>
#include <vector>

#include "container/source.h"

namespace container {

inline constexpr std::int64_t kBlockTrailerSize = 14;
inline constexpr char kApplicationBlock = 'A';

struct ExeBlock {
  char kind = 0;
  std::int64_t start = 0;  // the block's first byte
  std::int64_t end = 0;    // one past its trailer
};

// The blocks from the last one in the file backwards; none when the file
// does not end in a block trailer. A length that would step before the
// start of the file, or past the most blocks any build has, ends the walk.
std::vector<ExeBlock> ReadBlocks(const Source& source);

// True when the file begins like an executable ("MZ").
bool IsExecutable(const Source& source);

// The application block's content (its trailer left off), or false.
bool FindApplication(const std::vector<ExeBlock>& blocks, std::int64_t& start, std::int64_t& length);

}  // namespace container
