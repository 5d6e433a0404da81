// The key search of encrypted Visual FoxPro files: a small and a large
// program, an image of about a megabyte, and a 100 MB input with the mark
// that no key decrypts (its start and end are read, never the rest).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "format/vfp_crypt.h"
#include "support/app_builder.h"
#include "support/vfp_builder.h"

namespace {

using fixture::Bytes;

Bytes Program(std::size_t targetBytes) {
  using namespace fixture;
  Vfp object;
  object.main.names = {"TOTAL", "COUNTED"};
  std::size_t records = targetBytes / 12;
  for (std::size_t i = 0; i < records; ++i) {
    Bytes record = Record2(0x54, Name(static_cast<std::uint16_t>(i % 2)), 0x10, Expr(Long(static_cast<std::int32_t>(i))));
    if (i % 200 == 199) {
      object.procedures.push_back({"PROC" + std::to_string(i / 200), 0, 0xFFFF, {}});
      object.procedures.back().block.names = {"LINE"};
      object.procedures.back().block.lines = {Record2(0x02, Expr(Name(0)))};
    } else if (i < 2000 || object.procedures.empty()) {
      object.main.lines.push_back(record);
    } else {
      object.procedures.back().block.lines.push_back(record);
    }
  }
  return BuildVfp(object);
}

Bytes Image(std::size_t members) {
  fixture::App app;
  Bytes program = fixture::ObjectOf(Program(8000), true);
  for (std::size_t i = 0; i < members; ++i) {
    app.members.push_back({0, "C:\\TEMP\\", "P" + std::to_string(i) + ".FXP", program, "P" + std::to_string(i) + ".PRG"});
    app.members.push_back({6, "SOURCE\\", "B" + std::to_string(i) + ".BMP", Bytes(4000, 0x20), ""});
  }
  return fixture::BuildApp(app);
}

void Search(benchmark::State& state, const Bytes& encrypted, bool reads) {
  for (auto _ : state) {
    format::vfpcrypt::Decrypted result;
    bool found = format::vfpcrypt::Decrypt(encrypted, result);
    if (found != reads) state.SkipWithError("the search did not give the expected result");
    benchmark::DoNotOptimize(result.plain.data());
  }
  state.counters["size"] = static_cast<double>(encrypted.size());
}

void VfpSearchSmallProgram(benchmark::State& state) {
  static const Bytes encrypted = format::vfpcrypt::EncryptPlain(Program(1500), {0x2538, 247, 215}, true);
  Search(state, encrypted, true);
}

void VfpSearchLargeProgram(benchmark::State& state) {
  static const Bytes encrypted = format::vfpcrypt::EncryptPlain(Program(400000), {0x76F6, 239, 271}, true);
  Search(state, encrypted, true);
}

void VfpSearchImage(benchmark::State& state) {
  static const Bytes encrypted = format::vfpcrypt::EncryptPlain(Image(80), {0x162D, 193, 255}, false);
  Search(state, encrypted, true);
}

void VfpSearchHundredMegabytesWithoutDirectory(benchmark::State& state) {
  static const Bytes encrypted = [] {
    Bytes bytes = format::vfpcrypt::EncryptPlain(Image(2), {0x0451, 117, 371}, false);
    bytes.resize(100u << 20, 0x5A);
    return bytes;
  }();
  Search(state, encrypted, false);
}

}  // namespace

BENCHMARK(VfpSearchSmallProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(VfpSearchLargeProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(VfpSearchImage)->Unit(benchmark::kMillisecond);
BENCHMARK(VfpSearchHundredMegabytesWithoutDirectory)->Unit(benchmark::kMillisecond);
