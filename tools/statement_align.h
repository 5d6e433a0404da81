// Pairing decoded statements with the source statements they came from.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "compiled_lines.h"
#include "statement_compare.h"
#include "statement_text.h"

namespace match {

struct Item {
  int decoded = -1;  // index into the decoded statements
  int source = -1;   // paired source statement, -1 when none
  Verdict verdict;
  // false for an ENDPROC or ENDDEFINE the decoder wrote where the source
  // closes the block without one: the compiler stores nothing either way.
  bool scored = true;
};

struct FileResult {
  std::vector<Item> items;  // one per decoded statement, in order
  int scored = 0;           // the items that count
  int exact = 0, folded = 0, compilerChanged = 0, mismatch = 0;
  bool lineTableGuided = false;
  // Line table only: compiled source statements no decoded one stands for.
  int missing = 0;
  std::vector<int> missingStatements;
};

// Longest common subsequence of a[0..n) and b[0..m) under `same`; the
// index pairs in order. The back-pointers take two bits per cell.
template <typename Same>
std::vector<std::pair<int, int>> CommonSubsequence(size_t n, size_t m, Same same);

// The source statements in order against the decoded ones, by longest
// common subsequence; what falls between two agreeing pairs is paired in
// order so that a mismatch shows what it stands for.
FileResult AlignInOrder(const SourceText& source, const DecodedText& decoded);

// Guided by the line table: each block's decoded statements are aligned in
// order with the source statements that block's records land on, so that a
// statement the compiler never saw cannot take a decoded one, and a source
// that gained or lost a line since it was compiled still pairs the rest.
FileResult AlignByLineTable(const SourceText& source, const DecodedText& decoded, const CompiledLines& compiled);

}  // namespace match

#include "statement_align_impl.h"
