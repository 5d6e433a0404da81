// Writes an application of generated compiled programs for timing runs:
//   tavrin_make_programs DIRECTORY COUNT [mix|large] [VARIANT]
// "mix" (the default) follows the size mix of a real application; "large"
// writes COUNT programs of many procedures, each block near the 64 KB limit.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/program_generator.h"

namespace {

bool WriteFile(const std::string& path, const support::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIRECTORY COUNT [mix|large] [VARIANT]\n", argv[0]);
    return 2;
  }
  std::string directory = argv[1];
  std::size_t count = std::strtoul(argv[2], nullptr, 10);
  std::string mix = argc > 3 ? argv[3] : "mix";
  auto variant = static_cast<std::uint32_t>(argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 1);
  std::vector<support::ProgramShape> shapes;
  if (mix == "large") {
    for (std::size_t i = 0; i < count; ++i) {
      support::ProgramShape shape;
      shape.procedures = 60;
      shape.targetBytes = 61 * 60000;  // main block and every procedure near the block limit
      shape.variant = variant + static_cast<std::uint32_t>(i);
      shapes.push_back(shape);
    }
  } else {
    shapes = support::ApplicationMix(count, variant);
  }
  std::size_t total = 0;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "P%05zu.FXP", i);
    support::Bytes bytes = support::GenerateProgram(shapes[i]);
    total += bytes.size();
    if (!WriteFile(directory + "/" + name, bytes)) {
      std::fprintf(stderr, "cannot write %s/%s\n", directory.c_str(), name);
      return 1;
    }
  }
  std::printf("%zu programs, %zu bytes\n", shapes.size(), total);
  return 0;
}
