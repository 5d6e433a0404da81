// The program's main routine: start-up, the settings from the command line or
// the menu, the loop over the matching input files, and the one exit path.
#pragma once

namespace driver {

// Runs the program and returns the process exit code. Every end of the run
// arrives here as one platform::RunEnded and goes through the exit report.
int Main(int argc, char** argv);

}  // namespace driver
