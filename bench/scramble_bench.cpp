// The state search of scrambled FoxPro 2.x files: a small and a large
// program, an application image of about a megabyte, and a 100 MB image
// that no state decrypts (scored on its first bytes only).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "format/fef2_scramble.h"
#include "support/fxp_builder.h"

namespace {

using fixture::Bytes;

// A program of about the given size: a main block of assignments and
// procedures of them, so the body is as rich in zero bytes as compiled code.
Bytes Program(std::size_t targetBytes) {
  using namespace fixture;
  Fxp2 file;
  file.main.names = {"TOTAL", "COUNTED"};
  std::size_t records = targetBytes / 40;
  for (std::size_t i = 0; i < records; ++i) {
    Bytes record = Record2(0x54, Name(static_cast<std::uint16_t>(i % 2)), 0x10,
                           Expr(Long(static_cast<std::int32_t>(i))));
    if (i % 200 == 199) {
      Procedure procedure = Proc("PROC" + std::to_string(i / 200));
      procedure.block.names = {"LINE"};
      procedure.block.lines = {Record2(0x02, Expr(Name(0)))};
      file.procedures.push_back(procedure);
    } else if (i < 2000) {
      file.main.lines.push_back(record);
    } else {
      file.procedures.back().block.lines.push_back(record);
    }
  }
  return Build2(file);
}

Bytes Image(std::size_t members) {
  fixture::Image2 image;
  Bytes program = fixture::ProgramMember2(Program(8000));
  for (std::size_t i = 0; i < members; ++i) {
    image.members.push_back({0, program, "C:\\TEMP\\", "P" + std::to_string(i) + ".FXP"});
    image.members.push_back({2, Bytes(4000, 0x20), "SOURCE\\", "T" + std::to_string(i) + ".DBF"});
  }
  return fixture::BuildImage2(image);
}

void Search(benchmark::State& state, const Bytes& scrambled, bool reads) {
  for (auto _ : state) {
    format::fef2::Unscrambled result;
    bool found = format::fef2::Unscramble(scrambled, result);
    if (found != reads) state.SkipWithError("the search did not give the expected result");
    benchmark::DoNotOptimize(result.plain.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(scrambled.size()));
  state.counters["size"] = static_cast<double>(scrambled.size());
}

void SearchSmallProgram(benchmark::State& state) {
  static const Bytes scrambled = format::fef2::ScramblePlain(Program(1500), 0x1D7C, true);
  Search(state, scrambled, true);
}

void SearchLargeProgram(benchmark::State& state) {
  static const Bytes scrambled = format::fef2::ScramblePlain(Program(400000), 0x2996, true);
  Search(state, scrambled, true);
}

void SearchImage(benchmark::State& state) {
  static const Bytes scrambled = format::fef2::ScramblePlain(Image(80), 0x4E23, false);
  Search(state, scrambled, true);
}

void SearchHundredMegabytesWithoutDirectory(benchmark::State& state) {
  static const Bytes scrambled = [] {
    Bytes bytes = format::fef2::ScramblePlain(Image(2), 0x0451, false);
    bytes.resize(100u << 20, 0x5A);
    return bytes;
  }();
  Search(state, scrambled, false);
}

}  // namespace

BENCHMARK(SearchSmallProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchLargeProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchImage)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchHundredMegabytesWithoutDirectory)->Unit(benchmark::kMillisecond);
