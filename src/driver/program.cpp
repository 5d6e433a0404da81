#include "driver/program.h"

#include "platform/console.h"
#include "platform/run_end.h"

namespace driver {

// Skeleton: the start-up and the exit report are still to be built.
int Main(int, char**) {
  platform::ConsoleInit();
  int exitCode = 0;
  try {
    platform::ConsoleWriteLine("Tavrin (1.11) MS-DOS/PC-DOS ***");
    platform::Halt(0);
  } catch (const platform::RunEnded& end) {
    exitCode = end.code == 0 ? 0 : 4;
  }
  platform::ConsoleFlush();
  return exitCode;
}

}  // namespace driver
