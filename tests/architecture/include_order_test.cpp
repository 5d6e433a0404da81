// The folders of src/ depend one way, in the order docs/architecture.md
// writes down; scripts/check-include-order.sh reads that order and checks
// every #include against it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Checked {
  int status = -1;
  std::string report;
};

Checked CheckTree(const std::string& root) {
  std::string command = "bash '" + std::string(TAVRIN_SOURCE_DIR) + "/scripts/check-include-order.sh' '" + root + "' 2>&1";
  Checked checked;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return checked;
  char buffer[512];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) checked.report.append(buffer, got);
  checked.status = ::pclose(pipe);
  return checked;
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(IncludeOrder, SourceFoldersIncludeOnlyFoldersBeforeThem) {
  Checked checked = CheckTree(TAVRIN_SOURCE_DIR);
  EXPECT_EQ(checked.status, 0) << checked.report;
}

// The check itself: a tree with one include against the order, and one with
// a folder the order does not name, both fail and say where.
TEST(IncludeOrder, AnIncludeAgainstTheOrderOrAnUnknownFolderFails) {
  testdir::TempDir tree;
  Write(tree.path / "docs/architecture.md", "<!-- include-order -->\nplatform < decode < run\n");
  Write(tree.path / "src/platform/files.h", "#pragma once\n#include <string>\n");
  Write(tree.path / "src/run/decode_file.cpp", "#include \"decode/line.h\"\n#include \"platform/files.h\"\n");
  Write(tree.path / "src/decode/line.h", "#pragma once\n#include \"platform/files.h\"\n");
  EXPECT_EQ(CheckTree(tree.Str()).status, 0);

  Write(tree.path / "src/decode/line.cpp", "#include \"decode/line.h\"\n  #include \"run/decode_file.h\"\n");
  Checked wrong = CheckTree(tree.Str());
  EXPECT_NE(wrong.status, 0);
  EXPECT_NE(wrong.report.find("src/decode/line.cpp:2: decode includes run"), std::string::npos) << wrong.report;

  std::filesystem::remove(tree.path / "src/decode/line.cpp");
  Write(tree.path / "src/extra/thing.h", "#pragma once\n");
  Checked unknown = CheckTree(tree.Str());
  EXPECT_NE(unknown.status, 0);
  EXPECT_NE(unknown.report.find("src/extra is not in the folder order"), std::string::npos) << unknown.report;
}

}  // namespace
