// A fresh directory for one test, removed with everything in it at the end;
// optionally the current directory while it lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testdir {

struct TempDir {
  std::filesystem::path path;
  std::filesystem::path previous;

  explicit TempDir(bool enter = false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = std::filesystem::canonical(pattern);
    if (enter) {
      previous = std::filesystem::current_path();
      std::filesystem::current_path(path);
    }
  }
  ~TempDir() {
    std::error_code ignored;
    if (!previous.empty()) std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string Str() const { return path.string(); }
  // Creates a small file (its contents do not matter to the caller).
  void Touch(const std::string& name, const std::string& contents = "x") const {
    std::ofstream(path / name, std::ios::binary) << contents;
  }
};

}  // namespace testdir
