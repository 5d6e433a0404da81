// Writes a fuzzer's starting corpus: each corpus writer takes the directory
// as its only argument, writes its files there and says how many it wrote.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fuzzstart {

struct StartCorpus {
  std::string directory;
  int written = 0;
  bool ok = true;
};

// False (after the usage line) when the directory was not given alone.
inline bool Begin(int argc, char** argv, StartCorpus& corpus) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return false;
  }
  corpus.directory = argv[1];
  return true;
}

// A failed write is remembered and the rest are still written.
inline void Write(StartCorpus& corpus, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(corpus.directory + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  corpus.ok = static_cast<bool>(out) && corpus.ok;
  ++corpus.written;
}

// The exit status of the corpus writer: 0 when every file was written.
inline int End(const StartCorpus& corpus) {
  std::printf("%d files written to %s\n", corpus.written, corpus.directory.c_str());
  return corpus.ok ? 0 : 1;
}

}  // namespace fuzzstart
