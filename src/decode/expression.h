// Compiled expressions are postfix token streams between 0xFC and 0xFD; this
// rebuilds their infix source text without a tree.
#pragma once

#include "fxp/decode_context.h"

namespace decode {

// Called after the statement decoder read 0xFC: reads up to and including
// 0xFD, appends one space and the expression to lineText, and returns with
// currentToken = 0xFD. May first write the "too long" warning line.
void DecodeExpression(fxp::DecodeContext& context);

}  // namespace decode
