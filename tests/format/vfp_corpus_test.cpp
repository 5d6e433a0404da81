// Reads the layout of every compiled program of the Visual FoxPro sample
// collection kept beside the repository (../shared/corpus/vfp, or the
// directory named by TAVRIN_VFP_CORPUS). The collection is other people's
// programs and is never part of the repository: without it the test is
// skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "format/vfp_layout.h"

namespace {

namespace fs = std::filesystem;

fs::path CorpusDirectory() {
  if (const char* chosen = std::getenv("TAVRIN_VFP_CORPUS"); chosen != nullptr && *chosen != '\0') {
    return fs::path(chosen);
  }
  return fs::path(TAVRIN_SOURCE_DIR) / ".." / "shared" / "corpus" / "vfp";
}

bool IsCompiledProgram(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".FXP" || extension == ".MPX";
}

// Every plain object reads, its pieces cover the file exactly, and its line
// table accounts for every record; encrypted files do not read.
TEST(VfpCorpus, EveryPlainFileTilesExactly) {
  fs::path directory = CorpusDirectory();
  std::error_code error;
  if (!fs::is_directory(directory, error)) GTEST_SKIP() << "no sample collection at " << directory;

  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory, error)) {
    if (entry.is_regular_file() && IsCompiledProgram(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no compiled programs in " << directory;

  int full = 0, headerless = 0, encrypted = 0;
  std::size_t blocks = 0, records = 0, names = 0, procedures = 0, methods = 0, classes = 0;
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::span<const std::uint8_t> span(bytes.data(), bytes.size());
    bool signature = bytes.size() >= 3 && bytes[0] == 0xFE && bytes[1] == 0xF2;
    if (signature && bytes[2] == 0xEE) {
      ++encrypted;
      EXPECT_FALSE(format::ReadVfpObject(span, 0, format::VfpWrapping::FullFile).read) << path;
      continue;
    }
    format::VfpWrapping wrapping = signature ? format::VfpWrapping::FullFile : format::VfpWrapping::Headerless;
    if (signature) {
      ++full;
    } else {
      ++headerless;
      EXPECT_TRUE(format::IsExactHeaderlessVfp(span)) << path;
    }
    format::VfpObject object = format::ReadVfpObject(span, 0, wrapping);
    ASSERT_TRUE(object.read) << path << ": " << object.damage << " at " << object.damageAt;
    EXPECT_EQ(object.end, bytes.size()) << path;
    EXPECT_TRUE(format::VfpPiecesTile(object)) << path;
    EXPECT_TRUE(format::VfpLineTableMatches(span, object)) << path;
    if (signature) {
      // The source path's stem is the compiled file's own name's stem.
      auto stem = [](std::string_view path) {
        std::size_t slash = path.find_last_of("\\/:");
        path = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
        std::string text(path.substr(0, path.find('.')));
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
      };
      EXPECT_EQ(stem(object.ownName), stem(object.sourcePath)) << path;
    }

    blocks += 1 + object.procedures.size() + object.classes.size();
    classes += object.classes.size();
    for (const format::VfpProcedure& procedure : object.procedures) {
      (procedure.kind == format::VfpProcedureKind::Method ? methods : procedures) += 1;
    }
    auto count = [&](const format::VfpBlock& block) {
      records += block.recordCount;
      names += block.names.size();
    };
    count(object.main);
    for (const format::VfpProcedure& procedure : object.procedures) count(procedure.block);
    for (const format::VfpClass& entry : object.classes) count(entry.block);
  }
  std::printf("Visual FoxPro collection: %d full files, %d headerless, %d encrypted; %zu blocks, %zu records, "
              "%zu names, %zu procedures, %zu methods, %zu classes\n",
              full, headerless, encrypted, blocks, records, names, procedures, methods, classes);
}

}  // namespace
