#include "report/info_file.h"

// Placeholder until the information file lands.
namespace report {

void WriteInformationHeader(fxp::DecodeContext&) {}
void WriteProcedureNames(fxp::DecodeContext&) {}

}  // namespace report
