#include "form/form_file.h"

#include <gtest/gtest.h>

#include "support/form_builder.h"
#include "support/vfp_builder.h"

namespace {

std::uint32_t BlockAt(const fixture::Bytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24));
}

// A sound file never gives two fields the same memo bytes: a table whose
// records all name one memo would otherwise decode that memo once a record.
TEST(FormFile, RecordsThatShareAMemoAreDamaged) {
  std::vector<fixture::FormRecord> records{fixture::FormHeaderRecord(false)};
  for (const char* name : {"A", "B", "C"}) {
    fixture::FormRecord record;
    record.objectName = name;
    record.objectCode = fixture::MethodObject({{"Init", {}}});
    records.push_back(record);
  }
  fixture::FormPair pair = fixture::BuildFormPair(records);
  std::size_t first = pair.headerLength + pair.recordLength + pair.objectCodeField;
  for (std::size_t record : {2u, 3u}) {
    fixture::Poke32(pair.table, pair.headerLength + record * pair.recordLength + pair.objectCodeField,
                    BlockAt(pair.table, first));
  }
  form::FormFile file = form::ReadFormFile(pair.table, pair.memo);
  ASSERT_TRUE(file.read) << file.damage;
  ASSERT_EQ(file.objects.size(), 4u);
  EXPECT_FALSE(file.objects[1].damaged);
  EXPECT_FALSE(file.objects[1].objectCode.empty());
  for (std::size_t i : {2u, 3u}) {
    EXPECT_TRUE(file.objects[i].damaged) << i;
    EXPECT_TRUE(file.objects[i].objectCode.empty()) << i;
    EXPECT_EQ(file.objects[i].objectName, i == 2 ? "B" : "C");
  }
}

}  // namespace
