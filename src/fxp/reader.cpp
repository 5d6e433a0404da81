#include "fxp/reader.h"

#include "platform/run_end.h"

namespace fxp {
namespace {
constexpr std::size_t kWindowSize = 65536;
}

FxpReader::~FxpReader() { Close(*this); }

void Open(FxpReader& reader, const std::string& fullPath) {
  Close(reader);
  std::int64_t size = 0;
  std::uint16_t code = platform::OpenForReading(reader.file, fullPath, &size, &reader.identity);
  if (code != 0) platform::RunError(code, fullPath);
  reader.open = true;
  reader.path = fullPath;
  reader.inMemory = false;
  reader.position = 0;
  reader.windowStart = 0;
  reader.windowLength = 0;
  reader.size = size < 0 ? 0 : size;
  // A file smaller than the window needs no more room than its size; the
  // window's bytes are always read before they are used.
  std::size_t want = reader.size < static_cast<std::int64_t>(kWindowSize) ? static_cast<std::size_t>(reader.size) : kWindowSize;
  if (want == 0) want = 1;
  if (reader.bufferSize != want) {
    reader.buffer = std::make_unique_for_overwrite<std::uint8_t[]>(want);
    reader.bufferSize = want;
  }
  reader.window = reader.buffer.get();
  platform::TrackInputPosition(&reader.position);
}

void OpenMemory(FxpReader& reader, const std::uint8_t* data, std::size_t size) {
  Close(reader);
  reader.open = true;
  reader.inMemory = true;
  reader.window = data;
  reader.windowStart = 0;
  reader.windowLength = size;
  reader.position = 0;
  reader.size = static_cast<std::int64_t>(size);
  platform::TrackInputPosition(&reader.position);
}

void Close(FxpReader& reader) {
  if (!reader.open) return;
  platform::CloseFile(reader.file);
  platform::TrackInputPosition(nullptr);
  reader.open = false;
  reader.identity = platform::FileIdentity{};
  reader.path.clear();
  reader.window = nullptr;
  reader.windowLength = 0;
}

void FillWindow(FxpReader& reader) {
  if (!reader.open) platform::RunError(103);  // "File not Open"
  if (reader.inMemory || reader.position < 0 || reader.position >= reader.size) platform::RunError(100, reader.path);
  std::size_t got = 0;
  // Only up to the end: a read that asks for more would need a second call
  // to learn that the file has ended.
  std::int64_t left = reader.size - reader.position;
  std::size_t count = left < static_cast<std::int64_t>(reader.bufferSize) ? static_cast<std::size_t>(left) : reader.bufferSize;
  std::uint16_t code = platform::ReadAt(reader.file, reader.position, reader.buffer.get(), count, got);
  if (code != 0 || got == 0) platform::RunError(100, reader.path);
  reader.window = reader.buffer.get();
  reader.windowStart = reader.position;
  reader.windowLength = got;
}

void EndAtCutShort(FxpReader& reader) {
  Seek(reader, Size(reader));
  FillWindow(reader);
  platform::RunError(100);  // not reached: there is no byte at the end
}

}  // namespace fxp
