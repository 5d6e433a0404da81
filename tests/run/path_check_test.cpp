#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/run_end.h"
#include "run/path_check.h"
#include "support/decode_harness.h"
#include "support/fxp_builder.h"
#include "support/run_program.h"

namespace {

TEST(CheckPathAndName, AcceptsAndAdjustsPathsAndNames) {
  fixture::TempDir dir;
  std::filesystem::create_directory(dir / "Src");
  fixture::WriteFile(dir / "Src/notes.backup", {});
  fixture::WriteFile(dir / "file.txt", {});
  struct Case {
    std::string path, name;
    std::string checkedPath, checkedName;
  };
  const Case cases[] = {
      {"", "PROG.FXP", "", "PROG.FXP"},
      {dir / "Src", "prog.fxp", dir / "Src/", "prog.fxp"},   // case kept, separator added
      {dir / "Src/", "TEST.", dir / "Src/", "TEST."},
      {"C:", "PROG.FXP", "C:", "PROG.FXP"},                  // no separator after a colon
      {"", "B:PROG.FXP", "B:", "PROG.FXP"},
      {"C:/SRC/", "B:PROG.FXP", "C:/SRC/", "PROG.FXP"},     // a path with a colon stays
      {dir / "none/deeper", "X.FXP", dir / "none/deeper/", "X.FXP"},  // path not found counts as a pattern
      {dir / "file.txt", "X.FXP", dir / "file.txt/", "X.FXP"},
      {"", "Src/*.FXP", "Src/", "*.FXP"},                    // a directory in the name joins the path
      {dir / "Src", "sub/p.fxp", dir / "Src/sub/", "p.fxp"},
      {dir / "Src", "/abs/p.fxp", "/abs/", "p.fxp"},
      {"", "a.b/x.fxp", "a.b/", "x.fxp"},                    // the extension is the name's, not the directory's
      {"", "ABC", "", "ABC"},
      {"", "EVIM.v2.FXP", "", "EVIM.v2.FXP"},                // the extension follows the last "."
      {dir / "Src", "notes.backup", dir / "Src/", "notes.backup"},  // a name on the disk is never refused
  };
  for (const Case& c : cases) {
    std::string path = c.path, name = c.name;
    int code = testing_support::RunEndCode([&] { run::CheckPathAndName(path, name); });
    EXPECT_EQ(code, -1) << c.path << " " << c.name;
    EXPECT_EQ(path, c.checkedPath) << c.path << " " << c.name;
    EXPECT_EQ(name, c.checkedName) << c.path << " " << c.name;
  }
}

TEST(CheckPathAndName, RefusesWithCode303) {
  fixture::TempDir dir;
  std::filesystem::create_directory(dir / "Src");
  const std::pair<std::string, std::string> cases[] = {
      {"", "X.FXPP"},
      {"", "README"},
      {dir / "missing", "X.FXP"},      // file not found in an existing directory
      {dir / "src", "X.FXP"},          // the directory is "Src": case matters
  };
  for (const auto& [path, name] : cases) {
    std::string p = path, n = name;
    EXPECT_EQ(testing_support::RunEndCode([&] { run::CheckPathAndName(p, n); }), 303) << path << " " << name;
  }
  // The end names what was refused.
  std::string path = dir / "missing", name = "X.FXP";
  try {
    run::CheckPathAndName(path, name);
    ADD_FAILURE() << "accepted";
  } catch (const platform::RunEnded& end) {
    EXPECT_EQ(end.subject, dir / "missing");
  }
  path.clear();
  name = "X.FXPP";
  try {
    run::CheckPathAndName(path, name);
    ADD_FAILURE() << "accepted";
  } catch (const platform::RunEnded& end) {
    EXPECT_EQ(end.subject, "X.FXPP");
  }
}

TEST(WithHostSeparators, BackslashIsASeparator) {
  EXPECT_EQ(run::WithHostSeparators("C:\\SRC\\A.FXP"), "C:/SRC/A.FXP");
  EXPECT_EQ(run::WithHostSeparators("plain"), "plain");
}

}  // namespace
