// Recovering a whole application in one run: every compiled file gets an
// output of its own, a later file never replaces an output of the run, a
// damaged file is never a success, and a tree is walked folder by folder
// with its outputs in the same folders under the output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "support/app_builder.h"
#include "support/form_builder.h"
#include "support/fxp_builder.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

constexpr const char* kEndRun = " *** END RUN   Tavrin\n";

// An FE 2B program whose one statement tells the copies apart.
Bytes Program(std::uint8_t command = 0x0E) {
  fixture::Fxp file;
  file.main.lines = {fixture::Record(command)};
  return fixture::Build(file);
}

// An FE F2 program with a procedure, as screens and menus are compiled.
Bytes Program2() {
  fixture::Fxp2 file;
  file.main.lines = {fixture::Record2(0x0E)};
  file.procedures.push_back(fixture::Proc("SHOW"));
  return fixture::Build2(file);
}

// A form or class library holding one object, written as its table and memo.
void WriteOneObjectForm(const fs::path& table, const fs::path& memo, bool library, const std::string& baseClass,
                        const std::string& objectName) {
  fixture::FormRecord object;
  object.className = object.baseClass = baseClass;
  object.objectName = objectName;
  fixture::FormPair pair = fixture::BuildFormPair({fixture::FormHeaderRecord(library), object});
  fixture::WriteFile(table, pair.table);
  fixture::WriteFile(memo, pair.memo);
}

bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

struct WholeApplication : ::testing::Test {
  fixture::TempDir dir;
  fixture::RunOptions options;
  void SetUp() override { options.directory = dir.path; }
  fixture::RunResult Run(const std::vector<std::string>& arguments) { return fixture::RunTavrin(arguments, options); }
  std::string Read(const std::string& name) { return fixture::ReadWholeFile(dir / name); }
};

