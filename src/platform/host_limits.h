// DOS capped names at 12 characters and paths near 64; on the host those caps
// would cut real paths, so the texts that stood for them take the host's own
// limits. Every other fixed length of the system stays as designed.
#pragma once

#include <cstddef>

namespace platform {

inline constexpr std::size_t kPathMax = 4096;  // paths and search specifications
inline constexpr std::size_t kNameMax = 255;   // one directory entry's name

}  // namespace platform
