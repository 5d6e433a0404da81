// How many files a run decodes side by side: the user's choice when it is a
// number in range, else the host's processors, at most 8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/threads.h"

namespace {

TEST(DecodeThreads, ChosenNumberInRangeElseTheProcessors) {
  unsigned cores = std::thread::hardware_concurrency();
  unsigned byHost = cores == 0 ? 1 : (cores < 8 ? cores : 8);
  struct Case {
    const char* chosen;  // nullptr: not set
    unsigned expected;
  };
  const Case cases[] = {
      {"1", 1}, {"4", 4}, {"16", 16}, {nullptr, byHost}, {"", byHost},
      {"0", byHost}, {"17", byHost}, {"4x", byHost}, {"-2", byHost}, {"many", byHost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen != nullptr ? c.chosen : "(unset)");
    if (c.chosen != nullptr) {
      ::setenv("TAVRIN_THREADS", c.chosen, 1);
    } else {
      ::unsetenv("TAVRIN_THREADS");
    }
    EXPECT_EQ(platform::DecodeThreads(), c.expected);
  }
  ::unsetenv("TAVRIN_THREADS");
}

}  // namespace
