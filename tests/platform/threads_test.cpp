// How many files a run decodes side by side: the user's choice when it is a
// number in range, else the processors the run may use, at most 8.
#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>

#include "platform/threads.h"

namespace {

TEST(DecodeThreads, ChosenNumberInRangeElseTheProcessors) {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  ASSERT_EQ(::sched_getaffinity(0, sizeof usable, &usable), 0);
  auto cores = static_cast<unsigned>(CPU_COUNT(&usable));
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

// A run held to fewer cores than the machine has (taskset, a container's
// CPU set) counts those, not every core of the machine.
TEST(DecodeThreads, HeldToOneCoreCountsOne) {
  cpu_set_t before;
  CPU_ZERO(&before);
  ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  ::unsetenv("TAVRIN_THREADS");
  unsigned held = platform::DecodeThreads();
  ::setenv("TAVRIN_THREADS", "3", 1);
  unsigned chosen = platform::DecodeThreads();
  ::unsetenv("TAVRIN_THREADS");
  ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(held, 1u);
  EXPECT_EQ(chosen, 3u);
}

}  // namespace
