// The ".MAP" information file: the file's facts and the sorted names of
// every decoded block.
#pragma once

#include "fxp/decode_context.h"

namespace report {

// After the main program's lines: the header section and the main
// program's names. Nothing unless the information file is wanted.
void WriteInformationHeader(fxp::DecodeContext& context);
// After each decoded procedure: its names.
void WriteProcedureNames(fxp::DecodeContext& context);

}  // namespace report
