// A scrambled FoxPro 2.x input is decoded as its plain form, says that it
// was decrypted, and with --decrypt leaves its plain form beside the
// outputs; one that no state decrypts keeps its verdict.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "format/fef2_scramble.h"
#include "settings/settings.h"
#include "support/decode_harness.h"
#include "support/fxp_builder.h"
#include "support/run_program.h"

namespace {

using fixture::Bytes;

Bytes PlainProgram() {
  using namespace fixture;
  Fxp2 file;
  file.main.names = {"CUSTOMER", "TOTAL"};
  file.main.lines = {Record2(0x51, Name(0)), Record2(0x54, Name(1), 0x10, Expr(Long(99999)))};
  Procedure printit = Proc("PRINTIT");
  printit.block.names = {"TOTAL"};
  printit.block.lines = {Record2(0x02, Expr(Name(0)))};
  file.procedures = {printit};
  return Build2(file);
}

struct ScrambledRun : ::testing::Test {
  void SetUp() override {
    settings::TheSettings() = settings::Settings{};
    settings::TheSettings().informationFile = true;
  }
  void TearDown() override { settings::TheSettings() = settings::Settings{}; }
};

TEST_F(ScrambledRun, DecodesAsItsPlainFormAndSaysItWasDecrypted) {
  Bytes plain = PlainProgram();
  testing_support::MemoryDecode expected = testing_support::DecodeInMemory(plain);
  testing_support::MemoryDecode got =
      testing_support::DecodeInMemory(format::fef2::ScramblePlain(plain, 0x2996, true));
  ASSERT_EQ(got.endCode, -1) << got.screen;
  EXPECT_EQ(got.decoded, expected.decoded);
  EXPECT_NE(got.decoded.find("PROCEDURE printit"), std::string::npos) << got.decoded;
  EXPECT_NE(got.screen.find("PROG.FXP was complied with version 2.5/2.6 of FOXPRO\n"
                            "PROG.FXP was scrambled: decrypted with key $2996, its header rebuilt.\n"),
            std::string::npos)
      << got.screen;
  EXPECT_NE(got.information.find("The file was scrambled: it was decrypted with key $2996 and its header rebuilt."),
            std::string::npos)
      << got.information;
  // Apart from that line the information file is the plain one's.
  std::string information = got.information;
  information.erase(information.find("The file was scrambled"),
                    std::string("The file was scrambled: it was decrypted with key $2996 and its header rebuilt.\n").size());
  EXPECT_EQ(information, expected.information);
}

TEST_F(ScrambledRun, WhereNoStateReadsEveryMarkKeepsTheEncryptedVerdict) {
  for (auto [b2, b3] : {std::pair{0xFE, 0xFF}, std::pair{0xFC, 0xFF}, std::pair{0xFC, 0xFC}, std::pair{0xFE, 0xFC}}) {
    Bytes bytes = format::fef2::ScramblePlain(PlainProgram(), 0x1D7C, true);
    bytes[2] = static_cast<std::uint8_t>(b2);
    bytes[3] = static_cast<std::uint8_t>(b3);
    bytes[bytes.size() - 40] ^= 0x55;  // the trailer no longer reads
    testing_support::MemoryDecode got = testing_support::DecodeInMemory(bytes);
    EXPECT_NE(got.screen.find("PROG.FXP is an encrypted FoxPro 2.x file.\n"), std::string::npos) << got.screen;
    EXPECT_TRUE(got.decoded.empty());
  }
}

TEST_F(ScrambledRun, DecryptedImageGetsItsPlainFormsVerdictAndNamesTheGuessedMainProgram) {
  using namespace fixture;
  Image2 image;
  image.members.push_back({2, Bytes(500, 0x20), "SOURCE\\", "CODES.DBF"});
  image.members.push_back({0, ProgramMember2(PlainProgram()), "C:\\TEMP\\", "MAIN.FXP"});
  image.members.push_back({0, ProgramMember2(PlainProgram()), "C:\\TEMP\\", "MORE.FXP"});
  image.mainIndex = 1;
  Bytes plain = BuildImage2(image);
  testing_support::MemoryDecode expected = testing_support::DecodeInMemory(plain, "APP.APP");
  testing_support::MemoryDecode got =
      testing_support::DecodeInMemory(format::fef2::ScramblePlain(plain, 0x6996, false), "APP.APP");
  EXPECT_EQ(got.decoded, expected.decoded);
  EXPECT_EQ(got.screen, expected.screen +
                            "APP.APP was scrambled: decrypted with key $6996, its header rebuilt; an image of 3 "
                            "members, the main program guessed to be member 2.\n");
}

TEST(ScrambledEndToEnd, DecryptWritesThePlainFormBesideTheOutputsNeverOverTheInput) {
  fixture::TempDir dir;
  Bytes plain = PlainProgram();
  Bytes scrambled = format::fef2::ScramblePlain(plain, 0x0451, true);
  fixture::WriteFile(dir / "PROG.FXP", scrambled);
  fixture::RunOptions options;
  options.directory = dir.path;

  // Outputs beside the input: the plain form takes a name of its own.
  fixture::RunResult run = fixture::RunTavrin({"-W", "--decrypt", "PROG"}, options);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.PLAIN.FXP"), std::string(plain.begin(), plain.end()));
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.FXP"), std::string(scrambled.begin(), scrambled.end()));
  EXPECT_NE(run.output.find("Decrypted: PROG.PLAIN.FXP"), std::string::npos) << run.output;

  // The plain form decodes to the same text as the scrambled file did.
  std::string decoded = fixture::ReadWholeFile(dir / "PROG.TVP");
  std::filesystem::create_directory(dir / "plain");
  run = fixture::RunTavrin({"-W", "-Oplain", "PROG.PLAIN.FXP"}, options);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string again = fixture::ReadWholeFile(dir / "plain/PROG.PLAIN.TVP");
  for (std::size_t at; (at = again.find("PROG.PLAIN.TVP")) != std::string::npos;) again.replace(at, 14, "PROG.TVP");
  EXPECT_EQ(again, decoded);

  // Without the flag nothing but the decoded text is written.
  std::filesystem::remove(dir / "PROG.PLAIN.FXP");
  run = fixture::RunTavrin({"-W", "PROG"}, options);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG.PLAIN.FXP"));
}

}  // namespace
