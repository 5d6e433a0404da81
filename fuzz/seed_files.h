// Writes a fuzzer's starting corpus: each seed program takes the directory
// as its only argument, writes its files there and says how many it wrote.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fuzzseed {

struct Seeds {
  std::string directory;
  int written = 0;
  bool ok = true;
};

// False (after the usage line) when the directory was not given alone.
inline bool Begin(int argc, char** argv, Seeds& seeds) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return false;
  }
  seeds.directory = argv[1];
  return true;
}

// A failed write is remembered and the rest are still written.
inline void Write(Seeds& seeds, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(seeds.directory + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  seeds.ok = static_cast<bool>(out) && seeds.ok;
  ++seeds.written;
}

// The exit status of the seed program: 0 when every file was written.
inline int End(const Seeds& seeds) {
  std::printf("%d files written to %s\n", seeds.written, seeds.directory.c_str());
  return seeds.ok ? 0 : 1;
}

}  // namespace fuzzseed
