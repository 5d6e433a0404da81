// An encrypted Visual FoxPro program is decoded as its plain form, says that
// it was decrypted and how, and with --decrypt leaves its plain form beside
// the outputs; one that no key decrypts keeps its verdict.
#include <gtest/gtest.h>

#include <string>

#include "format/vfp_crypt.h"
#include "settings/settings.h"
#include "support/decode_harness.h"
#include "support/run_program.h"
#include "support/vfp_builder.h"

namespace {

using fixture::Bytes;

Bytes PlainProgram() {
  using namespace fixture;
  Vfp object;
  object.main.names = {"CUSTOMER", "TOTAL"};
  object.main.lines = {Record2(0x54, Name(1), 0x10, Expr(Long(99999))), Record2(0x54, Name(0), 0x10, Expr(Long(7)))};
  VfpProc printit{"PrintIt", 0, 0xFFFF, {}};
  printit.block.names = {"TOTAL"};
  printit.block.lines = {Record2(0x02, Expr(Name(0)))};
  object.procedures = {printit};
  return BuildVfp(object);
}

constexpr format::vfpcrypt::CryptKey kKey{0x2538, 247, 215};
constexpr const char* kInfoLine =
    "The file was encrypted: it was decrypted with key $2538 and tables of 247 and 215 bytes, and its header "
    "rebuilt (release read as $20).\n";

struct VfpEncryptedRun : ::testing::Test {
  void SetUp() override {
    settings::TheSettings() = settings::Settings{};
    settings::TheSettings().informationFile = true;
  }
  void TearDown() override { settings::TheSettings() = settings::Settings{}; }
};

TEST_F(VfpEncryptedRun, DecodesAsItsPlainFormAndSaysHowItWasDecrypted) {
  Bytes plain = PlainProgram();
  testing_support::MemoryDecode expected = testing_support::DecodeInMemory(plain);
  testing_support::MemoryDecode got = testing_support::DecodeInMemory(format::vfpcrypt::EncryptPlain(plain, kKey, true));
  ASSERT_EQ(got.endCode, -1) << got.screen;
  ASSERT_FALSE(expected.decoded.empty());
  EXPECT_EQ(got.decoded, expected.decoded);
  EXPECT_NE(got.screen.find("PROG.FXP was complied with Visual FoxPro, compiler release $20\n"
                            "PROG.FXP was encrypted: decrypted with key $2538 and tables of 247 and 215 bytes, its "
                            "header rebuilt (release read as $20).\n"),
            std::string::npos)
      << got.screen;
  // Apart from that line the information file is the plain one's.
  std::string information = got.information;
  std::size_t at = information.find(kInfoLine);
  ASSERT_NE(at, std::string::npos) << information;
  information.erase(at, std::string(kInfoLine).size());
  EXPECT_EQ(information, expected.information);
}

TEST_F(VfpEncryptedRun, WhereNoKeyReadsTheVerdictStays) {
  Bytes bytes = format::vfpcrypt::EncryptPlain(PlainProgram(), kKey, true);
  bytes[bytes.size() - 32 - 25 + 6] ^= 0x55;  // the trailer's path area points elsewhere
  testing_support::MemoryDecode got = testing_support::DecodeInMemory(bytes);
  EXPECT_NE(got.screen.find("PROG.FXP is an encrypted Visual FoxPro file.\n"), std::string::npos) << got.screen;
  EXPECT_TRUE(got.decoded.empty());
}

TEST(VfpEncryptedEndToEnd, DecryptWritesThePlainFormBesideTheInput) {
  fixture::TempDir dir;
  Bytes plain = PlainProgram();
  Bytes encrypted = format::vfpcrypt::EncryptPlain(plain, kKey, true);
  fixture::WriteFile(dir / "PROG.FXP", encrypted);
  fixture::RunOptions options;
  options.directory = dir.path;
  fixture::RunResult run = fixture::RunTavrin({"-W", "--decrypt", "PROG"}, options);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The plain form as compiled, but for the check value the header rebuild cannot know.
  plain[0x27] = plain[0x28] = 0;
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.PLAIN.FXP"), std::string(plain.begin(), plain.end()));
  EXPECT_EQ(fixture::ReadWholeFile(dir / "PROG.FXP"), std::string(encrypted.begin(), encrypted.end()));
  EXPECT_NE(run.output.find("Decrypted: PROG.PLAIN.FXP"), std::string::npos) << run.output;
}

}  // namespace
