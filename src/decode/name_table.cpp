#include "decode/name_table.h"

// Placeholder until the name table lands: every block reads as having no
// names.
namespace decode {

void LoadNameTable(fxp::DecodeContext& context) { context.names.lastIndex = -1; }

}  // namespace decode
