#include "platform/threads.h"

#include <cstdlib>
#include <sched.h>
#include <thread>

namespace platform {
namespace {
constexpr unsigned kMostThreads = 16;
constexpr unsigned kDefaultMost = 8;

// The processors this process may run on: a run held to two cores (taskset,
// a container's CPU set) gets two helpers, not one per core of the machine
// all taking turns on the two.
unsigned UsableProcessors() {
  cpu_set_t usable;
  CPU_ZERO(&usable);
  if (::sched_getaffinity(0, sizeof usable, &usable) == 0) {
    int count = CPU_COUNT(&usable);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::thread::hardware_concurrency();
}
}  // namespace

unsigned DecodeThreads() {
  if (const char* chosen = std::getenv("TAVRIN_THREADS"); chosen != nullptr && *chosen != '\0') {
    char* end = nullptr;
    unsigned long value = std::strtoul(chosen, &end, 10);
    if (*end == '\0' && value >= 1 && value <= kMostThreads) return static_cast<unsigned>(value);
  }
  unsigned cores = UsableProcessors();
  if (cores == 0) return 1;
  return cores < kDefaultMost ? cores : kDefaultMost;
}

}  // namespace platform
