#include "output/output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "output/deferred.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "platform/run_end.h"

namespace output {
namespace {
constexpr std::size_t kFlushAt = 65536;
// Room for a decoded line past the flush mark, so a line is one copy.
constexpr std::size_t kBufferSize = kFlushAt + 4096;

// Buffers the bytes; written once the buffer holds kFlushAt of them.
void AppendPending(TextOutput& output, std::string_view text) {
  if (output.buffer == nullptr) output.buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  while (!text.empty()) {
    std::size_t room = kBufferSize - output.pendingSize;
    std::size_t take = text.size() < room ? text.size() : room;
    std::memcpy(output.buffer.get() + output.pendingSize, text.data(), take);
    output.pendingSize += take;
    text.remove_prefix(take);
    if (output.pendingSize >= kFlushAt) FlushOutput(output);
  }
}
}

TextOutput::~TextOutput() { DropOutput(*this); }

void OpenCapture(TextOutput& output, std::string* sink) {
  DropOutput(output);
  output.kind = OutputKind::Capture;
  output.capture = sink;
}

namespace {

// The bytes as the output is to receive them: UTF-8 where it was asked for.
// The console converts for itself, keeping the bytes in its video memory.
std::string_view AsWritten(const TextOutput& output, std::string_view text) {
  if (!output.utf8 || output.kind == OutputKind::Console) return text;
  thread_local std::string converted;
  converted.clear();
  platform::AppendAsUtf8(converted, text, platform::TextCodePage());
  return converted;
}

void WriteConverted(TextOutput& output, std::string_view text) {
  switch (output.kind) {
    case OutputKind::Capture:
      output.capture->append(text);
      return;
    case OutputKind::Console:
      platform::ConsoleWriteText(text);
      return;
    case OutputKind::Printer:
      // Both outputs share the one print job, so their lines must reach it
      // in the order written: no buffer of their own.
      if (!platform::PrinterWrite(text)) platform::RunError(101, "PRN");
      return;
    case OutputKind::Closed:
      platform::RunError(105);  // "File not Open for Output"
    default:
      AppendPending(output, text);
  }
}

}  // namespace

void WriteText(TextOutput& output, std::string_view text) { WriteConverted(output, AsWritten(output, text)); }

namespace {

// Every other line: converted to UTF-8, the first into a new buffer, one
// that fills the buffer, or one for another device.
[[gnu::noinline]] void WriteLineOtherwise(TextOutput& output, std::string_view line) {
  line = AsWritten(output, line);
  if (output.crlf && output.kind != OutputKind::Console) {
    WriteConverted(output, line);
    WriteConverted(output, "\r\n");
    return;
  }
  // The buffered kinds take the line and its end in one step; the others
  // see the two writes they always saw.
  if (output.kind == OutputKind::Disk || output.kind == OutputKind::Deferred) {
    if (output.buffer != nullptr && line.size() < kBufferSize - output.pendingSize) {
      char* at = output.buffer.get() + output.pendingSize;
      std::memcpy(at, line.data(), line.size());
      at[line.size()] = '\n';
      output.pendingSize += line.size() + 1;
      if (output.pendingSize >= kFlushAt) FlushOutput(output);
      return;
    }
    AppendPending(output, line);
    AppendPending(output, "\n");
    return;
  }
  if (output.kind == OutputKind::Capture) {
    output.capture->append(line);
    output.capture->push_back('\n');
    return;
  }
  WriteConverted(output, line);
  WriteConverted(output, "\n");
}

}  // namespace

void WriteLine(TextOutput& output, std::string_view line) {
  // Nearly every line of a run: a disk line, as it is, that leaves the
  // buffer short of its flush mark, ended by LF alone. Its end goes in first so that the copy
  // is the last step, without registers to keep for after it.
  bool buffered = output.kind == OutputKind::Disk || output.kind == OutputKind::Deferred;
  if (buffered && !output.utf8 && !output.crlf && output.buffer != nullptr &&
      output.pendingSize + line.size() + 1 < kFlushAt) {
    char* at = output.buffer.get() + output.pendingSize;
    at[line.size()] = '\n';
    output.pendingSize += line.size() + 1;
    std::memcpy(at, line.data(), line.size());
    return;
  }
  WriteLineOtherwise(output, line);
}

void WriteNow(TextOutput& output, std::string_view piece) {
  if (output.kind != OutputKind::Disk) platform::RunError(105);  // "File not Open for Output"
  while (!piece.empty()) {
    ssize_t n = ::write(output.file.fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      output.pendingSize = 0;
      if (n < 0 && errno == EPIPE) platform::EndAtClosedPipe();
      platform::RunError(101, output.name);  // "Disk Write Error", also for a full disk
    }
    piece.remove_prefix(static_cast<std::size_t>(n));
  }
}

void KeepUnwritten(TextOutput& output, std::string_view bytes) {
  if (output.kind != OutputKind::Disk) return;
  if (output.buffer == nullptr) output.buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  std::size_t take = bytes.size() < kBufferSize - output.pendingSize ? bytes.size() : kBufferSize - output.pendingSize;
  std::memcpy(output.buffer.get() + output.pendingSize, bytes.data(), take);
  output.pendingSize += take;
}

void FlushOutput(TextOutput& output) {
  if (output.kind == OutputKind::Deferred) {
    if (output.pendingSize > 0) PushAheadWrite(*output.ahead, output.information, {output.buffer.get(), output.pendingSize});
    output.pendingSize = 0;
    return;
  }
  if (output.kind != OutputKind::Disk) return;
  WriteNow(output, std::string_view(output.buffer.get(), output.pendingSize));
  output.pendingSize = 0;
}

void CloseOutput(TextOutput& output) {
  FlushOutput(output);
  if (output.kind == OutputKind::Deferred) {
    PushAheadClose(*output.ahead, output.information);
    output.kind = OutputKind::Closed;
    return;
  }
  DropOutput(output);
}

void DropOutput(TextOutput& output) {
  output.pendingSize = 0;
  platform::CloseFile(output.file);
  output.name.clear();
  output.kind = OutputKind::Closed;
  output.capture = nullptr;
}

TextOutput& DecodedOutput() {
  static TextOutput output;
  return output;
}

bool WriteText(TextOutput& output, const text::LongText& text) {
  // The output ends the run itself when a write fails, so a text that
  // returns here was written. Every device takes the text whole: its bytes
  // arrive as they would in pieces.
  WriteText(output, text.View());
  return true;
}

}  // namespace output
