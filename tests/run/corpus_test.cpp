// Decodes every compiled program of the sample collections kept beside the
// repository (../shared/corpus/foxpro2 and ../shared/corpus/vfp, or the
// directories named by TAVRIN_FOXPRO2_CORPUS and TAVRIN_VFP_CORPUS). The
// collections are other people's programs and are never part of the
// repository: without one its test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/run_end.h"
#include "run/decode_file.h"
#include "settings/settings.h"

namespace {

namespace fs = std::filesystem;

fs::path CorpusDirectory(const char* variable, const char* folder) {
  if (const char* chosen = std::getenv(variable); chosen != nullptr && *chosen != '\0') return fs::path(chosen);
  return fs::path(TAVRIN_SOURCE_DIR) / ".." / "shared" / "corpus" / folder;
}

bool IsCompiledProgram(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".FXP" || extension == ".SPX" || extension == ".MPX" || extension == ".QPX";
}

// A program's outputs drop its ".FXP"; a screen's, menu's or query's keep
// the whole name, so none of them collides with another's.
std::string OutputBase(const std::string& name) {
  std::string extension = fs::path(name).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".FXP" ? name.substr(0, name.rfind('.')) : name;
}

struct CorpusRun {
  int files = 0;
  int decoded = 0;        // ran to the end, outputs closed
  int notDecoded = 0;     // got a verdict instead (encrypted)
  int errorLines = 0;     // lines counted in the error summaries
};

// Decodes each file in memory; a file must either run to its outputs' end
// or get a verdict without outputs.
CorpusRun DecodeCollection(const fs::path& directory) {
  std::error_code error;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory, error)) {
    if (entry.is_regular_file() && IsCompiledProgram(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  EXPECT_FALSE(files.empty()) << "no compiled programs in " << directory;

  settings::TheSettings() = settings::Settings{};
  settings::TheSettings().informationFile = true;
  CorpusRun run;
  for (const fs::path& path : files) {
    ++run.files;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name = path.filename().string();
    std::string text, information, screen;
    platform::ConsoleCapture(&screen);
    int endCode = -1;
    try {
      run::DecodeMemory(name, bytes.data(), bytes.size(), &text, &information);
    } catch (const platform::RunEnded& end) {
      endCode = end.code;
    }
    platform::ConsoleCapture(nullptr);
    EXPECT_EQ(endCode, -1) << path << "\n" << screen;
    if (text.empty() && screen.find("encrypted") != std::string::npos) {
      ++run.notDecoded;
      continue;
    }
    std::string base = OutputBase(name);
    EXPECT_NE(text.find("* EOF " + base + ".TVP\n"), std::string::npos) << path << "\n" << screen;
    EXPECT_NE(information.find("* EOF " + base + ".MAP\n"), std::string::npos) << path;
    if (std::size_t at = text.find("* This File Contained "); at != std::string::npos) {
      run.errorLines += std::atoi(text.c_str() + at + 22);
    }
    if (endCode == -1) ++run.decoded;
  }
  settings::TheSettings() = settings::Settings{};
  return run;
}

TEST(FoxPro2Corpus, EveryProgramDecodesToTheEnd) {
  fs::path directory = CorpusDirectory("TAVRIN_FOXPRO2_CORPUS", "foxpro2");
  std::error_code error;
  if (!fs::is_directory(directory, error)) GTEST_SKIP() << "no sample collection at " << directory;
  CorpusRun run = DecodeCollection(directory);
  EXPECT_EQ(run.decoded, run.files);
}

// Every plain Visual FoxPro program decodes to the end; only the encrypted
// ones get their verdict instead.
TEST(VfpCorpus, EveryProgramDecodesToTheEnd) {
  fs::path directory = CorpusDirectory("TAVRIN_VFP_CORPUS", "vfp");
  std::error_code error;
  if (!fs::is_directory(directory, error)) GTEST_SKIP() << "no sample collection at " << directory;
  CorpusRun run = DecodeCollection(directory);
  EXPECT_EQ(run.decoded + run.notDecoded, run.files);
  std::printf("Visual FoxPro collection: %d files, %d decoded to the end, %d encrypted, %d lines with errors\n",
              run.files, run.decoded, run.notDecoded, run.errorLines);
}

}  // namespace
