// The names of the code block being decoded, loaded from the name-table
// section after the block, and the three kinds of name reference.
#pragma once

#include "decode/decode_context.h"
#include "text/text.h"

namespace decode {

// Loads the names of the block whose section starts at context.blockEnd.
void LoadNameTable(decode::DecodeContext& context);
// A name of at most 10 characters, or "UNK_VARIABLE" (longer than a name).
text::ShortText ReadNameRef(decode::DecodeContext& context);
// The same, read in place: valid until the next table is loaded.
std::string_view ReadNameRefView(decode::DecodeContext& context);
text::ShortText ReadAreaRef(decode::DecodeContext& context);
text::ShortText ReadAliasRef(decode::DecodeContext& context);

}  // namespace decode
