// FE F2 records store a command's own operand (the one without a clause
// word: USE's file, WAIT's prompt, SUM's expressions, a window name) after
// the clauses, where the language does not accept it. The line decoder notes
// where each statement-level token's text begins; once the line is built,
// the operand is moved back in front of the clauses.
#pragma once

#include <array>
#include <cstdint>

#include "decode/decode_context.h"

namespace decode {

// One statement-level token of the line being built: its code and where its
// text begins. A token read while an array subscript is open belongs to the
// name before it.
// Only the first `count` pieces are ever read, so the list is not cleared
// for every line.
struct LinePiece {
  std::uint8_t token;
  bool inSubscript;
  std::uint16_t textStart;
};

struct LinePieces {
  static constexpr std::size_t capacity = 160;
  std::array<LinePiece, capacity> pieces;
  std::size_t count = 0;
  bool overflowed = false;  // a line with more tokens is left as it is
};

// Whether the line's command is one whose operand may need moving; only then
// are its pieces noted.
bool MayReorder(const DecodeContext& context);

// Called before each statement-level token is decoded.
void NotePiece(LinePieces& pieces, const DecodeContext& context, std::uint8_t token);

// Moves the command's own operand in front of the clauses where the record
// stored it behind them; any other line is left untouched.
void PutOperandFirst(DecodeContext& context, const LinePieces& pieces);

}  // namespace decode
