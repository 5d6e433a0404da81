// How many files a run may decode side by side on the host.
#pragma once

namespace platform {

// TAVRIN_THREADS when it holds a number from 1 to 16 (1: one file after the
// other); else the host's processors, at most 8.
unsigned DecodeThreads();

}  // namespace platform
