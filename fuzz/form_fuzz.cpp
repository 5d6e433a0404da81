// Runs the whole decode of a form or class library over an arbitrary table
// and memo pair (fuzz/form_input.h). Every input must end as a decoded text
// (with markers where something did not read) or a one-line verdict; any
// run end, crash, sanitizer report, hang or runaway memory is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "form_input.h"
#include "platform/console.h"
#include "platform/run_end.h"
#include "run/decode_form.h"
#include "settings/settings.h"

namespace {

std::string screen;
std::string decoded;
std::string information;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  settings::Settings& settings = settings::TheSettings();
  settings = settings::Settings{};
  settings.informationFile = true;
  settings.confirmOverwrite = false;
  platform::ClearBreak();
  platform::ConsoleCapture(&screen);
  screen.clear();
  decoded.clear();
  information.clear();
  fuzzform::Pair pair = fuzzform::Split(data, size);
  try {
    run::DecodeFormToStrings(size % 2 == 0 ? "FUZZ.SCX" : "FUZZ.VCX", pair.table, pair.memo, &decoded, &information);
  } catch (const platform::RunEnded& end) {
    std::fprintf(stderr, "undesigned end of a form decode: code %u, run-time error %d\n",
                 static_cast<unsigned>(end.code), end.runTimeError ? 1 : 0);
    std::abort();
  }
  platform::ConsoleCapture(nullptr);
  return 0;
}
