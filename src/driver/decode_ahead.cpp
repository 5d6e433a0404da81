#include "driver/decode_ahead.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "driver/output.h"
#include "driver/outputs.h"
#include "driver/settings.h"
#include "fxp/decode_file.h"
#include "platform/console.h"
#include "platform/run_end.h"
#include "platform/threads.h"

namespace driver {

// The helpers and the files of one search. Its end (also by a run end on the
// main thread) gives every file still running up and waits for the helpers.
struct AheadPool {
  std::mutex lock;
  std::condition_variable helpersWake;  // a file to take, or the end
  std::condition_variable mainWake;     // a file finished or full
  std::vector<std::unique_ptr<AheadRun>> runs;  // in search order; dropped once done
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

// What a file decoded ahead may hold before it waits for its turn; a piece
// of a disk output is up to 69,632 bytes. The file whose turn it is goes on
// while the main thread writes what it holds: its helper only waits past
// kTurnBytes, should the writes fall behind.
constexpr std::size_t kAheadBytes = 128 * 1024;
constexpr std::size_t kTurnBytes = 1024 * 1024;
// Files ahead of the one whose turn it is, per helper: enough to keep every
// helper busy while the main thread writes, and never more than
// kMostFilesAhead, which bounds the memory. They are let in half a window
// at a time, so that waking the helpers costs the main thread little.
constexpr std::size_t kFilesPerHelper = 4;
constexpr std::size_t kMostFilesAhead = 32;
constexpr auto kBreakPoll = std::chrono::milliseconds(20);

// The console record so far becomes a step of its own, before the next one.
void SealConsole(AheadRun& run) {
  if (run.console.empty()) return;
  AheadStep step;
  step.bytes = std::move(run.console);
  run.console.clear();
  run.queuedBytes += step.bytes.size();
  run.steps.push_back(std::move(step));
}

void Push(AheadRun& run, AheadStep step, bool mayWait) {
  step.inputPosition = platform::TrackedInputPosition();
  AheadPool& pool = *run.pool;
  std::unique_lock<std::mutex> held(pool.lock);
  SealConsole(run);
  run.queuedBytes += step.bytes.size();
  run.steps.push_back(std::move(step));
  // The main thread only comes for a file that has finished or is full: a
  // wake-up for every step would cost it more than the steps themselves.
  if (run.queuedBytes <= kAheadBytes) return;
  pool.mainWake.notify_one();
  if (!mayWait) return;
  auto room = [&] { return run.queuedBytes <= (run.hasTurn ? kTurnBytes : kAheadBytes) || run.abandoned.load(); };
  run.roomWake.wait(held, room);
  if (run.abandoned.load()) throw platform::RunAbandoned{};
}

void Finish(AheadRun& run, std::exception_ptr end) {
  AheadPool& pool = *run.pool;
  std::lock_guard<std::mutex> held(pool.lock);
  SealConsole(run);
  run.end = std::move(end);
  run.finished = true;
  pool.mainWake.notify_one();
}

// The bytes an ended file left in an output's buffer: the exit handler
// writes them, as it would have from the output itself.
void KeepLeftover(AheadRun& run, TextOutput& output) {
  if (output.kind != OutputKind::Deferred || output.pendingSize == 0) return;
  AheadStep step;
  step.kind = AheadStepKind::Keep;
  step.information = output.information;
  step.bytes.assign(output.buffer.get(), output.pendingSize);
  Push(run, std::move(step), false);
}

void DecodeAhead(AheadRun& run, TextOutput& decoded, TextOutput& information) {
  for (TextOutput* output : {&decoded, &information}) {
    DropOutput(*output);
    output->ahead = &run;
  }
  information.information = true;
  platform::ConsoleRecordOnThisThread(&run.console);
  platform::DecodeAheadOnThisThread(&run.abandoned);
  std::exception_ptr end;
  try {
    fxp::DecodeFileAhead(run.foundName, decoded, information, run);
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
  for (TextOutput* output : {&decoded, &information}) {
    DropOutput(*output);
    output->ahead = nullptr;
  }
  Finish(run, std::move(end));
}

void Helper(AheadPool& pool) {
  platform::LeaveBreaksToTheMainThread();
  // Kept from file to file, so their buffers are made once per helper.
  TextOutput decoded;
  TextOutput information;
  for (;;) {
    AheadRun* run = nullptr;
    {
      std::unique_lock<std::mutex> held(pool.lock);
      pool.helpersWake.wait(held, [&] { return pool.stopping || pool.next < pool.admitted; });
      if (pool.stopping) return;
      run = pool.runs[pool.next++].get();
    }
    DecodeAhead(*run, decoded, information);
  }
}

// Lets helpers take the files up to limit.
void Admit(AheadPool& pool, const std::vector<std::string>& found, std::size_t limit) {
  if (limit > found.size()) limit = found.size();
  for (std::size_t i = pool.admitted; i < limit; ++i) {
    auto run = std::make_unique<AheadRun>();
    run->pool = &pool;
    run->foundName = found[i];
    pool.runs[i] = std::move(run);
  }
  if (limit <= pool.admitted) return;
  pool.admitted = limit;
  pool.helpersWake.notify_all();
}

// Waits with the lock held until the file has finished or is full; a user
// break is seen meanwhile.
void AwaitSteps(AheadPool& pool, std::unique_lock<std::mutex>& held, const AheadRun& run) {
  while (!run.finished && run.queuedBytes <= kAheadBytes) {
    pool.mainWake.wait_for(held, kBreakPoll);
    if (platform::BreakRequested()) {
      held.unlock();
      platform::CheckUserBreak();
      held.lock();
    }
  }
}

bool WrittenBefore(const std::vector<platform::FileIdentity>& written, const platform::FileIdentity& input) {
  if (!input.known) return false;
  for (const platform::FileIdentity& output : written) {
    if (output.known && output.device == input.device && output.inode == input.inode) return true;
  }
  return false;
}

void Apply(AheadStep& step, std::vector<platform::FileIdentity>& written) {
  TextOutput& output = step.information ? InformationOutput() : DecodedOutput();
  switch (step.kind) {
    case AheadStepKind::Console:
      platform::ConsoleReplay(step.bytes);
      return;
    case AheadStepKind::Open:
      OpenDiskOutput(output, step.inputFullName, step.input, step.path, step.name, step.extension);
      written.push_back(platform::IdentityOf(output.file));
      return;
    case AheadStepKind::Write:
      WriteNow(output, step.bytes);
      return;
    case AheadStepKind::Close:
      CloseOutput(output);
      return;
    case AheadStepKind::Keep:
      KeepUnwritten(output, step.bytes);
      return;
  }
}

// The turn of one file: its steps as they come, then its end.
void TakeTurn(AheadPool& pool, AheadRun& run, std::vector<platform::FileIdentity>& written) {
  // A run end reports how far the input was read: the position the helper
  // had when it took the step. None is tracked once the turn is over.
  struct Untrack {
    ~Untrack() { platform::TrackInputPosition(nullptr); }
  } untrack;
  std::int64_t position = -1;
  bool first = true;
  {
    std::lock_guard<std::mutex> held(pool.lock);
    run.hasTurn = true;
    run.roomWake.notify_one();
  }
  for (;;) {
    std::deque<AheadStep> taken;
    bool finished = false;
    std::exception_ptr end;
    {
      std::unique_lock<std::mutex> held(pool.lock);
      AwaitSteps(pool, held, run);
      if (first && WrittenBefore(written, run.input)) {
        // An earlier file's output is this input: what the helper read is
        // not what this file holds now.
        run.abandoned = true;
        run.roomWake.notify_one();
        for (;;) {
          run.steps.clear();
          run.queuedBytes = 0;
          if (run.finished) break;
          AwaitSteps(pool, held, run);
        }
        held.unlock();
        fxp::DecodeFile(run.foundName);
        return;
      }
      first = false;
      taken.swap(run.steps);
      run.queuedBytes = 0;
      finished = run.finished;
      end = run.end;
      if (!finished) run.roomWake.notify_one();
    }
    for (AheadStep& step : taken) {
      position = step.inputPosition;
      platform::TrackInputPosition(position >= 0 ? &position : nullptr);
      Apply(step, written);
    }
    if (finished) {
      if (end) std::rethrow_exception(end);
      return;
    }
  }
}

void DecodeOneAfterTheOther(const std::vector<std::string>& found) {
  for (const std::string& name : found) {
    platform::CheckUserBreak();
    fxp::DecodeFile(name);
  }
}

}  // namespace

AheadPool::~AheadPool() {
  {
    std::lock_guard<std::mutex> held(lock);
    stopping = true;
    for (std::unique_ptr<AheadRun>& run : runs) {
      if (run == nullptr) continue;
      run->abandoned = true;
      run->roomWake.notify_one();
    }
  }
  helpersWake.notify_all();
  for (std::thread& helper : helpers) helper.join();
}

void NoteAheadInput(AheadRun& run, const platform::FileIdentity& input) {
  std::lock_guard<std::mutex> held(run.pool->lock);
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
  Push(run, std::move(step), true);
}

void PushAheadWrite(AheadRun& run, bool information, std::string_view piece) {
  AheadStep step;
  step.kind = AheadStepKind::Write;
  step.information = information;
  step.bytes = piece;
  Push(run, std::move(step), true);
}

void PushAheadClose(AheadRun& run, bool information) {
  AheadStep step;
  step.kind = AheadStepKind::Close;
  step.information = information;
  Push(run, std::move(step), true);
}

void DecodeFoundFiles(const std::vector<std::string>& found) {
  unsigned threads = platform::DecodeThreads();
  if (TheSettings().device != OutputDevice::Disk || found.size() < 2 || threads < 2) {
    DecodeOneAfterTheOther(found);
    return;
  }
  // The helpers only read the settings.
  fxp::NormalizeOutputExtension(TheSettings());
  std::vector<platform::FileIdentity> written;  // the outputs this search has opened
  AheadPool pool;
  pool.runs.resize(found.size());
  for (unsigned i = 0; i < threads; ++i) {
    try {
      pool.helpers.emplace_back(Helper, std::ref(pool));
    } catch (const std::system_error&) {
      break;  // the host gives no more threads: the ones made do the work
    }
  }
  if (pool.helpers.empty()) {
    DecodeOneAfterTheOther(found);
    return;
  }
  std::size_t window = kFilesPerHelper * pool.helpers.size();
  if (window > kMostFilesAhead) window = kMostFilesAhead;
  {
    std::lock_guard<std::mutex> held(pool.lock);
    Admit(pool, found, window);
  }
  for (std::size_t turn = 0; turn < found.size(); ++turn) {
    platform::CheckUserBreak();
    TakeTurn(pool, *pool.runs[turn], written);
    std::lock_guard<std::mutex> held(pool.lock);
    pool.runs[turn].reset();
    if (pool.admitted - (turn + 1) <= window / 2) Admit(pool, found, turn + 1 + window);
  }
}

}  // namespace driver
