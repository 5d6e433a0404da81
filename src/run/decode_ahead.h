// Decoding the files of one search side by side. Helper threads decode the
// files ahead of their turn, each into a list of steps: the console's record,
// opening an output, a piece to write, closing it. The main thread takes the
// files in the search's order and does their steps, so every file written,
// every console line, every question and every run end comes exactly as from
// decoding one file after the other. A file whose input an earlier file's
// output has replaced is decoded again when its turn comes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/run_end.h"
#include "run/decode_file.h"

namespace run {

// Decodes the found files from `first` on (names in the settings' input
// path) in order: on disk, with more than one file and more than one thread
// to use, side by side. Returns the outcomes of the files decoded, in
// order. A file whose end only ends that file (GoesOnAfter) stops the call:
// its partial outputs are taken away, its end is left in `stopped`, and it
// is the file right after those whose outcomes are returned.
std::vector<FileOutcome> DecodeFoundFiles(const std::vector<std::string>& found, std::size_t first,
                                          std::optional<platform::RunEnded>& stopped);

// True when the end only ends the file it came from: with --keep-going,
// every end but a normal one (a declined question) and a user break.
bool GoesOnAfter(const platform::RunEnded& end);

}  // namespace run
