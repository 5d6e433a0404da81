#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "container/image.h"
#include "container/program_member.h"
#include "container/source.h"
#include "support/app_builder.h"
#include "support/decode_harness.h"
#include "support/vfp_builder.h"

namespace {

using fixture::Bytes;

fixture::Vfp VfpProgram() { return fixture::SmallVfpProgram("ORDERS.FXP", "C:\\APP\\ORDERS.PRG"); }

fixture::Fxp2 FoxPro2Program(bool debug) {
  fixture::Fxp2 program;
  program.main.lines = {fixture::Record2(0x0E)};
  fixture::Block block;
  block.lines = {fixture::Record2(0x42)};
  program.procedures.push_back(fixture::Proc("SHOW", block));
  program.debug = debug;
  program.ownName = "ORDERS.FXP";
  return program;
}

// Built without debug information, the compiler leaves the block-info and
// line-table fields and the source path 0.
Bytes WithoutDebugInformation(Bytes file) {
  for (std::size_t field : {0x0AU, 0x0EU, 0x12U, 0x1AU}) fixture::Poke32(file, 0x2A + field, 0);
  return file;
}

fixture::Vfp VfpProgramWithoutDebugInformation() {
  fixture::Vfp program = VfpProgram();
  program.noDebug = true;
  return program;
}

// The member as an application holds it, its header naming `named` in the
// image's name area, read back, wrapped. The picture's long directory puts
// that name past the end of the wrapped file's own path area.
Bytes WrappedMember(const Bytes& loose, bool vfp, const std::string& named, const std::string& sourcePath) {
  fixture::App app;
  app.vfp = vfp;
  app.build1 = vfp ? 0x20 : 0xFF;
  app.members = {{6, "c:\\program files\\orders\\pictures\\", "logo.bmp", Bytes(7, 0x42), ""},
                 {0, "c:\\temp\\", "ORDERS.FXP", fixture::ObjectOf(loose, vfp), named}};
  Bytes bytes = fixture::BuildApp(app);
  container::Source source = container::MemorySource(bytes);
  container::Image image;
  std::string problem;
  EXPECT_EQ(container::ReadImage(source, 0, source.size, image, problem), container::ImageState::Plain);
  std::vector<std::uint8_t> member;
  EXPECT_TRUE(container::ReadMember(source, image, image.members[1], member));
  EXPECT_TRUE(container::IsProgramObject(image.family, member));
  EXPECT_EQ(container::SourcePathOf(image, member), sourcePath);
  Bytes file;
  EXPECT_TRUE(container::WrapProgram(image, image.members[1], member, file));
  EXPECT_FALSE(container::WrapProgram(image, image.members[0], Bytes(7, 0x42), file));
  return file;
}

TEST(ProgramMember, WrappedMemberDecodesAsTheLooseProgramItCameFrom) {
  struct Case {
    const char* what;
    Bytes loose;
    bool vfp;
    std::string named;   // what the member's source-path field names in the image
    std::string source;  // what the member is read to name
  };
  const Case cases[] = {
      {"Visual FoxPro", fixture::BuildVfp(VfpProgram()), true, "orders.prg", "orders.prg"},
      {"FoxPro 2.x", fixture::Build2(FoxPro2Program(true)), false, "ORDERS.PRG", "ORDERS.PRG"},
      {"FoxPro 2.x without debug information", WithoutDebugInformation(fixture::Build2(FoxPro2Program(false))), false,
       "", ""},
      // A Visual FoxPro build without debug information still fills the
      // field with an offset into the image's names.
      {"Visual FoxPro without debug information, a source named", fixture::BuildVfp(VfpProgramWithoutDebugInformation()),
       true, "c:\\compv\\orders.prg", ""},
  };
  for (const Case& c : cases) {
    Bytes wrapped = WrappedMember(c.loose, c.vfp, c.named, c.source);
    testing_support::MemoryDecode expected = testing_support::DecodeInMemory(c.loose, "ORDERS.FXP");
    testing_support::MemoryDecode got = testing_support::DecodeInMemory(wrapped, "ORDERS.FXP");
    EXPECT_EQ(got.endCode, -1) << c.what << "\n" << got.screen;
    EXPECT_EQ(got.decoded, expected.decoded) << c.what;
    // The wrapped file is a complete one: its trailer where the header says.
    const std::size_t trailerField = c.vfp ? 0x09 : 0x0A;
    const std::size_t trailerSize = c.vfp ? 25 : 17;
    ASSERT_GT(wrapped.size(), trailerField + 4);
    EXPECT_EQ(container::U32(wrapped.data() + trailerField), wrapped.size() - trailerSize) << c.what;
  }
}

}  // namespace
