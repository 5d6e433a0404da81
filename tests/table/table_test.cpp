#include "table/table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/form_builder.h"
#include "support/vfp_builder.h"

namespace {

using fixture::Bytes;

std::string Text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

fixture::FormPair SmallPair(std::uint16_t blockSize = 64) {
  fixture::FormRecord record;
  record.objectName = "Form1";
  record.properties = "Caption = \"x\"\r\n";
  return fixture::BuildFormPair({fixture::FormHeaderRecord(false), record}, blockSize);
}

TEST(Table, ReadsFieldsRecordsAndMemoValues) {
  for (std::uint16_t blockSize : {1, 33, 64, 512}) {
    SCOPED_TRACE(blockSize);
    fixture::FormPair pair = SmallPair(blockSize);
    table::Table data = table::ReadTable(pair.table);
    ASSERT_TRUE(data.read) << data.damage;
    EXPECT_EQ(data.type, 0x30);
    EXPECT_EQ(data.records, 2u);
    EXPECT_EQ(data.headerLength, pair.headerLength);
    std::size_t platform = table::FieldIndex(data, "platform");
    std::size_t name = table::FieldIndex(data, "OBJNAME");
    ASSERT_LT(name, data.fields.size());
    EXPECT_EQ(table::FieldIndex(data, "NOSUCH"), data.fields.size());
    EXPECT_EQ(table::FieldText(data, 0, platform), "COMMENT");
    EXPECT_EQ(table::FieldText(data, 1, platform), "WINDOWS");
    table::Memo memo = table::ReadMemo(pair.memo);
    ASSERT_TRUE(memo.read);
    EXPECT_EQ(memo.blockSize, blockSize);
    EXPECT_EQ(table::MemoBlock(data, 0, name), 0u);
    table::MemoValue empty = table::ReadMemoValue(memo, 0);
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.bytes.empty());
    table::MemoValue value = table::ReadMemoValue(memo, table::MemoBlock(data, 1, name));
    EXPECT_TRUE(value.ok);
    EXPECT_EQ(Text(value.bytes), "Form1");
  }
}

// The older tables store a memo's block as ten ASCII digits and may leave
// the fields' offsets 0, to be counted from the start of the record.
TEST(Table, OlderTablesCountFieldsAndSpellBlockNumbers) {
  Bytes table(32 + 2 * 32 + 1, 0);
  table[0] = 0xF5;
  fixture::Poke32(table, 4, 1);
  fixture::Poke16(table, 8, static_cast<std::uint16_t>(table.size()));
  fixture::Poke16(table, 10, 1 + 4 + 10);
  auto field = [&table](std::size_t at, const char* name, char type, std::uint8_t length) {
    std::copy(name, name + std::strlen(name), table.begin() + static_cast<std::ptrdiff_t>(at));
    table[at + 11] = static_cast<std::uint8_t>(type);
    table[at + 16] = length;
  };
  field(32, "NAME", 'C', 4);
  field(64, "NOTES", 'M', 10);
  table[96] = 0x0D;
  std::string record = std::string(" ab  ") + "         9";  // NAME "ab  ", NOTES block 9
  table.insert(table.end(), record.begin(), record.end());
  table::Table data = table::ReadTable(table);
  ASSERT_TRUE(data.read) << data.damage;
  EXPECT_EQ(data.fields[1].offset, 5u);
  EXPECT_EQ(table::FieldText(data, 0, 0), "ab");
  EXPECT_EQ(table::MemoBlock(data, 0, 1), 9u);
}

TEST(Table, DamagedHeadersAreReportedNotFollowed) {
  fixture::FormPair pair = SmallPair();
  struct Case {
    const char* what;
    std::size_t at;
    std::uint16_t value;
    const char* damage;
  };
  const Case cases[] = {
      {"header length past the end", 8, 0xFFFF, "header length past the end"},
      {"header shorter than its descriptors", 8, 40, "field descriptor past the header"},
      {"record length 0", 10, 0, "record length 0"},
      {"field past the record", 10, 20, "past the record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = pair.table;
    fixture::Poke16(bytes, c.at, c.value);
    table::Table data = table::ReadTable(bytes);
    EXPECT_FALSE(data.read);
    EXPECT_NE(data.damage.find(c.damage), std::string::npos) << data.damage;
  }
  for (std::size_t size = 0; size < pair.headerLength; size += 7) {
    Bytes cut(pair.table.begin(), pair.table.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(table::ReadTable(cut).read) << size;
  }
}

// A count from the header is only a claim: the records are those the bytes
// hold, whatever the header says.
TEST(Table, AbsurdRecordCountsKeepTheRecordsThereAre) {
  fixture::FormPair pair = SmallPair();
  for (std::uint32_t claimed : {3u, 100000u, 0xFFFFFFFFu}) {
    Bytes bytes = pair.table;
    fixture::Poke32(bytes, 4, claimed);
    table::Table data = table::ReadTable(bytes);
    ASSERT_TRUE(data.read);
    EXPECT_EQ(data.storedRecords, claimed);
    EXPECT_EQ(data.records, 2u);
  }
  Bytes cut(pair.table.begin(), pair.table.end() - 2);  // the last record cut short
  EXPECT_EQ(table::ReadTable(cut).records, 1u);
}

TEST(Table, MemoBlocksOutsideTheFileAreDamaged) {
  fixture::FormPair pair = SmallPair(64);
  table::Memo memo = table::ReadMemo(pair.memo);
  ASSERT_TRUE(memo.read);
  // A block past the end, nearly 4 GB in, or inside the header.
  for (std::uint32_t block : {0xFFFFFFFFu, 0x03FFFFFFu, static_cast<std::uint32_t>(pair.memo.size() / 64), 1u}) {
    EXPECT_FALSE(table::ReadMemoValue(memo, block).ok) << block;
  }
  // A length of nearly 4 GB in a block that is there.
  Bytes longMemo = pair.memo;
  for (int i = 0; i < 4; ++i) longMemo[512 + 4 + static_cast<std::size_t>(i)] = 0xFF;
  EXPECT_FALSE(table::ReadMemoValue(table::ReadMemo(longMemo), 8).ok);
  Bytes noSize = pair.memo;
  noSize[6] = noSize[7] = 0;
  EXPECT_FALSE(table::ReadMemo(noSize).read);
  EXPECT_FALSE(table::ReadMemo(Bytes(7, 0)).read);
}

}  // namespace
