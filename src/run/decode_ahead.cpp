#include "run/decode_ahead.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "output/deferred.h"
#include "output/output.h"
#include "platform/console.h"
#include "platform/run_end.h"
#include "platform/threads.h"
#include "run/decode_application.h"
#include "run/decode_file.h"
#include "run/outputs.h"
#include "settings/settings.h"

namespace run {

// The helpers and the files of one search. Its end (also by a run end on the
// main thread) gives every file still running up and waits for the helpers.
struct AheadPool {
  output::AheadShared shared;          // its lock, and the main thread's wake-up
  std::condition_variable helpersWake;  // a file to take, or the end
  std::vector<std::unique_ptr<output::AheadRun>> runs;  // in search order; dropped once done
  std::vector<FileOutcome> outcomes;    // each written by its helper before the file finishes
  std::size_t next = 0;                 // the next file a helper takes
  std::size_t admitted = 0;             // files below this may be taken
  bool stopping = false;
  std::vector<std::thread> helpers;

  AheadPool() = default;
  AheadPool(const AheadPool&) = delete;
  AheadPool& operator=(const AheadPool&) = delete;
  ~AheadPool();
};

namespace {

// Files ahead of the one whose turn it is, per helper: enough to keep every
// helper busy while the main thread writes, and never more than
// kMostFilesAhead, which bounds the memory. They are let in half a window
// at a time, so that waking the helpers costs the main thread little.
constexpr std::size_t kFilesPerHelper = 4;
constexpr std::size_t kMostFilesAhead = 32;
constexpr auto kBreakPoll = std::chrono::milliseconds(20);

void Finish(output::AheadRun& run, std::exception_ptr end) {
  output::AheadShared& shared = *run.shared;
  std::lock_guard<std::mutex> held(shared.lock);
  output::SealConsole(run);
  run.end = std::move(end);
  run.finished = true;
  shared.mainWake.notify_one();
}

// The bytes an ended file left in an output's buffer: the exit handler
// writes them, as it would have from the output itself.
void KeepLeftover(output::AheadRun& run, output::TextOutput& output) {
  if (output.kind != output::OutputKind::Deferred || output.pendingSize == 0) return;
  output::AheadStep step;
  step.kind = output::AheadStepKind::Keep;
  step.information = output.information;
  step.bytes.assign(output.buffer.get(), output.pendingSize);
  output::PushAheadStep(run, std::move(step), false);
}

void DecodeAhead(output::AheadRun& run, FileOutcome& outcome, output::TextOutput& decoded,
                 output::TextOutput& information) {
  for (output::TextOutput* output : {&decoded, &information}) {
    output::DropOutput(*output);
    output->ahead = &run;
  }
  information.information = true;
  platform::ConsoleRecordOnThisThread(&run.console);
  platform::DecodeAheadOnThisThread(&run.abandoned);
  std::exception_ptr end;
  try {
    // An application is decoded in its turn on the main thread: its members'
    // outputs are many files of their own.
    if (!run::IsApplicationName(run.foundName) && !settings::TheSettings().listMembers) {
      outcome = run::DecodeFileAhead(run.foundName, decoded, information, run);
    }
  } catch (const platform::RunAbandoned&) {
  } catch (...) {
    end = std::current_exception();
  }
  if (end) {
    try {
      KeepLeftover(run, decoded);
      KeepLeftover(run, information);
    } catch (...) {
      // Only without memory are the bytes lost; the run ends as it would.
    }
  }
  platform::ConsoleRecordOnThisThread(nullptr);
  platform::DecodeAheadOnThisThread(nullptr);
  for (output::TextOutput* output : {&decoded, &information}) {
    output::DropOutput(*output);
    output->ahead = nullptr;
  }
  Finish(run, std::move(end));
}

void Helper(AheadPool& pool) {
  platform::LeaveBreaksToTheMainThread();
  // Kept from file to file, so their buffers are made once per helper.
  output::TextOutput decoded;
  output::TextOutput information;
  for (;;) {
    output::AheadRun* run = nullptr;
    FileOutcome* outcome = nullptr;
    {
      std::unique_lock<std::mutex> held(pool.shared.lock);
      pool.helpersWake.wait(held, [&] { return pool.stopping || pool.next < pool.admitted; });
      if (pool.stopping) return;
      outcome = &pool.outcomes[pool.next];
      run = pool.runs[pool.next++].get();
    }
    DecodeAhead(*run, *outcome, decoded, information);
  }
}

// Lets helpers take the files up to limit.
void Admit(AheadPool& pool, const std::vector<std::string>& found, std::size_t limit) {
  if (limit > found.size()) limit = found.size();
  for (std::size_t i = pool.admitted; i < limit; ++i) {
    auto run = std::make_unique<output::AheadRun>();
    run->shared = &pool.shared;
    run->foundName = found[i];
    pool.runs[i] = std::move(run);
  }
  if (limit <= pool.admitted) return;
  pool.admitted = limit;
  pool.helpersWake.notify_all();
}

// Waits with the lock held until the file has finished or is full; a user
// break is seen meanwhile.
void AwaitSteps(AheadPool& pool, std::unique_lock<std::mutex>& held, const output::AheadRun& run) {
  while (!run.finished && run.queuedBytes <= output::kAheadBytes) {
    pool.shared.mainWake.wait_for(held, kBreakPoll);
    if (platform::BreakRequested()) {
      held.unlock();
      platform::CheckUserBreak();
      held.lock();
    }
  }
}

void Apply(output::AheadStep& step) {
  output::TextOutput& output = step.information ? InformationOutput() : output::DecodedOutput();
  switch (step.kind) {
    case output::AheadStepKind::Console:
      platform::ConsoleReplay(step.bytes);
      return;
    case output::AheadStepKind::Open:
      OpenDiskOutput(output, step.inputFullName, step.input, step.path, step.name, step.extension);
      return;
    case output::AheadStepKind::Write:
      output::WriteNow(output, step.bytes);
      return;
    case output::AheadStepKind::Close:
      output::CloseOutput(output);
      return;
    case output::AheadStepKind::Keep:
      output::KeepUnwritten(output, step.bytes);
      return;
  }
}

// Gives the file's run up and waits with the lock held until its helper has
// left it: its steps are dropped as they come.
void Abandon(AheadPool& pool, std::unique_lock<std::mutex>& held, output::AheadRun& run) {
  run.abandoned = true;
  run.roomWake.notify_one();
  for (;;) {
    run.steps.clear();
    run.queuedBytes = 0;
    if (run.finished) break;
    AwaitSteps(pool, held, run);
  }
}

// The turn of one file: its steps as they come, then its end.
FileOutcome TakeTurn(AheadPool& pool, std::size_t turn) {
  output::AheadRun& run = *pool.runs[turn];
  // A run end reports how far the input was read: the position the helper
  // had when it took the step. None is tracked once the turn is over.
  struct Untrack {
    ~Untrack() { platform::TrackInputPosition(nullptr); }
  } untrack;
  std::int64_t position = -1;
  bool first = true;
  {
    std::lock_guard<std::mutex> held(pool.shared.lock);
    run.hasTurn = true;
    run.roomWake.notify_one();
  }
  for (;;) {
    std::deque<output::AheadStep> taken;
    bool finished = false;
    std::exception_ptr end;
    {
      std::unique_lock<std::mutex> held(pool.shared.lock);
      AwaitSteps(pool, held, run);
      if (first && WrittenByThisRun(run.input)) {
        // An earlier file's output is this input: what the helper read is
        // not what this file holds now.
        Abandon(pool, held, run);
        held.unlock();
        return run::DecodeFile(run.foundName);
      }
      first = false;
      taken.swap(run.steps);
      run.queuedBytes = 0;
      finished = run.finished;
      end = run.end;
      if (!finished) run.roomWake.notify_one();
    }
    for (output::AheadStep& step : taken) {
      position = step.inputPosition;
      platform::TrackInputPosition(position >= 0 ? &position : nullptr);
      Apply(step);
    }
    if (finished) {
      if (end) std::rethrow_exception(end);
      std::lock_guard<std::mutex> held(pool.shared.lock);
      return pool.outcomes[turn];
    }
  }
}

}  // namespace

AheadPool::~AheadPool() {
  {
    std::lock_guard<std::mutex> held(shared.lock);
    stopping = true;
    for (std::unique_ptr<output::AheadRun>& run : runs) {
      if (run == nullptr) continue;
      run->abandoned = true;
      run->roomWake.notify_one();
    }
  }
  helpersWake.notify_all();
  for (std::thread& helper : helpers) helper.join();
}

bool GoesOnAfter(const platform::RunEnded& end) {
  return settings::TheSettings().keepGoing && end.code != 0 && end.code != 255;
}

FoundFiles::FoundFiles() = default;
FoundFiles::~FoundFiles() = default;

void StartFoundFiles(FoundFiles& files, const std::vector<std::string>& names) {
  files.pool.reset();
  files.names = names;
  files.next = 0;
  unsigned threads = platform::DecodeThreads();
  // A file decoded ahead opens a disk file of its own when its turn comes;
  // standard output is one stream, taken by one file after the other.
  // A decrypted file's plain form and a restored form are further disk
  // outputs, written on the main thread: those runs take the files one
  // after the other.
  if (settings::TheSettings().device != settings::OutputDevice::Disk || settings::TheSettings().toStandardOutput ||
      settings::TheSettings().decrypt || settings::TheSettings().restoreMethods || names.size() < 2 || threads < 2) {
    return;
  }
  // The helpers only read the settings.
  run::NormalizeOutputExtension(settings::TheSettings());
  auto pool = std::make_unique<AheadPool>();
  pool->runs.resize(names.size());
  pool->outcomes.resize(names.size());
  for (unsigned i = 0; i < threads; ++i) {
    try {
      pool->helpers.emplace_back(Helper, std::ref(*pool));
    } catch (const std::system_error&) {
      break;  // the host gives no more threads: the ones made do the work
    }
  }
  if (pool->helpers.empty()) return;
  files.window = std::min(kFilesPerHelper * pool->helpers.size(), kMostFilesAhead);
  {
    std::lock_guard<std::mutex> held(pool->shared.lock);
    Admit(*pool, files.names, files.window);
  }
  files.pool = std::move(pool);
}

bool DecodeNextFile(FoundFiles& files, FileResult& result) {
  if (files.next >= files.names.size()) return false;
  const std::size_t turn = files.next++;
  result = FileResult{};
  platform::CheckUserBreak();
  BeginFileOutputs();
  AheadPool* pool = files.pool.get();
  const bool application = run::IsApplicationName(files.names[turn]);
  try {
    if (application || settings::TheSettings().listMembers) {
      if (pool != nullptr && pool->runs[turn] != nullptr) {
        std::unique_lock<std::mutex> held(pool->shared.lock);
        Abandon(*pool, held, *pool->runs[turn]);
      }
      // --list lists applications and leaves every other file alone.
      if (application) {
        result.outcome = DecodeApplication(files.names[turn]);
      } else {
        result.outcome.verdict = "not an application, not listed";
      }
    } else {
      result.outcome = pool == nullptr ? run::DecodeFile(files.names[turn]) : TakeTurn(*pool, turn);
    }
  } catch (const platform::RunEnded& end) {
    if (!GoesOnAfter(end)) throw;
    if (pool != nullptr) {
      std::unique_lock<std::mutex> held(pool->shared.lock);
      Abandon(*pool, held, *pool->runs[turn]);
    }
    RemoveFileOutputs();
    result.failed = end;
  }
  if (pool != nullptr) {
    std::lock_guard<std::mutex> held(pool->shared.lock);
    pool->runs[turn].reset();
    if (pool->admitted - (turn + 1) <= files.window / 2) Admit(*pool, files.names, turn + 1 + files.window);
  }
  return true;
}

}  // namespace run
