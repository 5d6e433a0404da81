// Decrypts every scrambled FoxPro 2.x file under the folder named by
// TAVRIN_SCRAMBLED_STUDY (programs, screens, menus, queries, application
// images): other people's files, never part of the repository; without the
// variable the test is skipped. A file that decrypts must then decode to
// its end as its plain form; one that does not keeps the encrypted verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "format/fef2_scramble.h"
#include "format/vfp_crypt.h"
#include "settings/settings.h"
#include "support/decode_harness.h"

namespace {

namespace fs = std::filesystem;

std::string UpperExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension;
}

TEST(ScrambledStudy, EveryFileThatDecryptsDecodesToItsEnd) {
  const char* folder = std::getenv("TAVRIN_SCRAMBLED_STUDY");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "TAVRIN_SCRAMBLED_STUDY names no folder";
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
    std::string extension = UpperExtension(entry.path());
    if (entry.is_regular_file() && (extension == ".FXP" || extension == ".SPX" || extension == ".MPX" ||
                                    extension == ".QPX" || extension == ".APP")) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  settings::TheSettings() = settings::Settings{};
  settings::TheSettings().informationFile = true;
  int programs = 0, programsDecrypted = 0, images = 0, imagesDecrypted = 0;
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 4 || bytes[0] != 0xFE || bytes[1] != 0xF2 ||
        !format::fef2::IsScrambledMark(bytes[2], bytes[3])) {
      continue;
    }
    format::fef2::Unscrambled result;
    bool decrypted = format::fef2::Unscramble(bytes, result);
    if (decrypted && result.layout == format::fef2::ScrambledLayout::Image) {
      ++images;
      ++imagesDecrypted;
      continue;
    }
    if (UpperExtension(path) == ".APP") {
      ++images;
      std::printf("not decrypted: %s (%zu bytes)\n", path.c_str(), bytes.size());
      continue;
    }
    ++programs;
    testing_support::MemoryDecode decode = testing_support::DecodeInMemory(bytes, path.filename().string());
    if (!decrypted) {
      EXPECT_NE(decode.screen.find(" is an encrypted FoxPro 2.x file."), std::string::npos) << path;
      std::printf("not decrypted: %s (%zu bytes)\n", path.c_str(), bytes.size());
      continue;
    }
    ++programsDecrypted;
    EXPECT_EQ(decode.endCode, -1) << path << "\n" << decode.screen;
    EXPECT_NE(decode.decoded.find("\n* EOF "), std::string::npos) << path;
    EXPECT_NE(decode.information.find("The file was scrambled"), std::string::npos) << path;
  }
  settings::TheSettings() = settings::Settings{};
  std::printf("scrambled programs: %d, decrypted %d; scrambled images: %d, decrypted %d\n", programs,
              programsDecrypted, images, imagesDecrypted);
  EXPECT_GT(programs + images, 0) << "no scrambled files under " << folder;
}

// The encrypted Visual FoxPro files under the same folder: a program that
// decrypts decodes to its end and says so; one that does not keeps the
// encrypted verdict; an image is counted.
TEST(EncryptedStudy, EveryVfpFileThatDecryptsDecodesToItsEnd) {
  const char* folder = std::getenv("TAVRIN_SCRAMBLED_STUDY");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "TAVRIN_SCRAMBLED_STUDY names no folder";
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  settings::TheSettings() = settings::Settings{};
  settings::TheSettings().informationFile = true;
  int programs = 0, programsDecrypted = 0, images = 0, imagesDecrypted = 0;
  for (const fs::path& path : files) {
    std::vector<std::uint8_t> bytes(4);
    {
      std::ifstream in(path, std::ios::binary);
      in.read(reinterpret_cast<char*>(bytes.data()), 4);
      if (in.gcount() < 4 || bytes[0] != 0xFE || bytes[1] != 0xF2 || bytes[2] != format::vfpcrypt::kEncryptedMark) {
        continue;
      }
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    format::vfpcrypt::Decrypted result;
    bool decrypted = format::vfpcrypt::Decrypt(bytes, result);
    if (UpperExtension(path) == ".APP" || (decrypted && result.layout == format::vfpcrypt::DecryptedLayout::Image)) {
      ++images;
      if (decrypted) ++imagesDecrypted;
      else std::printf("not decrypted: %s (%zu bytes)\n", path.c_str(), bytes.size());
      continue;
    }
    ++programs;
    testing_support::MemoryDecode decode = testing_support::DecodeInMemory(bytes, path.filename().string());
    if (!decrypted) {
      EXPECT_NE(decode.screen.find(" is an encrypted Visual FoxPro file."), std::string::npos) << path;
      std::printf("not decrypted: %s (%zu bytes)\n", path.c_str(), bytes.size());
      continue;
    }
    ++programsDecrypted;
    EXPECT_EQ(decode.endCode, -1) << path << "\n" << decode.screen;
    EXPECT_NE(decode.information.find("The file was encrypted"), std::string::npos) << path;
  }
  settings::TheSettings() = settings::Settings{};
  std::printf("encrypted programs: %d, decrypted %d; encrypted images: %d, decrypted %d\n", programs,
              programsDecrypted, images, imagesDecrypted);
  EXPECT_GT(programs + images, 0) << "no encrypted files under " << folder;
}

}  // namespace
