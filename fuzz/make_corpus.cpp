// Writes the fuzzer's starting corpus into the directory given: the
// resource-bound fixtures of the test suite and a spread of generated
// programs (small ones, so that the fuzzer runs many inputs per second).
#include <cstdio>
#include <fstream>
#include <string>

#include "support/bound_fixtures.h"
#include "support/program_generator.h"

namespace {

bool WriteFile(const std::string& path, const support::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  std::string directory = argv[1];
  int written = 0;
  bool ok = true;
  for (const support::BoundFixture& fixture : support::AllBoundFixtures()) {
    ok = WriteFile(directory + "/" + fixture.name, fixture.bytes) && ok;
    ++written;
  }
  for (std::uint32_t variant = 1; variant <= 24; ++variant) {
    support::ProgramShape shape;
    shape.targetBytes = 200 + 250 * variant;
    shape.procedures = static_cast<int>(variant % 4);
    shape.variant = variant;
    shape.debugInfo = variant % 3 != 0;
    ok = WriteFile(directory + "/generated_" + std::to_string(variant) + ".fxp", support::GenerateProgram(shape)) && ok;
    ++written;
  }
  std::printf("%d files written to %s\n", written, directory.c_str());
  return ok ? 0 : 1;
}
