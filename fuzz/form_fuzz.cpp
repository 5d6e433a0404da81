// Runs the whole decode of a form or class library over an arbitrary table
// and memo pair (fuzz/form_input.h). Every input must end as a decoded text
// (with markers where something did not read) or a one-line verdict; any
// run end, crash, sanitizer report, hang or runaway memory is a fault.
#include <cstdint>
#include <string>

#include "form_input.h"
#include "fuzz_input.h"
#include "platform/run_end.h"
#include "run/decode_form.h"

namespace {

std::string screen;
std::string decoded;
std::string information;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzinput::Begin(screen);
  decoded.clear();
  information.clear();
  fuzzform::Pair pair = fuzzform::Split(data, size);
  try {
    run::DecodeFormToStrings(size % 2 == 0 ? "FUZZ.SCX" : "FUZZ.VCX", pair.table, pair.memo, &decoded, &information);
  } catch (const platform::RunEnded& end) {
    fuzzinput::Undesigned("a form decode", end);
  }
  fuzzinput::End();
  return 0;
}
