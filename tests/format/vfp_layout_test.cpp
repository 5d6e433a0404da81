#include "format/vfp_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/vfp_builder.h"

namespace {

using fixture::Bytes;
using format::ReadVfpObject;
using format::VfpObject;
using format::VfpWrapping;

std::span<const std::uint8_t> Span(const Bytes& bytes) { return {bytes.data(), bytes.size()}; }

// A program with a main block, a procedure between two classes' methods,
// and two classes, one OLEPUBLIC.
fixture::Vfp ClassProgram() {
  fixture::Vfp object;
  object.main.lines = {fixture::Record2(0x54, fixture::Name(0)), fixture::Record2(0x99, fixture::Name(1))};
  object.main.names = {"LOFORM", "CREATEOBJECT"};
  object.procedures = {
      {"Init", 1, 0, {{fixture::Record2(0x54, fixture::Name(0))}, {"THIS"}}},
      {"Helper", 0, 0xFFFF, {{fixture::Record2(0x46)}, {}}},
      {"Click", 1, 1, {{fixture::Record2(0x99), fixture::Record2(0x46)}, {"THISFORM", "RELEASE"}}},
  };
  object.classes = {
      {"MyForm", "Form", 0, {{fixture::Record2(0x54, fixture::Name(0))}, {"CAPTION"}}},
      {"Server", "Session", 1, {{}, {}}},
  };
  return object;
}

TEST(VfpLayout, ReadsEveryPieceOfAFullFile) {
  fixture::VfpBuilt built = fixture::BuildVfpLayout(ClassProgram());
  VfpObject object = ReadVfpObject(Span(built.bytes), 0, VfpWrapping::FullFile);
  ASSERT_TRUE(object.read) << object.damage << " at " << object.damageAt;
  EXPECT_EQ(object.release, 0x20);
  EXPECT_EQ(object.base, 0x29u);
  EXPECT_EQ(object.end, built.bytes.size());
  EXPECT_EQ(object.main.start, built.main);
  EXPECT_EQ(object.main.recordCount, 2u);
  EXPECT_EQ(object.main.names, (std::vector<std::string_view>{"LOFORM", "CREATEOBJECT"}));
  EXPECT_EQ(object.timeStamp, 0x5A3C8086u);
  EXPECT_EQ(object.languageByte, 0xFC);

  ASSERT_EQ(object.procedures.size(), 3u);
  EXPECT_EQ(object.procedures[0].name, "Init");
  EXPECT_EQ(object.procedures[0].kind, format::VfpProcedureKind::Method);
  EXPECT_EQ(object.procedures[0].classIndex, 0);
  EXPECT_EQ(object.procedures[1].kind, format::VfpProcedureKind::Procedure);
  EXPECT_EQ(object.procedures[1].classIndex, format::kVfpNoClass);
  EXPECT_EQ(object.procedures[2].classIndex, 1);
  EXPECT_EQ(object.procedures[2].block.start, built.procedureBlocks[2]);
  EXPECT_EQ(object.procedures[2].block.names, (std::vector<std::string_view>{"THISFORM", "RELEASE"}));

  ASSERT_EQ(object.classes.size(), 2u);
  EXPECT_EQ(object.classes[0].name, "MyForm");
  EXPECT_EQ(object.classes[0].parent, "Form");
  EXPECT_FALSE(object.classes[0].OlePublic());
  EXPECT_TRUE(object.classes[1].OlePublic());
  EXPECT_EQ(object.classes[1].block.recordCount, 0u);

  EXPECT_EQ(object.procedureTable.offset, built.procTable);
  EXPECT_EQ(object.classTable.offset, built.classTable);
  EXPECT_EQ(object.lineTable.offset, built.lineTable);
  EXPECT_EQ(object.blockInfo.offset, built.blockInfo);
  EXPECT_EQ(object.trailer.offset, built.trailer);
  EXPECT_EQ(object.directory, "C:\\APP\\");
  EXPECT_EQ(object.ownName, "PROG.FXP");
  EXPECT_EQ(object.sourcePath, "C:\\APP\\PROG.PRG");

  EXPECT_TRUE(format::VfpPiecesTile(object));
  EXPECT_TRUE(format::VfpLineTableMatches(Span(built.bytes), object));
  // Main's records on lines 1 and 2; Init's statement on 4, its record on 5.
  EXPECT_EQ(format::VfpRecordLines(Span(built.bytes), object, object.main), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(object.procedures[0].block.sourceLine, 4u);
  EXPECT_EQ(format::VfpRecordLines(Span(built.bytes), object, object.procedures[0].block),
            (std::vector<std::uint32_t>{5}));
}

// The same object inside a larger buffer reads the same, its offsets
// counted from the buffer's start; an empty path area is what an object
// kept in a memo has.
TEST(VfpLayout, ReadsAnObjectAtAnOffsetInALargerBuffer) {
  fixture::Vfp program = ClassProgram();
  program.emptyPathArea = true;
  Bytes object = fixture::BuildVfp(program);
  Bytes buffer(100 + object.size() + 50, 0xEE);
  std::copy(object.begin(), object.end(), buffer.begin() + 100);

  VfpObject read = ReadVfpObject(Span(buffer), 100, VfpWrapping::FullFile);
  ASSERT_TRUE(read.read) << read.damage << " at " << read.damageAt;
  EXPECT_EQ(read.start, 100u);
  EXPECT_EQ(read.end, 100 + object.size());
  EXPECT_EQ(read.classes[1].name, "Server");
  EXPECT_TRUE(read.sourcePath.empty());
  EXPECT_TRUE(format::VfpPiecesTile(read));
  EXPECT_TRUE(format::VfpLineTableMatches(Span(buffer), read));
}

TEST(VfpLayout, NamesOfAnyStoredLength) {
  fixture::Vfp program;
  std::string longest(255, 'N');
  program.main.names = {"", "A", "A_NAME_LONGER_THAN_TEN", longest};
  program.procedures = {{"", 0, 0xFFFF, {}}, {std::string(255, 'p'), 0, 0xFFFF, {}}};
  Bytes bytes = fixture::BuildVfp(program);
  VfpObject object = ReadVfpObject(Span(bytes), 0, VfpWrapping::FullFile);
  ASSERT_TRUE(object.read) << object.damage;
  EXPECT_EQ(object.main.names, (std::vector<std::string_view>{"", "A", "A_NAME_LONGER_THAN_TEN", longest}));
  EXPECT_EQ(object.procedures[0].name, "");
  EXPECT_EQ(object.procedures[1].name.size(), 255u);
  EXPECT_TRUE(format::VfpPiecesTile(object));
}

// A block of 64 KB or more keeps a 16-bit 0 and its length in 32 bits; the
// long form is read the same way when the block is small.
TEST(VfpLayout, LongBlocks) {
  fixture::Vfp program;
  Bytes big = fixture::Record2(0x01, Bytes(40000, 'x'));
  program.main.lines = {big, big, fixture::Record2(0x46)};
  program.procedures = {{"Small", 0, 0xFFFF, {{fixture::Record2(0x46)}, {"X"}, true}}};
  Bytes bytes = fixture::BuildVfp(program);
  VfpObject object = ReadVfpObject(Span(bytes), 0, VfpWrapping::FullFile);
  ASSERT_TRUE(object.read) << object.damage;
  EXPECT_TRUE(object.main.longForm);
  EXPECT_EQ(object.main.records, object.main.start + 6);
  EXPECT_EQ(object.main.recordCount, 3u);
  EXPECT_TRUE(object.procedures[0].block.longForm);
  EXPECT_EQ(object.procedures[0].block.names, (std::vector<std::string_view>{"X"}));
  EXPECT_TRUE(format::VfpPiecesTile(object));
  // Records of 4096 bytes or more keep their length modulo 4096 in the table.
  EXPECT_TRUE(format::VfpLineTableMatches(Span(bytes), object));
}

TEST(VfpLayout, EarlierReleaseHasNoClassIndex) {
  fixture::Vfp program;
  program.release = format::kVfpRelease1B;
  program.procedures = {{"Click", 0, 0xFFFF, {{fixture::Record2(0x46)}, {}}}, {"Valid", 0, 0xFFFF, {}}};
  Bytes bytes = fixture::BuildVfp(program);
  VfpObject object = ReadVfpObject(Span(bytes), 0, VfpWrapping::FullFile);
  ASSERT_TRUE(object.read) << object.damage;
  EXPECT_EQ(object.release, format::kVfpRelease1B);
  EXPECT_EQ(object.procedures[1].name, "Valid");
  EXPECT_TRUE(format::VfpPiecesTile(object));
}

TEST(VfpLayout, HeaderlessObjectIsAcceptedOnlyWhenExact) {
  fixture::Vfp program = ClassProgram();
  program.headerless = true;
  fixture::VfpBuilt built = fixture::BuildVfpLayout(program);
  Bytes& bytes = built.bytes;
  ASSERT_TRUE(format::LooksLikeHeaderlessVfp(Span(bytes), 0));
  EXPECT_TRUE(format::IsExactHeaderlessVfp(Span(bytes)));
  VfpObject object = ReadVfpObject(Span(bytes), 0, VfpWrapping::Headerless);
  ASSERT_TRUE(object.read);
  EXPECT_EQ(object.base, 0u);
  EXPECT_EQ(object.end, bytes.size());
  EXPECT_EQ(object.classes.size(), 2u);

  Bytes trailing = bytes;
  trailing.push_back(0);
  EXPECT_FALSE(format::IsExactHeaderlessVfp(Span(trailing)));

  Bytes wrongLine = bytes;
  fixture::Poke16(wrongLine, built.lineTable, 0x0051);  // a first record of 5 bytes
  EXPECT_FALSE(format::IsExactHeaderlessVfp(Span(wrongLine)));

  Bytes wrongInfo = bytes;
  fixture::Poke32(wrongInfo, built.blockInfo + 16, 99);  // Init's first line entry
  EXPECT_FALSE(format::IsExactHeaderlessVfp(Span(wrongInfo)));

  Bytes gap = bytes;  // the class table moved one byte on: a gap before it
  gap.insert(gap.begin() + static_cast<std::ptrdiff_t>(built.classTable), 0);
  for (std::size_t field : {0x10u, 0x18u}) {
    fixture::Poke32(gap, field, static_cast<std::uint32_t>(gap[field] | (gap[field + 1] << 8)) + 1);
  }
  fixture::Poke32(gap, 0x0C, static_cast<std::uint32_t>(built.classTable + 1));
  ASSERT_TRUE(ReadVfpObject(Span(gap), 0, VfpWrapping::Headerless).read);
  EXPECT_FALSE(format::IsExactHeaderlessVfp(Span(gap)));

  Bytes plain = {0x01, 0x00, 0x00, 0x00, 0x26, 0x00, 0x00, 0x00};
  plain.resize(64, 0);
  EXPECT_FALSE(format::LooksLikeHeaderlessVfp(Span(plain), 0));
  EXPECT_FALSE(format::IsExactHeaderlessVfp(Span(plain)));
}

// Built without debug information: the header names no block-info table and
// no line table. A headerless object ends with its last table; a full file
// (an OBJCODE memo) keeps an unnamed line table before its path area.
TEST(VfpLayout, ObjectsWithoutDebugInformationRead) {
  for (bool headerless : {true, false}) {
    SCOPED_TRACE(headerless ? "headerless" : "full file");
    fixture::Vfp program = ClassProgram();
    program.headerless = headerless;
    program.noDebug = true;
    fixture::VfpBuilt built = fixture::BuildVfpLayout(program);
    VfpObject object = ReadVfpObject(Span(built.bytes), 0, headerless ? VfpWrapping::Headerless : VfpWrapping::FullFile);
    ASSERT_TRUE(object.read) << object.damage << " at " << object.damageAt;
    EXPECT_TRUE(object.noDebug);
    EXPECT_EQ(object.end, built.bytes.size());
    EXPECT_EQ(object.procedures.size(), 3u);
    EXPECT_EQ(object.classes.size(), 2u);
    EXPECT_TRUE(format::VfpPiecesTile(object));
    EXPECT_TRUE(format::VfpLineTableMatches(Span(built.bytes), object));
    EXPECT_TRUE(format::VfpRecordLines(Span(built.bytes), object, object.main).empty());
    EXPECT_EQ(format::IsExactHeaderlessVfp(Span(built.bytes)), headerless);
  }
  // A headerless object with a byte left over after its last table is not one.
  fixture::Vfp program = ClassProgram();
  program.headerless = true;
  program.noDebug = true;
  Bytes trailing = fixture::BuildVfp(program);
  trailing.push_back(0);
  EXPECT_FALSE(format::IsExactHeaderlessVfp(Span(trailing)));
  // A gap inside the object stays a gap: only the one before the path area is allowed.
  fixture::Vfp full = ClassProgram();
  full.noDebug = true;
  fixture::VfpBuilt built = fixture::BuildVfpLayout(full);
  Bytes gap = built.bytes;
  gap.insert(gap.begin() + static_cast<std::ptrdiff_t>(built.classTable), 0);
  fixture::Poke32(gap, 0x29 + 0x0C, static_cast<std::uint32_t>(built.classTable + 1 - 0x29));
  for (std::size_t field : {0x09u, 0x0Du}) {
    fixture::Poke32(gap, field, static_cast<std::uint32_t>(gap[field] | (gap[field + 1] << 8)) + 1);
  }
  fixture::Poke32(gap, gap.size() - 25 + 5, static_cast<std::uint32_t>(built.pathArea + 1));
  VfpObject moved = ReadVfpObject(Span(gap), 0, VfpWrapping::FullFile);
  ASSERT_TRUE(moved.read) << moved.damage;
  EXPECT_FALSE(format::VfpPiecesTile(moved));
}

// Fields damaged one at a time: each gives "damaged" with what failed.
TEST(VfpLayout, DamagedFieldsAreReportedNotFollowed) {
  fixture::VfpBuilt built = fixture::BuildVfpLayout(ClassProgram());
  const std::size_t b = built.base;
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    bool wide;
    std::string_view damage;
  };
  const std::size_t mainNames = built.main + (built.bytes[built.main] | (built.bytes[built.main + 1] << 8));
  const Case cases[] = {
      {"procedure count beyond the file", b, 0xFFFF, false, "procedure table past the end"},
      {"class count beyond the file", b + 2, 0xFFFF, false, "class table past the end"},
      {"procedure table offset beyond the file", b + 8, 0x7FFFFFF0, true, "procedure table offset"},
      {"class table offset 0 with classes", b + 0x0C, 0, true, "class count and table disagree"},
      {"line entries beyond the file", b + 0x14, 0xFFFFFFFF, true, "line table past the end"},
      {"block-info offset beyond the file", b + 0x10, 0xFFFFFF00, true, "block-info table offset"},
      {"trailer offset beyond the file", 0x09, 0xFFFFFFFF, true, "trailer offset"},
      {"main offset not 0x25", b + 4, 0x26, true, "main block offset"},
      {"64 KB length field 0 with a huge length", built.main, 0, false, "code block past the end"},
      {"block length past its end byte", built.main, 0x7FFF, false, "code block past the end"},
      {"block length 2", built.main, 2, false, "code block length"},
      {"name count beyond the file", mainNames + 2, 0xFFFF, false, "name table past the end"},
      {"name length beyond the file", mainNames + 4, 0xFFFF, false, "name past the end"},
      {"procedure pointing into the main block", built.procTable + 2 + 4, 0x25, true, "code blocks overlap"},
      {"procedure pointing past the file", built.procTable + 2 + 4, 0x7FFFFFFF, true, "procedure offset"},
      {"procedure of an unknown kind", built.procTable + 2 + 4 + 4, 2, false, "procedure kind"},
      {"method of a class beyond the table", built.procTable + 2 + 4 + 4 + 2, 7, false, "method of no class"},
      {"class pointing past the file", built.classTable + 2 + 6 + 2 + 4, 0xFFFFFF00, true, "class offset"},
      {"path area offset beyond the file", 0x0D, 0xFFFFFFF0, true, "path area offset"},
      {"path area not ending at the trailer", 0x11, 1, true, "path area does not end at the trailer"},
  };
  for (const Case& c : cases) {
    Bytes bytes = built.bytes;
    if (c.wide) {
      fixture::Poke32(bytes, c.at, c.value);
    } else {
      fixture::Poke16(bytes, c.at, static_cast<std::uint16_t>(c.value));
    }
    if (std::string_view(c.what).starts_with("64 KB")) fixture::Poke32(bytes, c.at + 2, 0xFFFFFFF0);
    VfpObject object = ReadVfpObject(Span(bytes), 0, VfpWrapping::FullFile);
    EXPECT_FALSE(object.read) << c.what;
    EXPECT_EQ(object.damage, c.damage) << c.what;
    EXPECT_TRUE(object.procedures.empty() && object.classes.empty()) << c.what;
  }
}

// Every shorter prefix of a file and of a headerless object is damaged, and
// so is any object asked for past the buffer: no read leaves the buffer.
TEST(VfpLayout, EveryTruncationIsDamaged) {
  fixture::Vfp program = ClassProgram();
  for (bool headerless : {false, true}) {
    program.headerless = headerless;
    Bytes bytes = fixture::BuildVfp(program);
    VfpWrapping wrapping = headerless ? VfpWrapping::Headerless : VfpWrapping::FullFile;
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      std::span<const std::uint8_t> prefix(bytes.data(), size);
      EXPECT_FALSE(ReadVfpObject(prefix, 0, wrapping).read) << size;
      EXPECT_FALSE(format::IsExactHeaderlessVfp(prefix)) << size;
    }
    EXPECT_FALSE(ReadVfpObject(Span(bytes), bytes.size(), wrapping).read);
    EXPECT_FALSE(ReadVfpObject(Span(bytes), bytes.size() + 10, wrapping).read);
  }
}

}  // namespace
