#include "platform/run_end.h"

#include <csignal>

namespace platform {
namespace {

const std::int64_t* trackedPosition = nullptr;
volatile std::sig_atomic_t breakPending = 0;

extern "C" void OnBreakSignal(int) { breakPending = 1; }

}  // namespace

void Halt(std::uint16_t code) {
  RunEnded end;
  end.code = code;
  throw end;
}

void RunError(std::uint16_t code) {
  RunEnded end;
  end.code = code;
  end.runTimeError = true;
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

void TrackInputPosition(const std::int64_t* position) { trackedPosition = position; }

void InstallBreakHandlers() {
  struct sigaction action {};
  action.sa_handler = OnBreakSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked key read returns so the break is seen
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool BreakRequested() { return breakPending != 0; }
void RequestBreak() { breakPending = 1; }
void ClearBreak() { breakPending = 0; }

void CheckUserBreak() {
  if (breakPending != 0) {
    breakPending = 0;
    Halt(255);
  }
}

}  // namespace platform
