// The DOS services on a real temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/directory.h"
#include "screen/dos_services.h"
#include "support/fxp_builder.h"
#include "support/run_program.h"

namespace {

struct DosServices : ::testing::Test {
  fixture::TempDir dir;
  std::string root = dir.path + "/";
  void SetUp() override {
    std::filesystem::create_directory(root + "SRC");
    fixture::WriteFile(root + "SRC/b.fxp", {});
    fixture::WriteFile(root + "SRC/A.FXP", {});
    fixture::WriteFile(root + "SRC/c.prg", {});
    fixture::WriteFile(root + "SRC/.hidden.fxp", {});
    fixture::WriteFile(root + "SRC/TEST", {});
    std::filesystem::create_directory(root + "SRC/sub.fxp");
    fixture::WriteFile(root + "PROG.FXP", {});
  }
};

TEST(MatchesMask, DosRulesWithoutRegardToCase) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.FXP", "prog.fxp", true},   {"*.FXP", "PROG.FXP", true},   {"*.FXP", "prog.prg", false},
      {"*.*", "README", true},       {"*.*", "a.b.c", true},        {"TEST.", "TEST", true},
      {"TEST.", "TEST.FXP", false},  {"P?OG.FXP", "prog.fxp", true}, {"P?OG.FXP", "PRROG.FXP", false},
      {"*.FXP", "a.b.fxp", true},    {"*.FXP", ".hidden.fxp", false}, {".*", ".hidden", true},
      {"*", "README", true},         {"*", "x.fxp", false},         {"A*B*C.*", "aXXbYYc.txt", true},
      {"A*B*C.*", "aXXbYY.txt", false}, {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::MatchesMask(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

TEST_F(DosServices, FindFileListsPlainMatchesSortedThenEnds) {
  std::uint16_t attribute = 0x20;
  std::string name;
  std::vector<std::string> found;
  for (std::uint16_t code = screen::FindFile(root + "SRC/*.FXP", attribute, name, false); code == 0;
       code = screen::FindFile(root + "SRC/*.FXP", attribute, name, true)) {
    EXPECT_EQ(attribute, 0x20);
    found.push_back(name);
    attribute = 0x20;
  }
  EXPECT_EQ(found, (std::vector<std::string>{"A.FXP", "b.fxp"}));
  EXPECT_EQ(screen::FindFile("", attribute, name, true), 274);

  attribute = 0x10;
  ASSERT_EQ(screen::FindFile(root + "SRC/*.*", attribute, name, false), 0);
  std::vector<std::string> withDirectories = {name};
  while (screen::FindFile("", attribute, name, true) == 0) withDirectories.push_back(name);
  EXPECT_EQ(withDirectories, (std::vector<std::string>{"A.FXP", "TEST", "b.fxp", "c.prg", "sub.fxp"}));

  EXPECT_EQ(screen::FindFile(root + "SRC/*.XYZ", attribute, name, false), 258);
  EXPECT_EQ(screen::FindFile(root + "NONE/*.FXP", attribute, name, false), 259);
}

TEST_F(DosServices, SplitSearchSpecOnRealPaths) {
  struct Case {
    std::string searchSpec;
    bool result;
    std::string mask;
    std::string directory;
  };
  const Case cases[] = {
      {"", true, "*.*", ""},
      {"C:", true, "C:*.*", "C:"},
      {root + "SRC/", true, root + "SRC/*.*", root + "SRC/"},
      {root + "SRC", true, root + "SRC/*.*", root + "SRC/"},
      {root + "SRC/*.FXP", true, root + "SRC/*.FXP", root + "SRC/"},
      {root + "SRC/b.fxp", true, root + "SRC/b.fxp", root + "SRC/"},
      {root + "NONE/X.FXP", true, root + "NONE/X.FXP", root + "NONE/"},
      {root + "SRC/X.FXP", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string mask, directory;
    bool result = screen::SplitSearchSpec(c.searchSpec, mask, directory);
    EXPECT_EQ(result, c.result) << c.searchSpec;
    if (c.result) {
      EXPECT_EQ(mask, c.mask) << c.searchSpec;
      EXPECT_EQ(directory, c.directory) << c.searchSpec;
    }
  }
  // An existing file without any separator: an empty directory.
  std::string previous = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir(dir.path.c_str()), 0);
  std::string mask, directory;
  EXPECT_TRUE(screen::SplitSearchSpec("PROG.FXP", mask, directory));
  EXPECT_EQ(directory, "");
  EXPECT_FALSE(screen::SplitSearchSpec("MISSING.FXP", mask, directory));
  ASSERT_EQ(::chdir(previous.c_str()), 0);
}

TEST_F(DosServices, AttributesCurrentDirectoryAndTheTrap) {
  std::uint16_t attribute = 0;
  EXPECT_EQ(screen::FileAttributes(root + "SRC", false, attribute), 0);
  EXPECT_EQ(attribute, 0x10);
  EXPECT_EQ(screen::FileAttributes(root + "PROG.FXP", false, attribute), 0);
  EXPECT_EQ(attribute, 0x20);
  EXPECT_EQ(screen::FileAttributes("/dev/null", false, attribute), 0);
  EXPECT_EQ(attribute, 0x04);
  EXPECT_EQ(screen::FileAttributes(root + "NOPE", false, attribute), 258);
  EXPECT_EQ(screen::FileAttributes(root + "NOPE/X", false, attribute), 259);

  std::string previous = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir("/"), 0);
  std::string text;
  EXPECT_EQ(screen::CurrentDirectory(0, text), 0);
  EXPECT_EQ(text, "/");
  ASSERT_EQ(::chdir(dir.path.c_str()), 0);
  EXPECT_EQ(screen::CurrentDirectory(0, text), 0);
  EXPECT_EQ(std::filesystem::path(text), std::filesystem::canonical(dir.path));
  ASSERT_EQ(::chdir(previous.c_str()), 0);

  // A device error caught by the trap is preferred to the service's answer.
  screen::InstallCriticalErrorTrap();
  screen::ReportCriticalError(0);
  EXPECT_EQ(screen::FileAttributes(root + "SRC", false, attribute), 255);
  screen::ReportCriticalError(2);
  EXPECT_EQ(screen::TakeCriticalError(), 2);
  EXPECT_EQ(screen::TakeCriticalError(), 0);
  screen::RemoveCriticalErrorTrap();
  screen::ReportCriticalError(2);  // no trap: nothing is recorded
  EXPECT_EQ(screen::FileAttributes(root + "SRC", false, attribute), 0);
}

}  // namespace
