// Decodes every form and class library of the study folders (the directory
// named by TAVRIN_STUDY_FORMS, one folder per repository) and prints per
// repository how many decoded method statements agree with METHODS as
// written. The folders are other people's files and never part of the
// repository: without them the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/run_end.h"
#include "run/decode_form.h"
#include "settings/settings.h"

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// "A of C agree" from the information file's last count.
std::pair<long, long> Agreement(const std::string& information) {
  std::size_t at = information.find("   In all: ");
  if (at == std::string::npos) return {0, 0};
  long agreeing = 0, compared = 0;
  std::sscanf(information.c_str() + at, "   In all: %ld of %ld", &agreeing, &compared);
  return {agreeing, compared};
}

struct Figures {
  int forms = 0, withErrors = 0, notDecoded = 0;
  long agreeing = 0, compared = 0;
};

TEST(FormCorpus, EveryStudyFormDecodes) {
  const char* chosen = std::getenv("TAVRIN_STUDY_FORMS");
  if (chosen == nullptr || *chosen == '\0') GTEST_SKIP() << "TAVRIN_STUDY_FORMS names no study folder";
  fs::path root(chosen);
  std::error_code error;
  if (!fs::is_directory(root, error)) GTEST_SKIP() << "no study folder at " << root;

  std::map<std::string, fs::path> memos;
  std::vector<fs::path> tables;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, error)) {
    if (!entry.is_regular_file()) continue;
    std::string name = entry.path().string();
    if (run::IsFormTableName(name)) tables.push_back(entry.path());
    if (run::IsFormMemoName(name)) memos[Upper(name)] = entry.path();
  }
  std::sort(tables.begin(), tables.end());
  ASSERT_FALSE(tables.empty()) << "no forms in " << root;

  settings::TheSettings() = settings::Settings{};
  settings::TheSettings().informationFile = true;
  std::map<std::string, Figures> repositories;
  for (const fs::path& table : tables) {
    auto memo = memos.find(Upper(run::FormMemoName(table.string())));
    if (memo == memos.end()) continue;
    std::vector<std::uint8_t> tableBytes = ReadAll(table), memoBytes = ReadAll(memo->second);
    Figures& figures = repositories[fs::relative(table, root).begin()->string()];
    std::string decoded, information, screen;
    platform::ConsoleCapture(&screen);
    run::FileOutcome outcome;
    try {
      outcome = run::DecodeFormToStrings(table.filename().string(), tableBytes, memoBytes, &decoded, &information);
    } catch (const platform::RunEnded& end) {
      ADD_FAILURE() << table << " ended the run with code " << end.code;
    }
    platform::ConsoleCapture(nullptr);
    ++figures.forms;
    if (!outcome.decoded) {
      ++figures.notDecoded;
      continue;
    }
    EXPECT_TRUE(decoded.ends_with("* EOF " + table.filename().string() + ".TVP\n")) << table;
    if (outcome.decodingErrors) ++figures.withErrors;
    auto [agreeing, compared] = Agreement(information);
    figures.agreeing += agreeing;
    figures.compared += compared;
  }
  Figures total;
  for (const auto& [name, f] : repositories) {
    std::printf("%-36s %5d forms, %3d not decoded, %3d with errors; %8ld of %8ld statements agree with METHODS\n",
                name.c_str(), f.forms, f.notDecoded, f.withErrors, f.agreeing, f.compared);
    total.forms += f.forms;
    total.notDecoded += f.notDecoded;
    total.withErrors += f.withErrors;
    total.agreeing += f.agreeing;
    total.compared += f.compared;
  }
  std::printf("%-36s %5d forms, %3d not decoded, %3d with errors; %8ld of %8ld statements agree with METHODS\n",
              "all", total.forms, total.notDecoded, total.withErrors, total.agreeing, total.compared);
}

}  // namespace
