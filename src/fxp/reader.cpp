#include "fxp/reader.h"

#include "platform/run_end.h"

namespace fxp {
namespace {
constexpr std::size_t kWindowSize = 65536;
}

FxpReader::~FxpReader() { Close(*this); }

void Open(FxpReader& reader, const std::string& fullPath) {
  Close(reader);
  std::uint16_t code = platform::OpenForReading(reader.file, fullPath);
  if (code != 0) platform::RunError(code);
  reader.open = true;
  reader.inMemory = false;
  reader.position = 0;
  reader.windowStart = 0;
  reader.windowLength = 0;
  reader.size = platform::FileSizeOf(reader.file);
  if (reader.size < 0) reader.size = 0;
  reader.buffer.resize(kWindowSize);
  reader.window = reader.buffer.data();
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
  reader.window = nullptr;
  reader.windowLength = 0;
}

void FillWindow(FxpReader& reader) {
  if (!reader.open) platform::RunError(103);  // "File not Open"
  if (reader.inMemory || reader.position < 0 || reader.position >= reader.size) platform::RunError(100);
  std::size_t got = 0;
  std::uint16_t code = platform::ReadAt(reader.file, reader.position, reader.buffer.data(), reader.buffer.size(), got);
  if (code != 0 || got == 0) platform::RunError(100);
  reader.window = reader.buffer.data();
  reader.windowStart = reader.position;
  reader.windowLength = got;
}

}  // namespace fxp
