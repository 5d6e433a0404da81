#include <gtest/gtest.h>

#include <string>

#include "container/member_path.h"

namespace {

TEST(MemberPath, StoredNamesStayInsideTheOutputFolder) {
  struct Case {
    const char* directory;
    const char* fileName;
    const char* folder;
    const char* name;
    bool renamed;
  };
  const Case cases[] = {
      {"source\\", "thor.vcx", "source/", "thor.vcx", false},
      {".\\", "hexedit.scx", "", "hexedit.scx", false},
      {"", "main.fxp", "", "main.fxp", false},
      {"..\\..\\libs\\", "base.vcx", "__/__/libs/", "base.vcx", true},
      {"c:\\temp\\", "x.bmp", "c_/temp/", "x.bmp", true},
      {"C:", "x.bmp", "C_/", "x.bmp", true},
      {"\\sistemas\\", "lee.prg", "_/sistemas/", "lee.prg", true},
      {"/etc/", "passwd", "_/etc/", "passwd", true},
      {"a\x01" "b\\", "c\x1f.txt", "a_b/", "c_.txt", true},
      {"forms\\", "..", "forms/", "__", true},
      {"", "...", "", "___", true},
      {"", "..\\..\\evil.txt", "__/__/", "evil.txt", true},
      {"x\\", "", "x/", "member7", true},
      {"", "d:evil.txt", "", "d_evil.txt", true},
  };
  for (const Case& c : cases) {
    container::MemberPath path = container::SafeMemberPath(c.directory, c.fileName, "member7");
    EXPECT_EQ(path.folder, c.folder) << c.directory << " | " << c.fileName;
    EXPECT_EQ(path.name, c.name) << c.directory << " | " << c.fileName;
    EXPECT_EQ(path.renamed, c.renamed) << c.directory << " | " << c.fileName;
  }
}

TEST(MemberPath, APartLongerThanTheHostTakesIsCut) {
  container::MemberPath path = container::SafeMemberPath(std::string(300, 'd'), std::string(400, 'n'), "m");
  EXPECT_EQ(path.folder, std::string(255, 'd') + "/");
  EXPECT_EQ(path.name, std::string(255, 'n'));
  EXPECT_TRUE(path.renamed);
}

}  // namespace
