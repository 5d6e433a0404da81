// The fixture builder must lay files out the way the per-file run reads
// them; these tests read its output back through the real reader.
#include <gtest/gtest.h>

#include "fxp/reader.h"
#include "support/fxp_builder.h"

namespace {

using fixture::Bytes;

TEST(FixtureBuilder, RecordCountsItsLengthAndEndByte) {
  // The record of the statement decoder's USE example, byte for byte.
  Bytes record = fixture::Record(0x51, fixture::Name(3), 0x40, fixture::Name(0));
  EXPECT_EQ(record, (Bytes{0x0B, 0x00, 0x51, 0xF7, 0x03, 0x00, 0x40, 0xF7, 0x00, 0x00, 0xFD}));
  EXPECT_EQ(fixture::Record(0x8F), (Bytes{0x04, 0x00, 0x8F, 0xFD}));
}

TEST(FixtureBuilder, TokenHelpersEncodeLiterals) {
  EXPECT_EQ(fixture::Expr(fixture::Byte(1)), (Bytes{0xFC, 0xF8, 0x01, 0x01, 0xFD}));
  EXPECT_EQ(fixture::Word(-1), (Bytes{0xF9, 0x02, 0xFF, 0xFF}));
  EXPECT_EQ(fixture::Str("99"), (Bytes{0xFB, 0x02, '9', '9'}));
  EXPECT_EQ(fixture::ArrayName(0x0102), (Bytes{0xF6, 0x02, 0x01}));
  Bytes one = fixture::Double(3, 1, 1.5);
  ASSERT_EQ(one.size(), 11u);
  EXPECT_EQ(one[0], 0xFA);
  EXPECT_EQ(one[1], 3);
  EXPECT_EQ(one[2], 1);
  EXPECT_EQ(one[9], 0xF8);  // 1.5 = 0x3FF8000000000000, high bytes last
  EXPECT_EQ(one[10], 0x3F);
}

TEST(FixtureBuilder, HeaderBlocksNamesAndProcedureTableReadBack) {
  fixture::Fxp file;
  file.major = 2;
  file.minor = 0;
  file.debug = true;
  file.sourceLines = 12;
  file.main.lines = {fixture::Record(0x8F), fixture::Record(0x51, fixture::Name(0))};
  file.main.names = {"CUSTNO", "TOTAL"};
  file.procedures.push_back(fixture::Proc("PRINTIT"));
  file.procedures.push_back(fixture::Proc("REPORT"));
  file.procedures[1].block.lines = {fixture::Record(0x8F)};
  file.procedures[1].block.names = {"X"};
  fixture::Layout layout = fixture::BuildLayout(file);

  fxp::FxpReader reader;
  fxp::OpenMemory(reader, layout.bytes.data(), layout.bytes.size());
  EXPECT_EQ(fxp::ReadByte(reader), 0xFE);
  EXPECT_EQ(fxp::ReadByte(reader), 0x2B);
  EXPECT_EQ(fxp::ReadByte(reader), 2);
  EXPECT_EQ(fxp::ReadByte(reader), 0);
  fxp::Seek(reader, 6);
  EXPECT_EQ(fxp::ReadLong(reader), layout.procTableOffset);
  EXPECT_EQ(fxp::ReadLong(reader), layout.debugOffset);
  EXPECT_EQ(fxp::ReadWord(reader), 13);  // line count + 1

  // Main block: length from offset 34, records from 36, names at 34 + L.
  fxp::Seek(reader, 34);
  std::int32_t length = fxp::ReadWord(reader);
  EXPECT_EQ(length, 2 + 4 + 7);
  EXPECT_EQ(fxp::ReadWord(reader), 4);  // first record's own length
  fxp::Seek(reader, 34 + length);
  EXPECT_EQ(fxp::ReadByte(reader), 0x00);
  EXPECT_EQ(fxp::ReadByte(reader), 0x55);
  EXPECT_EQ(fxp::ReadWord(reader), 2);
  std::string first;
  for (int i = 0; i < 10; ++i) first.push_back(static_cast<char>(fxp::ReadByte(reader)));
  EXPECT_EQ(first, std::string("CUSTNO\0\0\0\0", 10));

  // Procedure table: 14-byte entries, name then offset, then a zero entry.
  ASSERT_EQ(layout.procedureOffsets.size(), 2u);
  fxp::Seek(reader, layout.procTableOffset);
  std::string name;
  for (int i = 0; i < 10; ++i) name.push_back(static_cast<char>(fxp::ReadByte(reader)));
  EXPECT_EQ(name, std::string("PRINTIT\0\0\0", 10));
  EXPECT_EQ(fxp::ReadLong(reader), layout.procedureOffsets[0]);
  fxp::Seek(reader, layout.procTableOffset + 14 + 10);
  EXPECT_EQ(fxp::ReadLong(reader), layout.procedureOffsets[1]);
  fxp::Seek(reader, layout.procTableOffset + 28 + 10);
  EXPECT_EQ(fxp::ReadLong(reader), 0);

  // An empty procedure block has length 2 and its section right after.
  fxp::Seek(reader, layout.procedureOffsets[0]);
  EXPECT_EQ(fxp::ReadWord(reader), 2);
  EXPECT_EQ(fxp::ReadByte(reader), 0x00);
  EXPECT_EQ(fxp::ReadByte(reader), 0x55);
  fxp::Seek(reader, layout.procedureOffsets[1]);
  EXPECT_EQ(fxp::ReadWord(reader), 6);

  // The debugging section is last.
  EXPECT_EQ(layout.debugOffset + static_cast<std::int32_t>(file.debugBytes.size()),
            static_cast<std::int32_t>(layout.bytes.size()));
}

TEST(FixtureBuilder, NodebugFileWithoutProceduresHasZeroOffsets) {
  fixture::Fxp file;
  Bytes bytes = fixture::Build(file);
  // Header, block length 2, empty section 00 55 00 00.
  ASSERT_EQ(bytes.size(), 34u + 2 + 4);
  fxp::FxpReader reader;
  fxp::OpenMemory(reader, bytes.data(), bytes.size());
  fxp::Seek(reader, 6);
  EXPECT_EQ(fxp::ReadLong(reader), 0);
  EXPECT_EQ(fxp::ReadLong(reader), 0);
  EXPECT_EQ(fxp::ReadWord(reader), 0);
}

// FE F2 files: the pieces tile the file in order and the header points at
// each, in both compiler releases (the 2.0 trailer holds the own name).
TEST(FixtureBuilder, FoxPro2PiecesTileTheFileAndTheHeaderPointsAtThem) {
  for (std::uint8_t release : {std::uint8_t{0x0C}, std::uint8_t{0x0A}}) {
    fixture::Fxp2 file;
    file.release = release;
    file.main.lines = {fixture::Record2(0x0E), fixture::TextRecord2("DIR")};
    file.procedures.push_back(fixture::Proc("P1"));
    file.nameGarbage = "xyz";
    fixture::Layout2 layout = fixture::BuildLayout2(file);
    const Bytes& bytes = layout.bytes;
    fxp::FxpReader reader;
    fxp::OpenMemory(reader, bytes.data(), bytes.size());
    auto longAt = [&](std::int64_t at) {
      fxp::Seek(reader, at);
      return fxp::ReadLong(reader);
    };
    std::int32_t trailerSize = release == 0x0A ? 26 : 17;
    EXPECT_EQ(longAt(0x0A), static_cast<std::int32_t>(bytes.size()) - trailerSize);
    EXPECT_EQ(longAt(0x0A), layout.trailer);
    EXPECT_EQ(longAt(0x0E), layout.pathArea);
    EXPECT_EQ(longAt(0x0E) + longAt(0x12), layout.trailer);
    EXPECT_EQ(longAt(0x2C), 0x1E);
    EXPECT_EQ(longAt(0x30) + 0x2A, layout.procTable);
    EXPECT_EQ(longAt(0x34) + 0x2A, layout.blockInfo);
    EXPECT_EQ(longAt(0x3C) + 0x2A, layout.lineTable);
    // Main block: length, two records, its end byte, the name section; then the procedure
    // block and its section right before the table.
    fxp::Seek(reader, 0x48);
    std::int32_t mainLength = fxp::ReadWord(reader);
    EXPECT_EQ(mainLength, 2 + 4 + 7 + 1);  // with the block's end byte 0x03
    EXPECT_EQ(layout.procedureOffsets[0], 0x48 + mainLength + 4);
    EXPECT_EQ(layout.procTable, layout.procedureOffsets[0] + 2 + 1 + 4);
    // Entry: "P1", NUL, the left-over bytes, then the rel block offset.
    EXPECT_EQ(Bytes(bytes.begin() + layout.procTable, bytes.begin() + layout.procTable + 11),
              (Bytes{'P', '1', 0, 'x', 'y', 'z', 0, 0, 0, 0, 0}));
    EXPECT_EQ(longAt(layout.procTable + 11) + 0x2A, layout.procedureOffsets[0]);
    // Line table: two records, the main end, the PROCEDURE line, the end.
    EXPECT_EQ(longAt(0x38), 5);
    EXPECT_EQ(layout.lineTable + 2 * 5, layout.blockInfo);
    EXPECT_EQ(layout.blockInfo + 12 * 2, layout.pathArea);
    EXPECT_EQ(longAt(layout.blockInfo + 12), 4);       // the procedure's first entry
    EXPECT_EQ(longAt(layout.blockInfo + 12 + 8), 4);   // its PROCEDURE line
    EXPECT_EQ(longAt(layout.trailer + 1), 0x2A);
  }
}

}  // namespace
