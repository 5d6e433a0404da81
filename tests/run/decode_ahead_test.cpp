// Files decoded side by side must leave exactly what decoding them one after
// the other leaves: the same console text, the same files with the same
// bytes, the same exit code, for normal runs and for every kind of end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/fxp_builder.h"
#include "support/program_generator.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

struct Scenario {
  const char* title;
  std::function<void(const std::string& dir)> populate;
  std::vector<std::string> arguments;
  std::string input;  // typed answers
  int exitCode;       // how the run ends
  bool needsFullDevice = false;
};

struct Outcome {
  int exitCode = -1;
  std::string console;
  std::map<std::string, std::string> files;  // name -> bytes, also links' targets
};

void WriteProgram(const std::string& path, std::size_t bytes, std::uint32_t variant) {
  support::ProgramShape shape;
  shape.targetBytes = bytes;
  shape.procedures = 2 + static_cast<int>(variant % 5);
  shape.variant = variant;
  fixture::WriteFile(path, support::GenerateProgram(shape));
}

// Twelve programs A.FXP to L.FXP of mixed sizes.
void WritePrograms(const std::string& dir) {
  for (std::uint32_t i = 0; i < 12; ++i) {
    WriteProgram(dir + "/" + std::string(1, static_cast<char>('A' + i)) + ".FXP", 300 + 2500 * (i % 5), i + 1);
  }
}

Outcome RunIn(const Scenario& scenario, const std::string& threads) {
  fixture::TempDir dir;
  scenario.populate(dir.path);
  fixture::RunOptions options;
  options.directory = dir.path;
  options.input = scenario.input;
  options.environment.push_back("TAVRIN_THREADS=" + threads);
  options.timeoutSeconds = 120;
  fixture::RunResult result = fixture::RunTavrin(scenario.arguments, options);
  Outcome outcome;
  outcome.exitCode = result.exitCode;
  outcome.console = result.output;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path)) {
    std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      outcome.files[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else {
      outcome.files[name] = fixture::ReadWholeFile(entry.path().string());
    }
  }
  return outcome;
}

std::vector<std::string> Names(const Outcome& outcome) {
  std::vector<std::string> names;
  for (const auto& entry : outcome.files) names.push_back(entry.first);
  return names;
}

TEST(DecodeAhead, SideBySideLeavesWhatOneAfterTheOtherLeaves) {
  const Scenario scenarios[] = {
      {"programs of every size with information files, one too large to be held ahead",
       [](const std::string& dir) {
         WritePrograms(dir);
         WriteProgram(dir + "/BIG.FXP", 600000, 99);
         fixture::WriteFile(dir + "/CRYPT.FXP", {0xFB, 0x2A, 0x00, 0x00});
         fixture::WriteFile(dir + "/NOTES.FXP", {'t', 'e', 'x', 't'});
       },
       {"-W", "-I", "*.FXP"},
       "",
       0},
      {"a file cut short in the middle ends the run there",
       [](const std::string& dir) {
         WritePrograms(dir);
         support::Bytes cut = support::GenerateProgram(support::ProgramShape{});
         cut.resize(cut.size() / 2);
         fixture::WriteFile(dir + "/F.FXP", cut);
       },
       {"-W", "*.FXP"},
       "",
       3},
      {"the answer No to the question for an existing output ends the run",
       [](const std::string& dir) {
         WritePrograms(dir);
         fixture::WriteFile(dir + "/E.TVP", {'o', 'l', 'd', '\n'});
       },
       {"*.FXP"},
       "N",
       0},
      {"an output that cannot be written ends the run with its read position",
       [](const std::string& dir) {
         WritePrograms(dir);
         fs::create_symlink("/dev/full", dir + "/G.TVP");
       },
       {"-W", "*.FXP"},
       "",
       3,
       true},
      {"going on past a cut file and an output the run already wrote",
       [](const std::string& dir) {
         WritePrograms(dir);
         support::Bytes cut = support::GenerateProgram(support::ProgramShape{});
         cut.resize(cut.size() / 2);
         fixture::WriteFile(dir + "/D.FXP", cut);
         // "F" (a compiled file without an extension) is named F.TVP, as F.FXP is.
         WriteProgram(dir + "/F", 2000, 7);
       },
       {"-W", "--keep-going", "*.*"},
       "",
       4},
      {"an earlier file's output replaces a later file's input",
       [](const std::string& dir) {
         for (std::uint32_t i = 0; i < 4; ++i) {
           std::string base = dir + "/" + std::string(1, static_cast<char>('A' + i));
           WriteProgram(base + ".FXP", 2000, i + 1);
           WriteProgram(base + ".SPX", 2000, i + 11);
         }
       },
       {"-W", "-E.SPX", "*.*"},
       "",
       0},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.title);
    if (scenario.needsFullDevice && !fs::exists("/dev/full")) continue;
    Outcome alone = RunIn(scenario, "1");
    Outcome together = RunIn(scenario, "4");
    EXPECT_EQ(alone.exitCode, scenario.exitCode) << alone.console;
    EXPECT_EQ(together.exitCode, alone.exitCode);
    EXPECT_EQ(together.console, alone.console);
    ASSERT_EQ(Names(together), Names(alone));
    for (const auto& [name, bytes] : alone.files) {
      EXPECT_TRUE(together.files[name] == bytes) << name << " differs";
    }
  }
}

}  // namespace
