// The constant word tables of the compiled codes and their lookups. Every
// lookup answers with the words of the column that the file's format names
// (context.rules.words), and clause codes are read the format's way
// (context.rules.clauses): FE 2B and FE F2 programs share most codes but not
// all. A code without a word
// gives its marker and marks the line as holding a decoding error; nothing
// here reads the input.
#pragma once

#include <cstdint>

#include "decode/decode_context.h"
#include "text/text.h"

namespace decode {

text::NameText CommandWord(decode::DecodeContext& context, std::uint8_t code);
// Also assigns colourContext and may set noDelimiters, lineNote and lineError
// by the line's command and SET keyword. In FE F2 files most clause words
// depend on the command, and for DEFINE, MODIFY, ON and SHOW lines on the
// object their first clause names (in @ lines: their item clause): that
// clause is recognised by the line text holding the command word alone, and
// recorded in clauseObject.
text::NameText ClauseWord(decode::DecodeContext& context, std::uint8_t code);
text::NameText SetWord(decode::DecodeContext& context, std::uint8_t code);
text::NameText FunctionWord(decode::DecodeContext& context, std::uint8_t code);
text::NameText SystemVariableWord(decode::DecodeContext& context, std::uint8_t code);

// The words of operator codes inside expressions. In FE 2B files they are
// clause words (with ClauseWord's side effects); FE F2 files keep the
// operator codes while their statement-level clause codes were renumbered.
text::NameText OperatorWord(decode::DecodeContext& context, std::uint8_t code);
// FE F2 only: the second page of function codes (after 0xEA) and the names of
// the built-in menus (after 0xEC, without the leading underscore).
text::NameText SecondPageFunctionWord(decode::DecodeContext& context, std::uint8_t code);
text::NameText MenuNameWord(decode::DecodeContext& context, std::uint8_t code);

}  // namespace decode
