// Decoding the files of one search side by side. Helper threads decode the
// files ahead of their turn, each into a list of steps: the console's record,
// opening an output, a piece to write, closing it. The main thread takes the
// files in the search's order and does their steps, so every file written,
// every console line, every question and every run end comes exactly as from
// decoding one file after the other. A file whose input an earlier file's
// output has replaced is decoded again when its turn comes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/run_end.h"
#include "run/decode_file.h"

namespace run {

struct AheadPool;

// How one file of a search ended: its outcome, or the end that ended only
// that file (GoesOnAfter), its partial outputs removed.
struct FileResult {
  FileOutcome outcome;
  std::optional<platform::RunEnded> failed;
};

// The found files of one search (names in the settings' input path),
// decoded in order: on disk, with more than one file and more than one
// thread to use, side by side by helpers that decode ahead of each file's
// turn. Going out of scope gives the files still ahead up.
struct FoundFiles {
  std::vector<std::string> names;
  std::size_t next = 0;                      // the file whose turn is next
  std::unique_ptr<AheadPool> pool;           // none: one file after the other
  std::size_t window = 0;                    // files let in ahead of the turn

  FoundFiles();
  FoundFiles(const FoundFiles&) = delete;
  FoundFiles& operator=(const FoundFiles&) = delete;
  ~FoundFiles();
};

void StartFoundFiles(FoundFiles& files, const std::vector<std::string>& names);

// Decodes the next file: true with its result, false when none is left. An
// end that ends more than the file (a user break, a declined question, or
// any end without --keep-going) ends the run as before.
bool DecodeNextFile(FoundFiles& files, FileResult& result);

// True when the end only ends the file it came from: with --keep-going,
// every end but a normal one (a declined question) and a user break.
bool GoesOnAfter(const platform::RunEnded& end);

}  // namespace run
