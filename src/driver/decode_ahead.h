// Decoding the files of one search side by side. Helper threads decode the
// files ahead of their turn, each into a list of steps: the console's record,
// opening an output, a piece to write, closing it. The main thread takes the
// files in the search's order and does their steps, so every file written,
// every console line, every question and every run end comes exactly as from
// decoding one file after the other. A file whose input an earlier file's
// output has replaced is decoded again when its turn comes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace driver {

struct AheadPool;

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

// One file of the search. The pool's lock guards the fields from steps on.
struct AheadRun {
  AheadPool* pool = nullptr;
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

// The helper's side, called from the outputs of the file it decodes. A file
// far ahead of its turn waits there until the main thread has taken its
// steps; one given up ends there (platform::RunAbandoned).
void NoteAheadInput(AheadRun& run, const platform::FileIdentity& input);
void PushAheadOpen(AheadRun& run, bool information, std::string_view inputFullName,
                   const platform::FileIdentity& input, std::string_view path, std::string_view name,
                   std::string_view extension);
void PushAheadWrite(AheadRun& run, bool information, std::string_view piece);
void PushAheadClose(AheadRun& run, bool information);

// Decodes the found files (names in the settings' input path) in order: on
// disk, with more than one file and more than one thread to use, side by side.
void DecodeFoundFiles(const std::vector<std::string>& found);

}  // namespace driver
