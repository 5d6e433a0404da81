// Indentation of the decoded text (the --indent option): the bodies of IF,
// DO WHILE, DO CASE and its CASE and OTHERWISE arms, SCAN and FOR go one
// tab further in, as FoxPro programmers wrote them; in Visual FoxPro
// programs also those of WITH and of TRY with its CATCH and FINALLY. The text between TEXT
// and ENDTEXT is left as it is. Each procedure starts again at the left
// margin, so that a block a damaged file never closes cannot push the
// lines after it to the right.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace decode {

struct IndentState {
  static constexpr std::size_t kMaxDepth = 64;  // deeper blocks are written at this depth
  std::array<std::uint8_t, kMaxDepth> blocks{};
  std::uint8_t depth = 0;
  std::uint16_t beyond = 0;  // blocks opened past kMaxDepth
  bool inText = false;
  bool laterBlocks = false;  // WITH and TRY open blocks (Visual FoxPro)
};

// The state at the start of a block (the main program or a procedure).
void StartIndentBlock(IndentState& state, bool laterBlocks = false);

// How many tabs go before the decoded line of `command`, updating the state
// for the lines after it.
int IndentLevel(IndentState& state, std::uint8_t command, std::string_view line);

}  // namespace decode
