// A disk output of a file decoded ahead of its turn. Its helper thread turns
// every console record, output opened, piece written and output closed into
// a step; the main thread takes the file's steps when its turn comes and does
// them (run/decode_ahead.h), so the outputs come exactly as from decoding one
// file after the other.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace output {

// What a file decoded ahead may hold before it waits for its turn; a piece
// of a disk output is up to 69,632 bytes. The file whose turn it is goes on
// while the main thread writes what it holds: its helper only waits past
// kTurnBytes, should the writes fall behind.
inline constexpr std::size_t kAheadBytes = 128 * 1024;
inline constexpr std::size_t kTurnBytes = 1024 * 1024;

// The part of the helpers' pool that the steps need: the lock guarding every
// file's steps, and the main thread's wake-up.
struct AheadShared {
  std::mutex lock;
  std::condition_variable mainWake;  // a file finished or full
};

enum class AheadStepKind : std::uint8_t { Console, Open, Write, Close, Keep };

struct AheadStep {
  AheadStepKind kind = AheadStepKind::Console;
  bool information = false;          // the information file, else the decoded text
  std::string bytes;                 // Console: the record; Write: a piece; Keep: bytes left unwritten
  std::int64_t inputPosition = -1;   // the input's read position when it was taken; -1: none open
  // Open: where the output goes and the input it must not be.
  std::string path, name, extension, inputFullName;
  platform::FileIdentity input;
};

// One file of the search. The shared lock guards the fields from steps on.
struct AheadRun {
  AheadShared* shared = nullptr;
  std::string foundName;
  std::atomic<bool> abandoned{false};  // its helper gives the run up
  std::string console;                 // the helper's console record, not yet a step

  std::deque<AheadStep> steps;
  std::size_t queuedBytes = 0;
  std::condition_variable roomWake;    // its helper waits here for the main thread
  bool hasTurn = false;                // the main thread does its steps as they come
  platform::FileIdentity input;        // the input as its helper opened it
  bool finished = false;
  std::exception_ptr end;              // how the file ended the run, if it did
};

// The console record so far becomes a step of its own, before the next one.
// The shared lock is held.
void SealConsole(AheadRun& run);

// The helper's side, called from the outputs of the file it decodes. A file
// far ahead of its turn waits there until the main thread has taken its
// steps (unless mayWait is false); one given up ends there
// (platform::RunAbandoned).
void PushAheadStep(AheadRun& run, AheadStep step, bool mayWait);
void NoteAheadInput(AheadRun& run, const platform::FileIdentity& input);
void PushAheadOpen(AheadRun& run, bool information, std::string_view inputFullName,
                   const platform::FileIdentity& input, std::string_view path, std::string_view name,
                   std::string_view extension);
void PushAheadWrite(AheadRun& run, bool information, std::string_view piece);
void PushAheadClose(AheadRun& run, bool information);

}  // namespace output
