#include "container/source.h"

#include <cstring>

namespace container {

Source FileSource(platform::HostFile& file, std::int64_t size) {
  Source source;
  source.file = &file;
  source.size = size < 0 ? 0 : size;
  return source;
}

Source MemorySource(std::span<const std::uint8_t> bytes) {
  Source source;
  source.memory = bytes;
  source.size = static_cast<std::int64_t>(bytes.size());
  return source;
}

bool ReadAt(const Source& source, std::int64_t offset, std::uint8_t* target, std::size_t count) {
  if (offset < 0 || offset > source.size || static_cast<std::uint64_t>(source.size - offset) < count) return false;
  if (count == 0) return true;
  if (source.file == nullptr) {
    std::memcpy(target, source.memory.data() + offset, count);
    return true;
  }
  std::size_t got = 0;
  return platform::ReadAt(*source.file, offset, target, count, got) == 0 && got == count;
}

bool ReadRange(const Source& source, std::int64_t offset, std::int64_t count, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // Checked before anything is allocated: sizes come from the file.
  if (count < 0 || offset < 0 || offset > source.size || count > source.size - offset) return false;
  bytes.resize(static_cast<std::size_t>(count));
  if (!ReadAt(source, offset, bytes.data(), bytes.size())) {
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace container
