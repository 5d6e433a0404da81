// The only way the compiled input file is read: absolute positioning and
// little-endian reads of bytes, unsigned 16-bit and signed 32-bit values.
// Reads go through a window of the file; a read past the last byte ends the
// run with "Disk Read Error" at the read position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/files.h"

namespace fxp {

struct FxpReader {
  platform::HostFile file;
  bool open = false;
  const std::uint8_t* window = nullptr;  // bytes from windowStart on
  std::int64_t windowStart = 0;
  std::size_t windowLength = 0;
  std::int64_t position = 0;             // next byte to be read
  std::int64_t size = 0;
  platform::FileIdentity identity;       // of the open file; unknown in memory
  std::string path;                      // the open file's path, for a failed read's message
  bool inMemory = false;                 // tests and the fuzzer read a byte array
  std::unique_ptr<std::uint8_t[]> buffer;
  std::size_t bufferSize = 0;

  FxpReader() = default;
  FxpReader(const FxpReader&) = delete;
  FxpReader& operator=(const FxpReader&) = delete;
  ~FxpReader();
};

// Opens the file strictly for reading; a failure ends the run as a run-time
// error with the DOS code.
void Open(FxpReader& reader, const std::string& fullPath);
// Reads from a byte array that outlives the reader's use.
void OpenMemory(FxpReader& reader, const std::uint8_t* data, std::size_t size);
void Close(FxpReader& reader);

// Refills the window at the position; ends the run past the end.
void FillWindow(FxpReader& reader);

// Ends the run as a read of the first byte past the end does ("Disk Read
// Error" at the file's size): for a file whose header shows it cut short.
[[noreturn]] void EndAtCutShort(FxpReader& reader);

inline std::uint8_t ReadByte(FxpReader& reader) {
  // A position before the window wraps to an offset far past its length.
  std::uint64_t at = static_cast<std::uint64_t>(reader.position - reader.windowStart);
  if (at >= reader.windowLength) {
    FillWindow(reader);
    at = static_cast<std::uint64_t>(reader.position - reader.windowStart);
  }
  ++reader.position;
  return reader.window[at];
}

inline std::int32_t ReadWord(FxpReader& reader) {
  // Both bytes in the window: one bounds test for the two. Otherwise as two
  // reads, which refill the window or end the run at the same byte.
  std::uint64_t at = static_cast<std::uint64_t>(reader.position - reader.windowStart);
  if (at < reader.windowLength && reader.windowLength - at >= 2) {
    reader.position += 2;
    return reader.window[at] + 256 * reader.window[at + 1];
  }
  std::int32_t b0 = ReadByte(reader);
  std::int32_t b1 = ReadByte(reader);
  return b0 + 256 * b1;
}

inline std::int32_t ReadLong(FxpReader& reader) {
  std::uint32_t b0 = ReadByte(reader);
  std::uint32_t b1 = ReadByte(reader);
  std::uint32_t b2 = ReadByte(reader);
  std::uint32_t b3 = ReadByte(reader);
  return static_cast<std::int32_t>(b0 | (b1 << 8) | (b2 << 16) | (b3 << 24));
}

// count bytes, as count ReadByte calls would read them (and end the run at
// the same byte); in one copy when they lie in the window.
inline void ReadBytes(FxpReader& reader, std::uint8_t* target, std::size_t count) {
  std::uint64_t at = static_cast<std::uint64_t>(reader.position - reader.windowStart);
  if (at < reader.windowLength && count <= reader.windowLength - at) {
    if (count > 0) std::memcpy(target, reader.window + at, count);
    reader.position += static_cast<std::int64_t>(count);
    return;
  }
  for (std::size_t i = 0; i < count; ++i) target[i] = ReadByte(reader);
}

inline void Seek(FxpReader& reader, std::int64_t position) { reader.position = position; }
inline std::int64_t Position(const FxpReader& reader) { return reader.position; }
inline std::int64_t Size(const FxpReader& reader) { return reader.size; }

}  // namespace fxp
