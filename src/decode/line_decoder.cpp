#include "decode/line_decoder.h"

#include "driver/output.h"
#include "fxp/reader.h"

namespace decode {

// Placeholder until the statement decoder lands: steps over the record by its
// length and writes an empty statement line, so the frame and the counting
// around it are already right.
void DecodeLine(fxp::DecodeContext& context) {
  fxp::FxpReader& reader = *context.reader;
  std::int64_t start = fxp::Position(reader);
  std::int32_t length = fxp::ReadWord(reader);
  fxp::Seek(reader, start + (length < 4 ? 4 : length));
  driver::WriteLine(*context.output, "");
  ++context.lineCount;
}

}  // namespace decode
