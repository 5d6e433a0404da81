// Turns one compiled line record into one line of source text, writes it to
// the decoded output, counts it and records it when it holds a decoding
// problem.
#pragma once

#include "decode/decode_context.h"

namespace decode {

// The reader is positioned at the first byte of a line record; on return the
// line has been written and the reader stands after the record.
void DecodeLine(decode::DecodeContext& context);

}  // namespace decode
