// Runs the whole per-file decode over arbitrary bytes. Every input must end
// in one of the designed ways: a decoded text (with markers where codes are
// unknown) or the "Disk Read Error" end of a read past the last byte. Any
// other end, a crash, a sanitizer report, a hang or runaway memory is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/run_end.h"
#include "run/decode_file.h"
#include "settings/settings.h"

namespace {

std::string screen;
std::string decoded;
std::string information;

void ResetSettings() {
  settings::Settings& settings = settings::TheSettings();
  settings = settings::Settings{};
  settings.fileSpec = "FUZZ.FXP";
  settings.informationFile = true;  // exercise the information-file writer too
  settings.confirmOverwrite = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetSettings();
  platform::ClearBreak();
  platform::ConsoleCapture(&screen);
  screen.clear();
  decoded.clear();
  information.clear();
  try {
    run::DecodeMemory("FUZZ.FXP", data, size, &decoded, &information);
  } catch (const platform::RunEnded& end) {
    if (!(end.runTimeError && end.code == 100)) {
      std::fprintf(stderr, "undesigned end of a decode: code %u, run-time error %d\n",
                   static_cast<unsigned>(end.code), end.runTimeError ? 1 : 0);
      std::abort();
    }
  }
  platform::ConsoleCapture(nullptr);
  return 0;
}
