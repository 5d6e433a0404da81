#include "output/deferred.h"

#include <utility>

#include "platform/run_end.h"

namespace output {

void SealConsole(AheadRun& run) {
  if (run.console.empty()) return;
  AheadStep step;
  step.bytes = std::move(run.console);
  run.console.clear();
  run.queuedBytes += step.bytes.size();
  run.steps.push_back(std::move(step));
}

void PushAheadStep(AheadRun& run, AheadStep step, bool mayWait) {
  step.inputPosition = platform::TrackedInputPosition();
  AheadShared& shared = *run.shared;
  std::unique_lock<std::mutex> held(shared.lock);
  SealConsole(run);
  run.queuedBytes += step.bytes.size();
  run.steps.push_back(std::move(step));
  // The main thread only comes for a file that has finished or is full: a
  // wake-up for every step would cost it more than the steps themselves.
  if (run.queuedBytes <= kAheadBytes) return;
  shared.mainWake.notify_one();
  if (!mayWait) return;
  auto room = [&] { return run.queuedBytes <= (run.hasTurn ? kTurnBytes : kAheadBytes) || run.abandoned.load(); };
  run.roomWake.wait(held, room);
  if (run.abandoned.load()) throw platform::RunAbandoned{};
}

void NoteAheadInput(AheadRun& run, const platform::FileIdentity& input) {
  std::lock_guard<std::mutex> held(run.shared->lock);
  run.input = input;
}

void PushAheadOpen(AheadRun& run, bool information, std::string_view inputFullName,
                   const platform::FileIdentity& input, std::string_view path, std::string_view name,
                   std::string_view extension) {
  AheadStep step;
  step.kind = AheadStepKind::Open;
  step.information = information;
  step.inputFullName = inputFullName;
  step.input = input;
  step.path = path;
  step.name = name;
  step.extension = extension;
  PushAheadStep(run, std::move(step), true);
}

void PushAheadWrite(AheadRun& run, bool information, std::string_view piece) {
  AheadStep step;
  step.kind = AheadStepKind::Write;
  step.information = information;
  step.bytes = piece;
  PushAheadStep(run, std::move(step), true);
}

void PushAheadClose(AheadRun& run, bool information) {
  AheadStep step;
  step.kind = AheadStepKind::Close;
  step.information = information;
  PushAheadStep(run, std::move(step), true);
}

}  // namespace output
