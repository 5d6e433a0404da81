// The example program shipped in examples/: a small accounts-receivable
// report as the compiler would store it, every line record paired with the
// source line it stands for, so the file and its expected decoding cannot
// drift apart.
#pragma once

#include <string>
#include <vector>

#include "support/fxp_builder.h"

namespace demo {

struct SourceLine {
  fixture::Bytes record;
  std::string source;
};

struct CodeBlock {
  std::string name;                  // "MAIN" or the procedure's name, upper case
  std::vector<std::string> names;    // the block's name table, as compiled
  std::vector<SourceLine> lines;
};

std::vector<CodeBlock> DemoBlocks();
fixture::Fxp DemoFile();

}  // namespace demo
