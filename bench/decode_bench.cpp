// The in-process per-file decode over generated programs: bytes of compiled
// input per second and decoded lines per second. The end-to-end comparison
// with copying the files is scripts/bench.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/run_end.h"
#include "run/decode_file.h"
#include "settings/settings.h"
#include "support/program_generator.h"

namespace {

std::vector<support::Bytes> MakePrograms(std::size_t count) {
  std::vector<support::Bytes> programs;
  for (const support::ProgramShape& shape : support::ApplicationMix(count, 7)) {
    programs.push_back(support::GenerateProgram(shape));
  }
  return programs;
}

void DecodeApplication(benchmark::State& state) {
  static const std::vector<support::Bytes> programs = MakePrograms(200);
  settings::Settings& settings = settings::TheSettings();
  settings = settings::Settings{};
  settings.informationFile = state.range(0) != 0;
  settings.confirmOverwrite = false;
  std::string screen;
  std::string decoded;
  std::string information;
  platform::ConsoleCapture(&screen);
  std::int64_t bytes = 0;
  std::int64_t lines = 0;
  for (auto _ : state) {
    for (const support::Bytes& program : programs) {
      screen.clear();
      decoded.clear();
      information.clear();
      try {
        run::DecodeMemory("PROG.FXP", program.data(), program.size(), &decoded, &information);
      } catch (const platform::RunEnded&) {
        state.SkipWithError("a generated program did not decode to its end");
        break;
      }
      bytes += static_cast<std::int64_t>(program.size());
      lines += std::count(decoded.begin(), decoded.end(), '\n');
      benchmark::DoNotOptimize(decoded.data());
    }
  }
  platform::ConsoleCapture(nullptr);
  state.SetBytesProcessed(bytes);
  state.counters["lines"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(DecodeApplication)->Arg(0)->Arg(1)->ArgName("info")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
