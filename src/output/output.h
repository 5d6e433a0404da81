// The two text outputs of a per-file run (the decoded text and the
// information file) on the device of the settings: a disk file, the printer
// or the console. Writes are buffered; a failed write ends the run as a
// run-time error ("Disk Write Error"), never as a success.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "text/text.h"

namespace output {

// Deferred: a disk output of a file decoded ahead of its turn (see
// decode_ahead.h); it buffers as a disk output does, and each piece a disk
// output would write becomes a step for the main thread to write.
enum class OutputKind { Closed, Disk, Printer, Console, Capture, Deferred };

struct AheadRun;

struct TextOutput {
  OutputKind kind = OutputKind::Closed;
  platform::HostFile file;      // Disk
  std::string name;             // Disk: the file's full name, for a failed write's message
  // Disk: bytes not yet written, in a buffer made on the first write and
  // kept for the outputs that follow.
  std::unique_ptr<char[]> buffer;
  std::size_t pendingSize = 0;
  std::string* capture = nullptr;  // Capture: tests collect the text here
  AheadRun* ahead = nullptr;       // set: opening it makes it Deferred for this run
  bool information = false;        // Deferred: it is the run's information file
  bool utf8 = false;               // the text is written as UTF-8 from the text code page
  bool crlf = false;               // lines end in CR LF (not on the console)

  TextOutput() = default;
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;
  ~TextOutput();
};

// Tests and the fuzzer: an output that appends to a string.
void OpenCapture(TextOutput& output, std::string* sink);

// Writes the text without a line end / with the host's line end ("\n", or
// CR LF where the output asks for it).
void WriteText(TextOutput& output, std::string_view text);
void WriteLine(TextOutput& output, std::string_view line);
// A line or expression being built, without a line end; true: it was written
// (a failed write ends the run).
bool WriteText(TextOutput& output, const text::LongText& text);
// Writes what is buffered; a failure ends the run with the I/O code.
void FlushOutput(TextOutput& output);
// Flushes and closes; a failure ends the run with the I/O code.
void CloseOutput(TextOutput& output);
// Closes without reporting anything (the exit handler).
void DropOutput(TextOutput& output);

// The main thread's side of a file decoded ahead: writes one piece as the
// disk output's flush would have written it (a failure ends the run with
// "Disk Write Error"), and keeps the bytes a run end left unwritten in the
// buffer, for the exit handler to write.
void WriteNow(TextOutput& output, std::string_view piece);
void KeepUnwritten(TextOutput& output, std::string_view bytes);

// The process-wide decoded-text output, so the exit handler can close it.
TextOutput& DecodedOutput();

}  // namespace output