TEST_F(WholeApplication, ProgramScreenAndMenuOfOneNameGetOutputsOfTheirOwn) {
  fixture::WriteFile(dir / "X.FXP", Program());
  fixture::WriteFile(dir / "X.SPX", Program2());
  fixture::WriteFile(dir / "X.MPX", Program2());
  fixture::RunResult result = Run({"-W", "-I", "*.*"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(Read("X.TVP"), "* X.TVP\nCLEAR\n* EOF X.TVP\n");
  for (const std::string name : {"X.SPX", "X.MPX"}) {
    std::string decoded = Read(name + ".TVP");
    EXPECT_EQ(decoded.rfind("* " + name + ".TVP\n", 0), 0u) << decoded;
    EXPECT_TRUE(Has(decoded, "PROCEDURE show\n")) << decoded;
    EXPECT_TRUE(Has(Read(name + ".MAP"), "* EOF " + name + ".MAP\n"));
  }
  EXPECT_TRUE(Has(Read("X.MAP"), "* EOF X.MAP\n"));
}

TEST_F(WholeApplication, NamesWithSeveralDotsAreOrdinaryNames) {
  fixture::WriteFile(dir / "A.FXP", Program());
  fixture::WriteFile(dir / "EVIM.v2.FXP", Program(0x42));
  fixture::WriteFile(dir / "notes.backup", Program());
  // As a shell hands them over: a name with two dots between two others.
  fixture::RunResult result = Run({"-W", "A.FXP", "EVIM.v2.FXP", "notes.backup"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(Read("A.TVP"), "* A.TVP\nCLEAR\n* EOF A.TVP\n");
  EXPECT_EQ(Read("EVIM.v2.TVP"), "* EVIM.v2.TVP\nRETURN\n* EOF EVIM.v2.TVP\n");
  EXPECT_TRUE(fs::exists(dir / "notes.backup.TVP"));
}

TEST_F(WholeApplication, ALaterFileNeverReplacesAnOutputOfTheRun) {
  for (const char* folder : {"a", "b", "c"}) fs::create_directory(dir / folder);
  fs::create_directory(dir / "out");
  fixture::WriteFile(dir / "a/X.FXP", Program(0x0E));
  fixture::WriteFile(dir / "b/X.FXP", Program(0x42));
  fixture::WriteFile(dir / "c/Y.FXP", Program());
  const std::vector<std::string> files = {"-Oout", "a/X.FXP", "b/X.FXP", "c/Y.FXP"};

  // Without -W nothing asks about the file just written: the run ends at
  // the second X, naming the output, and Y is not decoded.
  std::vector<std::string> arguments = files;
  fixture::RunResult stops = Run(arguments);
  EXPECT_EQ(stops.exitCode, 4) << stops.output;
  EXPECT_FALSE(Has(stops.output, "OK to overwrite"));
  EXPECT_TRUE(Has(stops.output, "\aTavrin ERROR: Output Already Written by This Run! (out/X.TVP)\n" +
                                    std::string(kEndRun)))
      << stops.output;
  EXPECT_EQ(Read("out/X.TVP"), "* X.TVP\nCLEAR\n* EOF X.TVP\n");
  EXPECT_FALSE(fs::exists(dir / "out/Y.TVP"));

  // Going on, the second X is reported and skipped, Y is decoded, and the
  // exit code is the collision's. The outputs of an earlier run are
  // replaced as before.
  arguments.insert(arguments.begin(), {"-W", "--keep-going"});
  fixture::RunResult goesOn = Run(arguments);
  EXPECT_EQ(goesOn.exitCode, 4) << goesOn.output;
  EXPECT_TRUE(Has(goesOn.output, "\a*** b/X.FXP Failed: Output Already Written by This Run! (out/X.TVP)\n"))
      << goesOn.output;
  EXPECT_EQ(Read("out/X.TVP"), "* X.TVP\nCLEAR\n* EOF X.TVP\n");
  EXPECT_TRUE(fs::exists(dir / "out/Y.TVP"));
  EXPECT_TRUE(Has(goesOn.output, "*** Failed: 1\n    b/X.FXP: Output Already Written by This Run! (out/X.TVP)\n"))
      << goesOn.output;
}

TEST_F(WholeApplication, AFolderWithAnOutputsNameEndsBeforeTheQuestion) {
  fixture::WriteFile(dir / "DEMO.FXP", Program());
  fs::create_directory(dir / "DEMO.TVP");
  options.input = "Y";
  fixture::RunResult result = Run({"DEMO"});
  EXPECT_EQ(result.exitCode, 2) << result.output;
  EXPECT_FALSE(Has(result.output, "OK to overwrite"));
  EXPECT_TRUE(Has(result.output, ": File Access Denied (DEMO.TVP)\n" + std::string(kEndRun))) << result.output;
}

TEST_F(WholeApplication, ACutShortProgramIsADiskReadError) {
  Bytes cut = Program2();
  cut.resize(cut.size() - 20);  // the tables behind the code are gone
  fixture::WriteFile(dir / "CUT.FXP", cut);
  fixture::WriteFile(dir / "Z.FXP", Program());
  fixture::RunResult result = Run({"-W", "*.FXP"});
  EXPECT_EQ(result.exitCode, 3) << result.output;
  EXPECT_TRUE(Has(result.output, " : Disk Read Error (CUT.FXP)\n" + std::string(kEndRun))) << result.output;
  // The output so far is kept, without its last line; Z is not reached.
  std::string kept = Read("CUT.TVP");
  EXPECT_TRUE(Has(kept, "* EOP show\n")) << kept;
  EXPECT_FALSE(Has(kept, "* EOF ")) << kept;
  EXPECT_FALSE(fs::exists(dir / "Z.TVP"));
}

TEST_F(WholeApplication, TreeIsRecoveredFolderByFolderIntoTheSameFolders) {
  const fs::path app = dir.path + "/app";
  fs::create_directories(app / "sub");
  fs::create_directories(app / "deeper/more");
  fixture::WriteFile((app / "X.FXP").string(), Program(0x0E));
  fixture::WriteFile((app / "X.SPX").string(), Program2());
  fixture::WriteFile((app / "EVIM.v2.FXP").string(), Program());
  fixture::WriteFile((app / "sub/X.FXP").string(), Program(0x42));
  fixture::WriteFile((app / "deeper/more/y.fxp").string(), Program());
  Bytes cut = Program2();
  cut.resize(cut.size() / 2);
  fixture::WriteFile((app / "sub/CUT.FXP").string(), cut);
  fixture::WriteFile((app / "sub/notes.txt").string(), {'h', 'i', '\n'});
  // A link back up the tree is not followed.
  fs::create_directory_symlink(app, app / "sub/loop");

  fixture::RunResult result = Run({"-W", "--recursive", "--keep-going", "-Sapp", "-Oout", "*.*"});
  EXPECT_EQ(result.exitCode, 3) << result.output;
  EXPECT_EQ(Read("out/X.TVP"), "* X.TVP\nCLEAR\n* EOF X.TVP\n");
  EXPECT_EQ(Read("out/sub/X.TVP"), "* X.TVP\nRETURN\n* EOF X.TVP\n");
  EXPECT_TRUE(Has(Read("out/X.SPX.TVP"), "* EOF X.SPX.TVP\n"));
  EXPECT_TRUE(fs::exists(dir / "out/EVIM.v2.TVP"));
  EXPECT_TRUE(fs::exists(dir / "out/deeper/more/y.TVP"));
  // The damaged file's partial output is taken away; nothing is made for
  // the text file or through the link.
  EXPECT_FALSE(fs::exists(dir / "out/sub/CUT.TVP"));
  EXPECT_FALSE(fs::exists(dir / "out/sub/notes.txt.TVP"));
  EXPECT_FALSE(fs::exists(dir / "out/sub/loop"));
  std::size_t outputs = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir / "out")) {
    if (entry.is_regular_file()) ++outputs;
  }
  EXPECT_EQ(outputs, 5u);

  // Folder after folder in name order: the folder's own files first.
  std::size_t top = result.output.find("Tavrining: app/X.FXP\n");
  std::size_t deeper = result.output.find("Tavrining: app/deeper/more/y.fxp\n");
  std::size_t sub = result.output.find("Tavrining: app/sub/X.FXP\n");
  EXPECT_LT(top, deeper);
  EXPECT_LT(deeper, sub);
  EXPECT_NE(sub, std::string::npos) << result.output;
  EXPECT_TRUE(Has(result.output, "\a*** app/sub/CUT.FXP Failed: Disk Read Error at $")) << result.output;
  std::size_t summary = result.output.find("\n*** Files decoded: 5\n");
  ASSERT_NE(summary, std::string::npos) << result.output;
  std::string tail = result.output.substr(summary);
  EXPECT_TRUE(Has(tail, "*** Decoded with decoding errors: 0\n"
                        "*** Recognised, not decoded: 1\n"
                        "    app/sub/notes.txt: a file of unknown type\n"
                        "*** Failed: 1\n"
                        "    app/sub/CUT.FXP: Disk Read Error at $"))
      << tail;
  EXPECT_TRUE(Has(tail, "\n\n" + std::string(kEndRun))) << tail;
}

// A folder the walk cannot enter, and one whose path is longer than the host
// takes, are failures of the run with their names, not silent gaps.
TEST_F(WholeApplication, TreeFoldersThatCannotBeSearchedAreFailuresOfTheRun) {
  const fs::path app = dir.path + "/app";
  fs::create_directories(app / "locked");
  fixture::WriteFile((app / "A.FXP").string(), Program());
  fixture::WriteFile((app / "locked/B.FXP").string(), Program());
  // Created step by step: a path this long cannot be given to the host whole.
  const std::string part(200, 'd');
  std::string deep = "app/";
  {
    fs::path here = fs::current_path();
    fs::current_path(app);
    while (deep.size() < 4200) {
      fs::create_directory(part);
      fs::current_path(part);
      deep += part + "/";
    }
    fs::current_path(here);
  }
  // Root reads any folder: the program runs as another user then.
  if (::geteuid() == 0) {
    options.userId = 65534;
    fs::permissions(dir.path, fs::perms::all, fs::perm_options::add);  // for its outputs
  }
  fs::permissions(app / "locked", fs::perms::none);
  fixture::RunResult result = Run({"-W", "--recursive", "-Sapp", "-Oout", "*.FXP"});
  fs::permissions(app / "locked", fs::perms::owner_all);
  EXPECT_EQ(result.exitCode, 4) << result.output;  // the worst: the path the host cannot take
  EXPECT_TRUE(fs::exists(dir / "out/A.TVP")) << result.output;
  EXPECT_TRUE(Has(result.output, "\a*** app/locked/ Failed: File Access Denied\n")) << result.output;
  std::size_t summary = result.output.find("\n*** Files decoded: 1\n");
  ASSERT_NE(summary, std::string::npos) << result.output;
  std::string tail = result.output.substr(summary);
  EXPECT_TRUE(Has(tail, "*** Failed: 2\n    app/" + part + "/")) << tail;
  EXPECT_TRUE(Has(tail, "/: Illegal File or Path Name!\n    app/locked/: File Access Denied\n")) << tail;
}

// A name that matched nothing is in the summary too; the exit code stays.
TEST_F(WholeApplication, NamesThatMatchNothingAreCountedInTheSummary) {
  fixture::WriteFile(dir / "A.FXP", Program());
  for (const char* walk : {"--keep-going", "--recursive"}) {
    fixture::RunResult result = Run({"-W", walk, "A", "MISSING", "*.SPX"});
    EXPECT_EQ(result.exitCode, 0) << walk;
    EXPECT_TRUE(Has(result.output, "*** Failed: 0\n*** Not found: 2\n    MISSING.FXP\n    *.SPX\n\n")) << result.output;
  }
  fixture::RunResult found = Run({"-W", "--keep-going", "A"});
  EXPECT_FALSE(Has(found.output, "Not found")) << found.output;
}

// The README's recipe, run as written on an application with its sources
// beside the compiled files: every compiled file is decoded and nothing of
// the sources crowds the summary.
TEST_F(WholeApplication, TheReadmeRecipeDecodesTheCompiledFilesAlone) {
  std::ifstream readme(std::string(TAVRIN_SOURCE_DIR) + "/README.md");
  std::string line, recipe;
  bool inSection = false;
  while (std::getline(readme, line)) {
    if (line.starts_with("## ")) inSection = line == "## Recovering a whole application";
    if (inSection && line.starts_with("tavrin ")) recipe = line;
  }
  ASSERT_FALSE(recipe.empty());
  std::vector<std::string> arguments;
  std::istringstream words(recipe.substr(std::string("tavrin ").size()));
  for (std::string word; words >> word;) {
    if (word.size() >= 2 && word.front() == '\'' && word.back() == '\'') word = word.substr(1, word.size() - 2);
    arguments.push_back(word);
  }
  fs::create_directories(dir / "app/sub");
  fixture::WriteFile(dir / "app/MAIN.FXP", Program());
  fixture::WriteFile(dir / "app/MAIN.PRG", {'C', 'L', 'E', 'A', 'R', '\n'});
  fixture::WriteFile(dir / "app/sub/FORM.SPX", Program2());
  fixture::WriteFile(dir / "app/sub/FORM.SPR", {'*', '\n'});
  fixture::WriteFile(dir / "app/sub/MENU.MPX", Program2());
  fixture::WriteFile(dir / "app/sub/Q.QPX", Program2());
  // The shipped forms: a form and a class library, each with its memo.
  WriteOneObjectForm(dir / "app/sub/ENTRY.SCX", dir / "app/sub/ENTRY.SCT", false, "form", "Form1");
  WriteOneObjectForm(dir / "app/LIB.VCX", dir / "app/LIB.VCT", true, "custom", "mytool");
  // The shipped applications: an image alone and one inside an executable.
  fixture::App shop;
  shop.vfp = false;
  shop.build1 = 0xFF;
  shop.members = {{0, "C:\\TEMP\\", "START.FXP", fixture::ObjectOf(Program2(), false), ""}};
  fixture::WriteFile(dir / "app/SHOP.APP", fixture::BuildApp(shop));
  fixture::WriteFile(dir / "app/sub/SETUP.EXE", fixture::BuildExe({{'A', fixture::BuildApp(shop)}}));
  fixture::RunResult result = Run(arguments);
  EXPECT_EQ(result.exitCode, 0) << recipe << "\n" << result.output;
  EXPECT_TRUE(Has(result.output, "*** Files decoded: 8\n*** Decoded with decoding errors: 0\n"
                                 "*** Recognised, not decoded: 0\n*** Failed: 0\n\n"))
      << result.output;
  for (const char* output : {"MAIN.TVP", "sub/FORM.SPX.TVP", "sub/MENU.MPX.TVP", "sub/Q.QPX.TVP", "sub/ENTRY.SCX.TVP",
                             "LIB.VCX.TVP", "SHOP.APP.d/START.TVP", "sub/SETUP.EXE.d/START.TVP"}) {
    EXPECT_TRUE(fs::exists(dir / ("app-decoded/" + std::string(output)))) << output;
  }
}

TEST_F(WholeApplication, OutputFolderInsideTheTreeIsNotSearched) {
  fs::create_directories(dir / "src/out");
  fixture::WriteFile(dir / "src/A.FXP", Program());
  // A second run over the same tree finds its outputs in out/, but does
  // not decode them.
  for (int run = 0; run < 2; ++run) {
    fixture::RunResult result = Run({"-W", "--recursive", "-Ssrc", "-Osrc/out", "*.*"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Has(result.output, "*** Files decoded: 1\n")) << result.output;
    EXPECT_FALSE(Has(result.output, "Tavrining: src/out/")) << result.output;
  }
  EXPECT_TRUE(fs::exists(dir / "src/out/A.TVP"));
  EXPECT_FALSE(fs::exists(dir / "src/out/out"));
}

}  // namespace
