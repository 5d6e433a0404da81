// Decoding the files of one search side by side. Helper threads decode the
// files ahead of their turn, each into a list of steps: the console's record,
// opening an output, a piece to write, closing it. The main thread takes the
// files in the search's order and does their steps, so every file written,
// every console line, every question and every run end comes exactly as from
// decoding one file after the other. A file whose input an earlier file's
// output has replaced is decoded again when its turn comes.
#pragma once

#include <string>
#include <vector>

namespace run {

// Decodes the found files (names in the settings' input path) in order: on
// disk, with more than one file and more than one thread to use, side by side.
void DecodeFoundFiles(const std::vector<std::string>& found);

}  // namespace run
