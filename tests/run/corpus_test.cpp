// Decodes every compiled program of the FoxPro 2.x sample collection kept
// beside the repository (../shared/corpus/foxpro2, or the directory named by
// TAVRIN_FOXPRO2_CORPUS). The collection is other people's programs and is
// never part of the repository: without it the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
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

fs::path CorpusDirectory() {
  if (const char* chosen = std::getenv("TAVRIN_FOXPRO2_CORPUS"); chosen != nullptr && *chosen != '\0') {
    return fs::path(chosen);
  }
  return fs::path(TAVRIN_SOURCE_DIR) / ".." / "shared" / "corpus" / "foxpro2";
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

TEST(FoxPro2Corpus, EveryProgramDecodesToTheEnd) {
  fs::path directory = CorpusDirectory();
  std::error_code error;
  if (!fs::is_directory(directory, error)) GTEST_SKIP() << "no sample collection at " << directory;

  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory, error)) {
    if (entry.is_regular_file() && IsCompiledProgram(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no compiled programs in " << directory;

  settings::TheSettings() = settings::Settings{};
  settings::TheSettings().informationFile = true;
  int decoded = 0;
  for (const fs::path& path : files) {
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
    EXPECT_EQ(endCode, -1) << path;
    std::string base = OutputBase(name);
    EXPECT_NE(text.find("* EOF " + base + ".TVP\n"), std::string::npos) << path;
    EXPECT_NE(information.find("* EOF " + base + ".MAP\n"), std::string::npos) << path;
    if (endCode == -1) ++decoded;
  }
  settings::TheSettings() = settings::Settings{};
  EXPECT_EQ(decoded, static_cast<int>(files.size()));
}

}  // namespace
