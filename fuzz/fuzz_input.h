// What every fuzz target does around one input: the run starts from the
// default settings, the information file on (its writer is fuzzed too) and
// no overwrite prompt, the break flag clear and the console captured in
// memory; a run end the target does not expect is a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/run_end.h"
#include "settings/settings.h"

namespace fuzzinput {

inline void Begin(std::string& screen) {
  settings::Settings& settings = settings::TheSettings();
  settings = settings::Settings{};
  settings.informationFile = true;
  settings.confirmOverwrite = false;
  platform::ClearBreak();
  platform::ConsoleCapture(&screen);
  screen.clear();
}

inline void End() { platform::ConsoleCapture(nullptr); }

// WHAT names the work that ended, as the finding's first line says it.
[[noreturn]] inline void Undesigned(const char* what, const platform::RunEnded& end) {
  std::fprintf(stderr, "undesigned end of %s: code %u, run-time error %d\n", what, static_cast<unsigned>(end.code),
               end.runTimeError ? 1 : 0);
  std::abort();
}

}  // namespace fuzzinput
