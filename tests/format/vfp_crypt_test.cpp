// Encrypted Visual FoxPro files: the generator and its tables, the key
// search over files this project's own encryptor made from plain fixtures
// (programs and images, several table lengths), and inputs the search must
// refuse or leave quickly.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "format/vfp_crypt.h"
#include "format/vfp_layout.h"
#include "support/app_builder.h"
#include "support/vfp_builder.h"

namespace {

using format::vfpcrypt::CryptKey;
using format::vfpcrypt::Decrypted;
using format::vfpcrypt::DecryptedLayout;
using format::vfpcrypt::MakeCryptTables;
using fixture::Bytes;

TEST(CryptTables, GeneratorStepsAndBContinuingA) {
  // x' = 0x184D x + 0x347D mod 65536: 1 -> 0x4CCA -> 0x3D3F.
  EXPECT_EQ(format::vfpcrypt::NextCryptState(0), 0x347D);
  EXPECT_EQ(format::vfpcrypt::NextCryptState(1), 0x4CCA);
  EXPECT_EQ(format::vfpcrypt::NextCryptState(0x4CCA), 0x3D3F);
  auto tables = MakeCryptTables({1, 193, 255});
  EXPECT_EQ(tables.a[0], 0x00);
  EXPECT_EQ(tables.a[1], 0x4C);
  EXPECT_EQ(tables.a[2], 0x3D);
  std::uint16_t x = 1;
  for (int j = 0; j < 193; ++j) x = format::vfpcrypt::NextCryptState(x);
  EXPECT_EQ(tables.b[0], x >> 8);
  // Bit 15 of the state flips bit 7 of every entry, which the XOR cancels.
  auto high = MakeCryptTables({0x8001, 193, 255});
  for (std::size_t at = 0; at < 60000; at += 101) {
    EXPECT_EQ(format::vfpcrypt::CryptByteAt(tables, at), format::vfpcrypt::CryptByteAt(high, at)) << at;
  }
}

fixture::Vfp ProgramWithProcedures(bool noDebug) {
  fixture::Vfp object;
  object.noDebug = noDebug;
  object.main.names = {"TOTAL", "COUNTED"};
  for (int i = 0; i < 40; ++i) {
    object.main.lines.push_back(fixture::Record2(0x54, fixture::Name(static_cast<std::uint16_t>(i % 2)), 0x10,
                                                 fixture::Expr(fixture::Long(i))));
  }
  object.procedures.push_back({"FIRST", 0, 0xFFFF, {}});
  object.procedures.back().block.names = {"LINE"};
  object.procedures.back().block.lines = {fixture::Record2(0x02, fixture::Expr(fixture::Name(0)))};
  object.procedures.push_back({"SECOND", 0, 0xFFFF, {}});
  object.procedures.back().block.lines = {fixture::Record2(0x02, fixture::Expr(fixture::Long(7)))};
  return object;
}

TEST(VfpDecrypt, ProgramsComeBackByteForByteWithEveryTableLength) {
  struct Case {
    CryptKey key;
    bool noDebug;
  };
  // Lengths seen in shipped files, the search's bounds, and a state with bit 15.
  const Case cases[] = {{{0x2538, 247, 215}, false}, {{0x76F6, 239, 271}, true}, {{0x0011, 64, 400}, false},
                        {{0x7FFF, 400, 64}, true},    {{0x9E02, 117, 371}, false}};
  for (const Case& c : cases) {
    Bytes plain = fixture::BuildVfp(ProgramWithProcedures(c.noDebug));
    Bytes encrypted = format::vfpcrypt::EncryptPlain(plain, c.key, true);
    ASSERT_EQ(encrypted.size(), plain.size() + format::vfpcrypt::kEncryptedProgramTail);
    Decrypted result;
    ASSERT_TRUE(format::vfpcrypt::Decrypt(encrypted, result)) << c.key.state << " " << c.key.p << " " << c.key.q;
    EXPECT_EQ(result.layout, DecryptedLayout::Program);
    EXPECT_EQ(result.key.state, c.key.state & 0x7FFF);
    EXPECT_EQ(result.key.p, c.key.p);
    EXPECT_EQ(result.key.q, c.key.q);
    // The rebuilt header is the plain one apart from the check value.
    plain[0x27] = plain[0x28] = 0;
    EXPECT_EQ(result.plain, plain);
  }
}

TEST(VfpDecrypt, ImagesWithATableFirstOrAProgramFirst) {
  Bytes program = fixture::ObjectOf(fixture::BuildVfp(ProgramWithProcedures(false)), true);
  Bytes table(600, 0);
  table[0] = 0x30;
  table[8] = 0x08;
  table[9] = 0x01;
  for (std::size_t i = 300; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>('A' + i % 26);
  for (bool tableFirst : {false, true}) {
    fixture::App app;
    app.mainIndex = tableFirst ? 1 : 0;
    if (tableFirst) app.members.push_back({9, "FORMS\\", "MAIN.SCX", table, ""});
    app.members.push_back({0, "C:\\TEMP\\", "MAIN.FXP", program, "SOURCE\\MAIN.PRG"});
    app.members.push_back({0, "C:\\TEMP\\", "MORE.FXP", program, "SOURCE\\MORE.PRG"});
    app.members.push_back({6, "BITMAPS\\", "LOGO.BMP", Bytes(700, 0x5A), ""});
    Bytes plain = fixture::BuildApp(app);
    Bytes encrypted = format::vfpcrypt::EncryptPlain(plain, {0x153D, 283, 221}, false);
    Decrypted result;
    ASSERT_TRUE(format::vfpcrypt::Decrypt(encrypted, result)) << tableFirst;
    EXPECT_EQ(result.layout, DecryptedLayout::Image);
    EXPECT_EQ(result.members, tableFirst ? 4u : 3u);
    EXPECT_EQ(result.mainMember, tableFirst ? 1u : 0u);
    EXPECT_TRUE(result.mainGuessed);
    EXPECT_EQ(std::vector<std::uint8_t>(result.plain.begin() + 0x29, result.plain.end()),
              std::vector<std::uint8_t>(plain.begin() + 0x29, plain.end()));
    EXPECT_EQ(std::vector<std::uint8_t>(result.plain.begin(), result.plain.begin() + 0x27),
              std::vector<std::uint8_t>(plain.begin(), plain.begin() + 0x27));
  }
}

TEST(VfpDecrypt, RefusesWhatDoesNotReadWhole) {
  Bytes plain = fixture::BuildVfp(ProgramWithProcedures(false));
  Bytes encrypted = format::vfpcrypt::EncryptPlain(plain, {0x2538, 247, 215}, true);
  Decrypted result;
  // The trailer's path-area offset changed: both ends still read, the
  // layout does not.
  Bytes damaged = encrypted;
  damaged[plain.size() - format::kVfpTrailerSize + 5] ^= 0x01;
  EXPECT_FALSE(format::vfpcrypt::Decrypt(damaged, result));
  // Cut short, and a mark on bytes that hold nothing.
  EXPECT_FALSE(format::vfpcrypt::Decrypt(Bytes(encrypted.begin(), encrypted.end() - 1), result));
  for (std::size_t size : {0u, 3u, 0x29u, 0x3Cu, 0x60u, 5000u}) {
    Bytes marked(size, 0);
    if (size >= 3) marked[0] = 0xFE, marked[1] = 0xF2, marked[2] = 0xEE;
    EXPECT_FALSE(format::vfpcrypt::Decrypt(marked, result)) << size;
  }
  // Lengths outside the searched range are never made.
  auto tables = MakeCryptTables({0x2538, 61, 500});
  EXPECT_EQ(tables.key.p, format::vfpcrypt::kShortestTable);
  EXPECT_EQ(tables.key.q, format::vfpcrypt::kLongestTable);
}

TEST(VfpDecrypt, AHundredMegabytesWithTheMarkOnlyIsLeftAfterTheSearch) {
  Bytes big(100u << 20, 0x11);
  big[0] = 0xFE;
  big[1] = 0xF2;
  big[2] = 0xEE;
  Decrypted result;
  EXPECT_FALSE(format::vfpcrypt::Decrypt(big, result));
}

}  // namespace
