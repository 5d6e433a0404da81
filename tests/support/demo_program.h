// The example compiled program shipped as examples/DEMO.FXP: a small
// accounts-receivable report (a main block and three procedures with SET
// commands, @ SAY/GET with a COLOR clause, DO WHILE, IF, DO CASE, SCAN, a
// user function, dates, decimals and nested function calls) as the compiler
// would store it. Every line record is paired with the source line it stands
// for, so the file and its expected decoding cannot drift apart. The test
// that checks the shipped file rewrites it when TAVRIN_WRITE_EXAMPLES=1 is
// set.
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
// The whole decoded output of DEMO.FXP written to disk as DEMO.TVP.
std::vector<std::string> DemoDecodedLines();

}  // namespace demo

namespace fixture {

Fxp DemoProgramDescription();
Bytes DemoProgram();

}  // namespace fixture
