#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "container/executable.h"
#include "container/image.h"
#include "container/source.h"
#include "support/app_builder.h"

namespace {

using fixture::AppMember;
using fixture::Bytes;

fixture::App SmallApp() {
  fixture::App app;
  app.mainIndex = 1;
  app.members = {
      {9, "forms\\", "main.scx", Bytes(40, 0x30), ""},
      {0, "c:\\temp\\", "main.fxp", Bytes(60, 0x11), "main.prg"},
      {3, "forms\\", "main.sct", Bytes(20, 0x22), ""},
  };
  return app;
}

container::ImageState Read(const Bytes& bytes, container::Image& image, std::string& problem) {
  container::Source source = container::MemorySource(bytes);
  return container::ReadImage(source, 0, source.size, image, problem);
}

TEST(ApplicationImage, DirectoryGivesEveryMemberWithItsNamesAndTheMainProgram) {
  for (bool vfp : {true, false}) {
    fixture::App app = SmallApp();
    app.vfp = vfp;
    app.build1 = vfp ? 0x20 : 0xFF;
    Bytes bytes = fixture::BuildApp(app);
    container::Image image;
    std::string problem;
    ASSERT_EQ(Read(bytes, image, problem), container::ImageState::Plain) << problem;
    EXPECT_EQ(image.family, vfp ? container::ImageFamily::VisualFoxPro : container::ImageFamily::FoxPro2);
    ASSERT_EQ(image.members.size(), 3U);
    EXPECT_TRUE(image.hasMain);
    EXPECT_EQ(image.mainIndex, 1);
    EXPECT_EQ(image.end, static_cast<std::int64_t>(bytes.size()));
    const container::Member& program = image.members[1];
    EXPECT_EQ(program.type, container::kProgramMember);
    EXPECT_EQ(program.directory, "c:\\temp\\");
    EXPECT_EQ(program.fileName, "main.fxp");
    EXPECT_EQ(program.end - program.start, 60U);
    EXPECT_TRUE(program.problem.empty());
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(container::ReadMember(container::MemorySource(bytes), image, image.members[2], read));
    EXPECT_EQ(read, Bytes(20, 0x22));
  }
}

TEST(ApplicationImage, FirstBytesNameEncryptedScrambledAndForeignImages) {
  struct Case {
    std::uint8_t b2, b3;
    container::ImageState state;
  };
  for (const Case& c : {Case{0xEE, 0x41, container::ImageState::Encrypted},
                        Case{0xFE, 0xFF, container::ImageState::Scrambled},
                        Case{0xFC, 0xFC, container::ImageState::Scrambled},
                        Case{0xFD, 0xFF, container::ImageState::Plain},
                        Case{0x12, 0x34, container::ImageState::NotAnImage}}) {
    fixture::App app = SmallApp();
    app.vfp = false;
    app.build0 = c.b2;
    app.build1 = c.b3;
    container::Image image;
    std::string problem;
    EXPECT_EQ(Read(fixture::BuildApp(app), image, problem), c.state) << std::hex << int(c.b2) << " " << int(c.b3);
  }
  container::Image image;
  std::string problem;
  EXPECT_EQ(Read(Bytes{0xFE}, image, problem), container::ImageState::NotAnImage);
}

TEST(ApplicationImage, OffsetsPointingAnywhereEndCleanly) {
  const Bytes good = fixture::BuildApp(SmallApp());
  auto patch = [&](std::size_t at, std::uint32_t value) {
    Bytes bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
  };
  container::Image image;
  std::string problem;
  // The directory, the name area and its length out of the image.
  for (std::size_t field : {0x09U, 0x0DU, 0x11U}) {
    for (std::uint32_t value : {0U, 0xFFFFFFF0U, 0x7FFFFFFFU}) {
      if (field == 0x11 && value == 0) continue;  // an empty name area is one
      EXPECT_EQ(Read(patch(field, value), image, problem), container::ImageState::Damaged) << field << " " << value;
      EXPECT_FALSE(problem.empty());
    }
  }
  // A member's end past the name area, and one that overlaps the one before.
  ASSERT_EQ(Read(good, image, problem), container::ImageState::Plain);
  const std::size_t entries = image.directory;
  ASSERT_EQ(Read(patch(entries + 5, 0xFFFFFFFF), image, problem), container::ImageState::Plain);
  EXPECT_NE(image.members[0].problem.find("outside"), std::string::npos);
  Read(good, image, problem);
  ASSERT_EQ(Read(patch(entries + 25 + 1, image.members[0].start + 4), image, problem), container::ImageState::Plain);
  EXPECT_NE(image.members[1].problem.find("overlap"), std::string::npos);
  EXPECT_TRUE(image.members[2].problem.empty());
  std::vector<std::uint8_t> read;
  EXPECT_FALSE(container::ReadMember(container::MemorySource(good), image, image.members[1], read));
  // Names outside the name area are empty, not read past it.
  ASSERT_EQ(Read(patch(entries + 13, 0xFFFFFF00), image, problem), container::ImageState::Plain);
  EXPECT_EQ(image.members[0].fileName, "");
}

TEST(ApplicationImage, TheMostMembersADirectoryHoldsAreRead) {
  fixture::App app;
  app.members.resize(65535, AppMember{6, "", "f", Bytes(1, 0x41), ""});
  app.mainIndex = 65535;  // names no member
  Bytes bytes = fixture::BuildApp(app);
  container::Image image;
  std::string problem;
  ASSERT_EQ(Read(bytes, image, problem), container::ImageState::Plain) << problem;
  EXPECT_EQ(image.members.size(), 65535U);
  EXPECT_FALSE(image.hasMain);
  EXPECT_TRUE(image.members.back().problem.empty());
}

TEST(Executable, BlocksAreReadFromTheEndAndTheApplicationBlockIsTheImage) {
  Bytes image = fixture::BuildApp(SmallApp());
  Bytes icon = {0x00, 0x00, 0x01, 0x00, 0x01};
  Bytes exe = fixture::BuildExe({{'I', icon}, {'A', image}, {'B', Bytes(134, 0xFE)}});
  container::Source source = container::MemorySource(exe);
  ASSERT_TRUE(container::IsExecutable(source));
  std::vector<container::ExeBlock> blocks = container::ReadBlocks(source);
  ASSERT_EQ(blocks.size(), 3U);
  EXPECT_EQ(blocks[0].kind, 'B');
  EXPECT_EQ(blocks[1].kind, 'A');
  EXPECT_EQ(blocks[2].kind, 'I');
  EXPECT_EQ(blocks[2].start, 0x200);
  std::int64_t start = 0, length = 0;
  ASSERT_TRUE(container::FindApplication(blocks, start, length));
  EXPECT_EQ(Bytes(exe.begin() + start, exe.begin() + start + length), image);

  // A length that steps before the file's start ends the walk; so does the
  // loader, and so does a chain longer than any build has.
  Bytes bad = exe;
  bad[bad.size() - 1] = 0x7F;
  EXPECT_TRUE(container::ReadBlocks(container::MemorySource(bad)).empty());
  EXPECT_TRUE(container::ReadBlocks(container::MemorySource(Bytes{'M', 'Z', 0, 0})).empty());
  std::vector<std::pair<char, Bytes>> many(5000, {'C', Bytes{}});
  Bytes chain = fixture::BuildExe(many);
  std::vector<container::ExeBlock> capped = container::ReadBlocks(container::MemorySource(chain));
  EXPECT_LT(capped.size(), 5000U);
  EXPECT_FALSE(container::FindApplication(capped, start, length));
}

}  // namespace

namespace {

TEST(ApplicationImage, AFormsMemoIsTheMemoMemberOfItsFolderAndStem) {
  fixture::App app;
  app.members = {
      {3, "forms\\", "other.sct", Bytes(3, 0), ""},   {9, "forms\\", "Entry.scx", Bytes(3, 0), ""},
      {3, "libs\\", "entry.sct", Bytes(3, 0), ""},    {6, "forms\\", "entry.bmp", Bytes(3, 0), ""},
      {3, "FORMS\\", "ENTRY.SCT", Bytes(3, 0), ""},   {8, "libs\\", "base.vcx", Bytes(3, 0), ""},
  };
  Bytes bytes = fixture::BuildApp(app);
  container::Image image;
  std::string problem;
  ASSERT_EQ(Read(bytes, image, problem), container::ImageState::Plain);
  std::size_t memo = 99;
  ASSERT_TRUE(container::FindMemoPartner(image, 1, memo));
  EXPECT_EQ(memo, 4U);
  EXPECT_FALSE(container::FindMemoPartner(image, 5, memo));
  EXPECT_FALSE(container::FindMemoPartner(image, 6, memo));
}

}  // namespace
