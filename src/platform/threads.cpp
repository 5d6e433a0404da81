#include "platform/threads.h"

#include <cstdlib>
#include <thread>

namespace platform {
namespace {
constexpr unsigned kMostThreads = 16;
constexpr unsigned kDefaultMost = 8;
}  // namespace

unsigned DecodeThreads() {
  if (const char* chosen = std::getenv("TAVRIN_THREADS"); chosen != nullptr && *chosen != '\0') {
    char* end = nullptr;
    unsigned long value = std::strtoul(chosen, &end, 10);
    if (*end == '\0' && value >= 1 && value <= kMostThreads) return static_cast<unsigned>(value);
  }
  unsigned cores = std::thread::hardware_concurrency();
  if (cores == 0) return 1;
  return cores < kDefaultMost ? cores : kDefaultMost;
}

}  // namespace platform
