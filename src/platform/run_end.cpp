#include "platform/run_end.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <pthread.h>

namespace platform {
namespace {

thread_local const std::int64_t* trackedPosition = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnBreakSignal(int) {
  int saved = errno;
  breakPending.store(true);
  errno = saved;
}

}  // namespace

// Set by the signal handler, read by every thread: a lock-free atomic is
// safe in both places.
std::atomic<bool> breakPending{false};
constinit thread_local const std::atomic<bool>* abandonedRun = nullptr;

void Halt(std::uint16_t code) { Halt(code, {}); }

void Halt(std::uint16_t code, std::string_view subject) {
  RunEnded end;
  end.code = code;
  end.subject = subject;
  throw end;
}

void RunError(std::uint16_t code) { RunError(code, {}); }

void RunError(std::uint16_t code, std::string_view subject) {
  RunEnded end;
  end.code = code;
  end.runTimeError = true;
  end.subject = subject;
  if (trackedPosition != nullptr) {
    auto position = static_cast<std::uint32_t>(*trackedPosition);
    end.segment = static_cast<std::uint16_t>(position >> 16);
    end.offset = static_cast<std::uint16_t>(position & 0xFFFF);
  }
  throw end;
}

void HostFailure(std::uint16_t code) {
  RunEnded end;
  end.code = code;
  end.runTimeError = true;
  end.explained = true;
  throw end;
}

void EndAtClosedPipe() {
  RunEnded end;
  end.readerGone = true;
  throw end;
}

void EndProcessAsByClosedPipe() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_UNBLOCK, &pipeSignal, nullptr);
  std::raise(SIGPIPE);
}

void TrackInputPosition(const std::int64_t* position) { trackedPosition = position; }

std::int64_t TrackedInputPosition() { return trackedPosition != nullptr ? *trackedPosition : -1; }

void DecodeAheadOnThisThread(const std::atomic<bool>* abandonFlag) { abandonedRun = abandonFlag; }

void InstallBreakHandlers() {
  struct sigaction action {};
  action.sa_handler = OnBreakSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked key read returns so the break is seen
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

void LeaveBreaksToTheMainThread() {
  sigset_t breaks;
  sigemptyset(&breaks);
  sigaddset(&breaks, SIGINT);
  sigaddset(&breaks, SIGTERM);
  sigaddset(&breaks, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &breaks, nullptr);
}

bool BreakRequested() { return breakPending.load(); }
void RequestBreak() { breakPending.store(true); }
void ClearBreak() { breakPending.store(false); }

void EndForBreak() {
  if (abandonedRun != nullptr && abandonedRun->load(std::memory_order_relaxed)) throw RunAbandoned{};
  if (abandonedRun == nullptr) breakPending.store(false);
  Halt(255);
}

}  // namespace platform
