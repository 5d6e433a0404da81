// How a run ends on the host. Every end (normal, a program error, a
// run-time error, a user break) is raised as one RunEnded exception that only
// main catches; main then runs the exit report. Nothing below main passes a
// failure up the call chain.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct RunEnded {
  std::uint16_t code = 0;       // exit code: 0 normal, 255 user break, 300-307 own codes, else I/O or OS
  bool runTimeError = false;    // a fault address is set
  std::uint16_t segment = 0;    // high 16 bits of the input read position
  std::uint16_t offset = 0;     // low 16 bits of it
  bool explained = false;       // the caller has already said what went wrong
  std::string subject;          // the name or path the end is about; empty: none
  bool readerGone = false;      // the reader of a pipe closed it: an end without a word
};

// The exit status of a program that a closed pipe ended (128 + SIGPIPE).
inline constexpr int kClosedPipeExitCode = 141;

// Ends the run without a fault address (normal end, the program's own codes,
// user break).
[[noreturn]] void Halt(std::uint16_t code);
// The same, naming what was refused, so that a run over many files says
// which one.
[[noreturn]] void Halt(std::uint16_t code, std::string_view subject);

// Ends the run as a run-time error; the address is the read position of the
// open input file (0000:0000 when none is open).
[[noreturn]] void RunError(std::uint16_t code);
[[noreturn]] void RunError(std::uint16_t code, std::string_view subject);

// Ends the run as an operating-system failure that the caller has already
// explained on the console (no terminal for the menu): the exit code follows
// the code, and no fault address is reported.
[[noreturn]] void HostFailure(std::uint16_t code);

// Ends the run because the reader of the output's pipe has closed it: the
// reader chose to stop, so nothing more is said.
[[noreturn]] void EndAtClosedPipe();
// Called last by main for such an end: the process ends as the host's own
// tools do when their pipe closes (by the signal); returns only when the
// host does not end it so.
void EndProcessAsByClosedPipe();

// The input reader registers its position here while a file is open, so that
// a run-time error can report how far the input was read.
// Each thread has its own input, so each tracks its own position.
void TrackInputPosition(const std::int64_t* position);
// The tracked read position of this thread's input; -1 when none is open.
std::int64_t TrackedInputPosition();

// User break (Ctrl-C, SIGINT, SIGTERM, SIGHUP): the handlers only note it;
// key waits, the printer wait and the decoding loop end the run through
// CheckUserBreak.
void InstallBreakHandlers();
bool BreakRequested();
void RequestBreak();          // what the signal handler does; tests use it too
void ClearBreak();

// What CheckUserBreak reads: here so that its test, made for every decoded
// line, costs two loads and no call.
extern std::atomic<bool> breakPending;
extern constinit thread_local const std::atomic<bool>* abandonedRun;
// Ends the run for the pending break or the abandoned run.
[[noreturn]] void EndForBreak();

// Halt(255) when a break is pending.
inline void CheckUserBreak() {
  if ((abandonedRun != nullptr && abandonedRun->load(std::memory_order_relaxed)) || breakPending.load()) EndForBreak();
}

// A file decoded ahead of its turn on a helper thread: its run is given up
// (RunAbandoned) once the flag is set, and a pending break ends it without
// being taken from the main thread, which ends the run itself.
struct RunAbandoned {};
void DecodeAheadOnThisThread(const std::atomic<bool>* abandonFlag);
// A helper thread takes no break signal: they all reach the main thread,
// whose waits and reads they interrupt as before.
void LeaveBreaksToTheMainThread();

}  // namespace platform
