// Runs the whole per-file decode over arbitrary bytes. Every input must end
// in one of the designed ways: a decoded text (with markers where codes are
// unknown) or the "Disk Read Error" end of a read past the last byte. Any
// other end, a crash, a sanitizer report, a hang or runaway memory is a fault.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "platform/run_end.h"
#include "run/decode_file.h"
#include "settings/settings.h"

namespace {

std::string screen;
std::string decoded;
std::string information;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzinput::Begin(screen);
  settings::TheSettings().fileSpec = "FUZZ.FXP";
  decoded.clear();
  information.clear();
  try {
    run::DecodeMemory("FUZZ.FXP", data, size, &decoded, &information);
  } catch (const platform::RunEnded& end) {
    if (!(end.runTimeError && end.code == 100)) fuzzinput::Undesigned("a decode", end);
  }
  fuzzinput::End();
  return 0;
}
