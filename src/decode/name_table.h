// The names of the code block being decoded, loaded from the name-table
// section after the block, and the three kinds of name reference.
#pragma once

#include "decode/text.h"
#include "fxp/decode_context.h"

namespace decode {

// Loads the names of the block whose section starts at context.blockEnd.
void LoadNameTable(fxp::DecodeContext& context);
// A name of at most 10 characters, or "UNK_VARIABLE" (longer than a name).
ShortText ReadNameRef(fxp::DecodeContext& context);
// The same, read in place: valid until the next table is loaded.
std::string_view ReadNameRefView(fxp::DecodeContext& context);
ShortText ReadAreaRef(fxp::DecodeContext& context);
ShortText ReadAliasRef(fxp::DecodeContext& context);

}  // namespace decode
