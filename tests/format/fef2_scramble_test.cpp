// The scrambled FE F2 files: the generator and its two tables, the state
// search over files this project's own scrambler made from plain fixtures,
// and the bounds of the search on inputs that only carry the mark.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "format/fef2_scramble.h"
#include "support/fxp_builder.h"

namespace {

using format::fef2::MakeScrambleTables;
using format::fef2::ScrambledLayout;
using format::fef2::ScrambleTables;
using format::fef2::Unscrambled;
using fixture::Bytes;

TEST(ScrambleTables, LengthsFollowTheStatesLowBitsAndBContinuesA) {
  struct Case {
    std::uint16_t state;
    std::uint16_t p, q;
  };
  for (Case c : {Case{0x1D7C, 241, 263}, Case{0x0001, 251, 257}, Case{0x4002, 239, 271}, Case{0xFFFF, 273, 237}}) {
    ScrambleTables tables = MakeScrambleTables(c.state);
    EXPECT_EQ(tables.p, c.p) << c.state;
    EXPECT_EQ(tables.q, c.q) << c.state;
    // A begins with the state's own high byte; B takes the outputs after A's.
    std::uint16_t x = c.state;
    EXPECT_EQ(tables.a[0], x >> 8);
    for (int j = 0; j < tables.p; ++j) x = format::fef2::NextScrambleState(x);
    EXPECT_EQ(tables.b[0], x >> 8) << c.state;
  }
}

TEST(ScrambleTables, GeneratorStepsAsWorkedOutByHand) {
  // x' = 0x0C41 x + 0x3619 mod 65536: 1 -> 0x425A -> 0x46F3.
  ScrambleTables tables = MakeScrambleTables(1);
  EXPECT_EQ(tables.a[1], 0x42);
  EXPECT_EQ(tables.a[2], 0x46);
  EXPECT_EQ(format::fef2::NextScrambleState(0), 0x3619);
}

TEST(ScrambleTables, BitFifteenFlipsEveryEntryButNotTheKeystream) {
  ScrambleTables low = MakeScrambleTables(0x1234);
  ScrambleTables high = MakeScrambleTables(0x9234);
  for (int j = 0; j < low.p; ++j) EXPECT_EQ(low.a[j] ^ high.a[j], 0x80) << j;
  for (std::size_t at = 0; at < 70000; at += 97) {
    EXPECT_EQ(format::fef2::KeyByteAt(low, at), format::fef2::KeyByteAt(high, at)) << at;
  }
  // The keystream repeats only after p * q bytes.
  bool differs = false;
  for (std::size_t at = 0x2A; at < 0x2A + 2000 && !differs; ++at) {
    differs = format::fef2::KeyByteAt(low, at) != format::fef2::KeyByteAt(low, at + low.p);
  }
  EXPECT_TRUE(differs);
}

// Plain programs of every shape the layout check distinguishes.
std::vector<Bytes> PlainPrograms() {
  using namespace fixture;
  std::vector<Bytes> programs;
  Fxp2 withProcedures;
  withProcedures.main.names = {"CUSTOMER", "TOTAL"};
  withProcedures.main.lines = {Record2(0x51, Name(0)), Record2(0x54, Name(1), 0x10, Expr(Long(99999))),
                               TextRecord2("SET FILTER TO &cond")};
  Procedure printit = Proc("PRINTIT");
  printit.block.names = {"LINE"};
  printit.block.lines = {Record2(0x02, Expr(Name(0)))};
  withProcedures.procedures = {printit, Proc("EMPTY")};
  programs.push_back(Build2(withProcedures));

  Fxp2 noDebug = withProcedures;
  noDebug.debug = false;
  programs.push_back(Build2(noDebug));

  Fxp2 windows;
  windows.build1 = 0xFC;
  windows.main.names = {"X"};
  windows.main.lines = {Record2(0x54, Name(0), 0x10, Expr(Long(7)))};
  programs.push_back(Build2(windows));
  return programs;
}

TEST(Unscramble, ScrambledProgramsDecryptBackByteForByte) {
  const std::vector<Bytes> programs = PlainPrograms();
  // One state of each table length, and one with bit 15 set.
  for (std::uint16_t state : {0x1D7C, 0x0001, 0x2996, 0x7FFF, 0xC0DE}) {
    for (const Bytes& plain : programs) {
      ASSERT_TRUE(format::fef2::ProgramLayoutReads(plain));
      Bytes scrambled = format::fef2::ScramblePlain(plain, state, true);
      ASSERT_EQ(scrambled.size(), plain.size() + format::fef2::kScrambledProgramTail);
      EXPECT_TRUE(format::fef2::IsScrambledMark(scrambled[2], scrambled[3]));
      Unscrambled result;
      ASSERT_TRUE(format::fef2::Unscramble(scrambled, result)) << state;
      EXPECT_EQ(result.plain, plain) << state;
      EXPECT_EQ(result.state, state & 0x7FFF);
      EXPECT_EQ(result.layout, ScrambledLayout::Program);
      EXPECT_FALSE(result.mainGuessed);
    }
  }
}

fixture::Image2 SmallImage() {
  using namespace fixture;
  const std::vector<Bytes> programs = PlainPrograms();
  Image2 image;
  image.members.push_back({6, Bytes(300, 0x41), "SOURCE\\", "LOGO.BMP"});
  image.members.push_back({0, ProgramMember2(programs[0]), "C:\\TEMP\\", "MAIN.FXP"});
  image.members.push_back({2, Bytes(700, 0x20), "SOURCE\\", "CODES.DBF"});
  image.members.push_back({4, Bytes(1024, 0x07), "SOURCE\\", "CODES.CDX", true});
  image.members.push_back({0, ProgramMember2(programs[2]), "C:\\TEMP\\", "REPORT.FXP"});
  image.mainIndex = 1;
  return image;
}

TEST(Unscramble, ScrambledImageDecryptsWithItsGapsPlainAndTheMainProgramGuessed) {
  Bytes plain = fixture::BuildImage2(SmallImage());
  Bytes scrambled = format::fef2::ScramblePlain(plain, 0x3A51, false);
  // The scrambler leaves the zero gap before an aligned member plain.
  for (std::size_t at = 0x2A + 300 + fixture::ProgramMember2(PlainPrograms()[0]).size() + 700; at % 512 != 0; ++at) {
    ASSERT_EQ(plain[at], 0);
    scrambled[at] = 0;
  }
  Unscrambled result;
  ASSERT_TRUE(format::fef2::Unscramble(scrambled, result));
  EXPECT_EQ(result.layout, ScrambledLayout::Image);
  EXPECT_EQ(result.members, 5u);
  EXPECT_TRUE(result.mainGuessed);
  EXPECT_EQ(result.mainMember, 1u);  // the first program member: right here
  EXPECT_EQ(result.plain, plain);
}

TEST(Unscramble, NoStateReadsWhereTheLayoutDoesNot) {
  using namespace fixture;
  Bytes good = PlainPrograms()[0];
  auto put32 = [](Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  std::vector<Bytes> bad;
  // The trailer reads, the tables behind the code point anywhere.
  Bytes procedures = good;
  procedures[0x2A] = 0xFF;
  procedures[0x2B] = 0xFF;
  bad.push_back(procedures);
  Bytes farTable = good;
  put32(farTable, 0x30, 0x7FFFFFF0);
  bad.push_back(farTable);
  Bytes farLines = good;
  put32(farLines, 0x3C, 0xFFFFFFF0);
  bad.push_back(farLines);
  Bytes farBlock = good;
  std::size_t firstEntry = 0x2A + (good[0x30] | (good[0x31] << 8));
  put32(farBlock, firstEntry + 11, 0x7FFFFFF0);
  bad.push_back(farBlock);
  // An image whose last entry ends past the file, and one whose members
  // overlap.
  Bytes image = BuildImage2(SmallImage());
  Bytes pastEnd = image;
  put32(pastEnd, pastEnd.size() - 12, 0xFFFFFF00);
  bad.push_back(pastEnd);
  Bytes overlap = image;
  put32(overlap, overlap.size() - 16, 0x2B);
  bad.push_back(overlap);
  for (std::size_t i = 0; i < bad.size(); ++i) {
    bool program = i < 4;
    Unscrambled result;
    EXPECT_FALSE(format::fef2::Unscramble(format::fef2::ScramblePlain(bad[i], 0x1D7C, program), result)) << i;
  }
}

TEST(Unscramble, TooShortOrMarkOnlyInputsReadNothing) {
  for (std::size_t size : {0u, 2u, 4u, 0x2Au, 0x2Bu, 0x48u, 0x6Bu, 0x80u}) {
    Bytes bytes(size, 0);
    if (size >= 4) {
      bytes[0] = 0xFE;
      bytes[1] = 0xF2;
      bytes[2] = 0xFE;
      bytes[3] = 0xFF;
    }
    Unscrambled result;
    EXPECT_FALSE(format::fef2::Unscramble(bytes, result)) << size;
  }
}

TEST(Unscramble, HundredMegabyteImageIsSearchedFromItsFirstBytes) {
  // Every state is scored on the first bytes; the few checked read the
  // last entries, find no directory, and the search ends.
  Bytes bytes(100u << 20, 0);
  bytes[0] = 0xFE;
  bytes[1] = 0xF2;
  bytes[2] = 0xFC;
  bytes[3] = 0xFC;
  Unscrambled result;
  EXPECT_FALSE(format::fef2::Unscramble(bytes, result));
  EXPECT_TRUE(result.plain.empty());
}

}  // namespace
