// Forms and class libraries as loose files: the table is decoded with the
// memo beside it, the memo is never a file of its own, a table without its
// memo fails clearly, and --restore-methods writes a pair of its own while
// the input pair stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "form/form_file.h"
#include "platform/console.h"
#include "run/decode_form.h"
#include "settings/settings.h"
#include "support/form_builder.h"
#include "support/fxp_builder.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

struct FormRun : ::testing::Test {
  fixture::TempDir dir;
  fixture::RunOptions options;
  void SetUp() override { options.directory = dir.path; }
  fixture::RunResult Run(const std::vector<std::string>& arguments) { return fixture::RunTavrin(arguments, options); }
  std::string Read(const std::string& name) { return fixture::ReadWholeFile(dir / name); }
  void WritePair(const std::string& table, const std::string& memo, const fixture::FormPair& pair) {
    fixture::WriteFile(dir / table, pair.table);
    fixture::WriteFile(dir / memo, pair.memo);
  }
};

TEST_F(FormRun, AFormIsDecodedWithTheMemoBesideItAndTheMemoIsNoFileOfItsOwn) {
  WritePair("MAIN.SCX", "main.sct", fixture::ButtonForm(true));
  WritePair("Lib.vcx", "Lib.vct", fixture::ButtonForm(true));
  fixture::RunResult result = Run({"-W", "-I", "--keep-going", "*.*"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::string decoded = Read("MAIN.SCX.TVP");
  EXPECT_TRUE(Has(decoded, "DEFINE CLASS Form1 AS form\n\tADD OBJECT cmdOk AS commandbutton\n"
                           "PROCEDURE cmdOk.Click\nX = \"done\"\nENDPROC\nENDDEFINE\n"))
      << decoded;
  EXPECT_TRUE(Has(Read("MAIN.SCX.MAP"), "   Form1: 2 objects, 1 methods, 1 statements, 1 of 1 agree\n"));
  EXPECT_TRUE(fs::exists(dir / "Lib.vcx.TVP"));
  EXPECT_TRUE(Has(result.output, "*** Files decoded: 2\n")) << result.output;
  EXPECT_TRUE(Has(result.output, "*** Recognised, not decoded: 0\n")) << result.output;
  EXPECT_FALSE(Has(result.output, "main.sct")) << result.output;
}

TEST_F(FormRun, ATableWithoutItsMemoFailsAndTheRunGoesOn) {
  fixture::WriteFile(dir / "LOST.SCX", fixture::ButtonForm(true).table);
  WritePair("KEPT.SCX", "KEPT.SCT", fixture::ButtonForm(true));
  fixture::RunResult goesOn = Run({"-W", "--keep-going", "*.SCX"});
  EXPECT_NE(goesOn.exitCode, 0);
  EXPECT_TRUE(Has(goesOn.output, "*** LOST.SCX Failed: ")) << goesOn.output;
  EXPECT_TRUE(Has(goesOn.output, "LOST.SCT")) << goesOn.output;
  EXPECT_FALSE(fs::exists(dir / "LOST.SCX.TVP"));
  EXPECT_TRUE(fs::exists(dir / "KEPT.SCX.TVP"));

  fixture::RunResult stops = Run({"-W", "LOST.SCX"});
  EXPECT_NE(stops.exitCode, 0) << stops.output;
  EXPECT_TRUE(Has(stops.output, "LOST.SCT")) << stops.output;
}

TEST_F(FormRun, RestoreMethodsWritesAPairOfItsOwn) {
  fixture::FormPair stripped = fixture::ButtonForm(false);
  WritePair("MAIN.SCX", "MAIN.SCT", stripped);
  fs::create_directory(dir / "out");
  fixture::RunResult result = Run({"-W", "--restore-methods", "-Oout/", "MAIN.SCX"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(Has(result.output, "Restored: out/RESTORED/MAIN.SCX with METHODS for 1 objects")) << result.output;
  EXPECT_EQ(fixture::ReadWholeFile(dir / "MAIN.SCX"), std::string(stripped.table.begin(), stripped.table.end()));
  EXPECT_EQ(fixture::ReadWholeFile(dir / "MAIN.SCT"), std::string(stripped.memo.begin(), stripped.memo.end()));

  std::string table = Read("out/RESTORED/MAIN.SCX");
  std::string memo = Read("out/RESTORED/MAIN.SCT");
  form::FormFile restored = form::ReadFormFile(std::span(reinterpret_cast<const std::uint8_t*>(table.data()), table.size()),
                                               std::span(reinterpret_cast<const std::uint8_t*>(memo.data()), memo.size()));
  ASSERT_TRUE(restored.read) << restored.damage;
  ASSERT_EQ(restored.objects.size(), 3u);
  EXPECT_EQ(restored.objects[2].methods, "PROCEDURE Click\r\nX = \"done\"\r\nENDPROC\r\n");
  EXPECT_EQ(restored.objects[2].objectName, "cmdOk");
  EXPECT_TRUE(restored.objects[1].methods.empty());
  // The restored pair decodes to the same class code.
  fs::copy_file(dir / "out/RESTORED/MAIN.SCX", dir / "AGAIN.SCX");
  fs::copy_file(dir / "out/RESTORED/MAIN.SCT", dir / "AGAIN.SCT");
  EXPECT_EQ(Run({"-W", "AGAIN.SCX"}).exitCode, 0);
  std::string first = Read("out/MAIN.SCX.TVP"), again = Read("AGAIN.SCX.TVP");
  EXPECT_EQ(first.substr(first.find('\n')), again.substr(again.find('\n')).replace(again.substr(again.find('\n')).rfind("AGAIN"), 5, "MAIN"));
  // The restored pair never replaces its input, also where RESTORED/ is the
  // input's own folder.
  fs::create_directory(dir / "RESTORED");
  WritePair("RESTORED/SELF.SCX", "RESTORED/SELF.SCT", stripped);
  fixture::RunResult self = Run({"-W", "--restore-methods", "-SRESTORED/", "SELF.SCX"});
  EXPECT_NE(self.exitCode, 0) << self.output;
  EXPECT_EQ(Read("RESTORED/SELF.SCX"), std::string(stripped.table.begin(), stripped.table.end()));
  EXPECT_EQ(Read("RESTORED/SELF.SCT"), std::string(stripped.memo.begin(), stripped.memo.end()));
  // A form that keeps its METHODS is not written back.
  WritePair("FULL.SCX", "FULL.SCT", fixture::ButtonForm(true));
  Run({"-W", "--restore-methods", "-Oout/", "FULL.SCX"});
  EXPECT_FALSE(fs::exists(dir / "out/RESTORED/FULL.SCX"));
}

// A form held in memory (a member of an application) is written where the
// caller says, under the name it gives, as a loose file of that name.
TEST_F(FormRun, AFormInMemoryIsWrittenUnderTheNameGiven) {
  fs::create_directory(dir / "FORMS");
  settings::TheSettings() = settings::Settings{};
  settings::TheSettings().confirmOverwrite = false;
  settings::TheSettings().informationFile = true;
  fixture::FormPair pair = fixture::ButtonForm(true);
  std::string screen;
  platform::ConsoleCapture(&screen);
  run::FileOutcome outcome = run::DecodeFormMemory("APP.EXE:FORMS/MAIN.SCX", pair.table, pair.memo,
                                                   dir / "FORMS/", "MAIN.SCX");
  platform::ConsoleCapture(nullptr);
  settings::TheSettings() = settings::Settings{};
  EXPECT_TRUE(outcome.decoded) << screen;
  EXPECT_TRUE(Has(screen, "Tavrining: APP.EXE:FORMS/MAIN.SCX\n")) << screen;
  std::string decoded = Read("FORMS/MAIN.SCX.TVP");
  EXPECT_EQ(decoded.rfind("* MAIN.SCX.TVP\nDEFINE CLASS Form1 AS form\n", 0), 0u) << decoded;
  EXPECT_TRUE(decoded.ends_with("* EOF MAIN.SCX.TVP\n")) << decoded;
  EXPECT_TRUE(Has(Read("FORMS/MAIN.SCX.MAP"), "1 of 1 agree"));
}

}  // namespace
