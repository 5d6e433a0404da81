#include "driver/output.h"

#include <cerrno>
#include <unistd.h>

#include "platform/console.h"
#include "platform/printer.h"
#include "platform/run_end.h"

namespace driver {
namespace {
constexpr std::size_t kFlushAt = 65536;
}

TextOutput::~TextOutput() { DropOutput(*this); }

void OpenCapture(TextOutput& output, std::string* sink) {
  DropOutput(output);
  output.kind = OutputKind::Capture;
  output.capture = sink;
}

void WriteText(TextOutput& output, std::string_view text) {
  switch (output.kind) {
    case OutputKind::Capture:
      output.capture->append(text);
      return;
    case OutputKind::Console:
      platform::ConsoleWrite(text);
      return;
    case OutputKind::Printer:
      // Both outputs share the one print job, so their lines must reach it
      // in the order written: no buffer of their own.
      if (!platform::PrinterWrite(text)) platform::RunError(101);
      return;
    case OutputKind::Closed:
      platform::RunError(105);  // "File not Open for Output"
    default:
      output.pending.append(text);
      if (output.pending.size() >= kFlushAt) FlushOutput(output);
  }
}

void WriteLine(TextOutput& output, std::string_view line) {
  // The buffered kinds take the line and its end in one step; the others
  // see the two writes they always saw.
  if (output.kind == OutputKind::Disk) {
    output.pending.append(line);
    output.pending.push_back('\n');
    if (output.pending.size() >= kFlushAt) FlushOutput(output);
    return;
  }
  if (output.kind == OutputKind::Capture) {
    output.capture->append(line);
    output.capture->push_back('\n');
    return;
  }
  WriteText(output, line);
  WriteText(output, "\n");
}

void FlushOutput(TextOutput& output) {
  if (output.kind != OutputKind::Disk) return;
  std::string_view rest = output.pending;
  while (!rest.empty()) {
    ssize_t n = ::write(output.file.fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      output.pending.clear();
      platform::RunError(101);  // "Disk Write Error", also for a full disk
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  output.pending.clear();
}

void CloseOutput(TextOutput& output) {
  FlushOutput(output);
  DropOutput(output);
}

void DropOutput(TextOutput& output) {
  output.pending.clear();
  platform::CloseFile(output.file);
  output.kind = OutputKind::Closed;
  output.capture = nullptr;
}

TextOutput& DecodedOutput() {
  static TextOutput output;
  return output;
}

}  // namespace driver
