// Compiled expressions are postfix token streams between 0xFC and 0xFD; this
// rebuilds their infix source text without a tree.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "decode/decode_context.h"
#include "text/text.h"

namespace decode {

// Called after the statement decoder read 0xFC: reads up to and including
// 0xFD, appends one space and the expression to lineText, and returns with
// currentToken = 0xFD. May first write the "too long" warning line.
void DecodeExpression(decode::DecodeContext& context);

// Entry 0 of the operand stack is a floor; operands use entries 1 to 1280.
inline constexpr std::uint16_t kMaxOperandTop = 1280;
// Argument lists and short-circuit operands open at once. Real expressions
// stay far below this; a deeper record is decoded flat and marked.
inline constexpr int kMaxNesting = 256;

// FE F2 by-reference arguments pending in the open argument lists: where
// each begins. A call rarely passes more than a few.
inline constexpr std::size_t kMaxByReference = 64;

// The state of one DecodeExpression call, shared by the nested operations.
struct ExpressionState {
  text::LongText expressionText;
  std::array<std::uint16_t, kMaxOperandTop + 1> operandStarts{};
  std::uint16_t operandTop = 0;
  int nesting = 0;
  std::array<std::uint16_t, kMaxByReference> byReference{};
  std::size_t byReferenceCount = 0;
};

// Decodes the element whose code is in currentToken, then reads the next code.
void DecodeElement(decode::DecodeContext& context, ExpressionState& state);
// A new operand on the stack; with the stack full it joins the top operand.
void PushOperand(decode::DecodeContext& context, ExpressionState& state, std::string_view text);
// Codes 0x01-0x08, 0x0C-0x14 and 0x67.
void ApplyOperator(decode::DecodeContext& context, ExpressionState& state, std::uint8_t code);
// After 0xF0 / 0xF1: the right operand of .AND. / .OR.; returns on its 0x09 / 0x0B.
void DecodeShortCircuit(decode::DecodeContext& context, ExpressionState& state);
// After 0x46: the list's elements and its closing code, left in currentToken.
void DecodeArgumentList(decode::DecodeContext& context, ExpressionState& state);

}  // namespace decode
