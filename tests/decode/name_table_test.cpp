#include "decode/name_table.h"

#include <gtest/gtest.h>

#include <string>

#include "support/decode_harness.h"

namespace {

using testing_support::Append;
using testing_support::Bytes;
using testing_support::DecodeHarness;
using testing_support::NameSection;

// A block end at 4 with the section right behind some leading bytes.
void LoadSection(DecodeHarness& h, const Bytes& section, std::int64_t areaLimitExtra = 0) {
  Bytes file = {0xAA, 0xAA, 0xAA, 0xAA};
  Append(file, section);
  h.Load(file);
  h.context.blockEnd = 4;
  h.context.header.areaLimit += areaLimitExtra;
  h.context.procName = "main";
  decode::LoadNameTable(h.context);
}

Bytes RawName(const std::string& ten) { return Bytes(ten.begin(), ten.end()); }

TEST(NameTable, StoredNamesAreCutAtBlankAndLowered) {
  Bytes section = {0x00, 0x55, 7, 0};
  Append(section, RawName(std::string("CUSTNO\0\0\0\0", 10)));
  Append(section, RawName("TOTAL     "));
  Append(section, RawName(std::string("AB CD\0\0\0\0\0", 10)));
  Append(section, RawName("ABCDEFGHIJ"));
  Append(section, RawName(std::string("X_9\x8E\0\0\0\0\0\0", 10)));
  // The letters' neighbours and their high-bit forms stay; the end may lie
  // in the last two bytes.
  Append(section, RawName("@[`{\xC1\xDAZzQ "));
  Append(section, RawName(std::string("ABCDEFGHI\0", 10)));
  DecodeHarness h;
  LoadSection(h, section);
  ASSERT_EQ(h.context.names.lastIndex, 6);
  EXPECT_EQ(h.context.names.entries[0].View(), "custno");
  EXPECT_EQ(h.context.names.entries[1].View(), "total");
  EXPECT_EQ(h.context.names.entries[2].View(), "ab");
  EXPECT_EQ(h.context.names.entries[3].View(), "abcdefghij");
  EXPECT_EQ(h.context.names.entries[4].View(), "x_9\x8E");
  EXPECT_EQ(h.context.names.entries[5].View(), "@[`{\xC1\xDAzzq");
  EXPECT_EQ(h.context.names.entries[6].View(), "abcdefghi");
  EXPECT_EQ(h.console, "MAIN       Loading Variables ");
  EXPECT_EQ(h.text, "");
}

TEST(NameTable, MissingOrEmptySectionsLeaveNoNames) {
  struct Case {
    const char* label;
    Bytes section;
    std::int64_t areaLimitExtra;
  };
  const Case cases[] = {
      {"count 0", {0x00, 0x55, 0, 0, 0xAA}, 0},
      {"no 0x00", {0x01, 0x55, 1, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"no 0x55", {0x00, 0x54, 1, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      // Section start + 4 not below the area limit: nothing is read at all,
      // even though the bytes would form a valid section.
      {"at the limit", {0x00, 0x55, 1, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0}, -10},
  };
  for (const Case& c : cases) {
    DecodeHarness h;
    h.context.names.lastIndex = 7;
    LoadSection(h, c.section, c.areaLimitExtra);
    EXPECT_EQ(h.context.names.lastIndex, -1) << c.label;
    h.Load({0x00, 0x00});
    EXPECT_EQ(decode::ReadNameRef(h.context), "UNK_VARIABLE") << c.label;
  }
}

TEST(NameTable, NoProgressWhenTheOutputIsTheScreen) {
  DecodeHarness h;
  h.settings.device = settings::OutputDevice::Screen;
  LoadSection(h, NameSection({"A"}));
  EXPECT_EQ(h.console, "");
  EXPECT_EQ(h.context.names.lastIndex, 0);
}

TEST(NameTable, CapacityIs3601NamesThenTheWarning) {
  for (int count : {3601, 3602, 65535}) {
    std::vector<std::string> names(static_cast<std::size_t>(count) < 3602 ? count : 3602, "N");
    names[3600] = "LAST";
    Bytes section = NameSection(names);
    section[2] = static_cast<std::uint8_t>(count & 0xFF);
    section[3] = static_cast<std::uint8_t>(count >> 8);
    DecodeHarness h;
    h.context.lineCount = 6;
    LoadSection(h, section);
    EXPECT_EQ(h.context.names.lastIndex, 3600) << count;
    EXPECT_EQ(h.context.names.entries[3600].View(), "last") << count;
    if (count == 3601) {
      EXPECT_EQ(h.text, "") << count;
      EXPECT_EQ(h.context.errorCount, 0);
    } else {
      EXPECT_EQ(h.text, "* && MORE THAN 3600 VARIABLES FOUND\n") << count;
      EXPECT_EQ(h.context.lineCount, 7);
      ASSERT_EQ(h.context.errorCount, 1);
      EXPECT_EQ(h.context.errorLines[1], 7);
    }
  }
}

TEST(NameTable, ASectionPastTheEndOfTheFileEndsTheRun) {
  DecodeHarness h;
  Bytes section = NameSection({"A", "B"});
  section.resize(section.size() - 3);
  EXPECT_EQ(testing_support::RunEndCode([&] { LoadSection(h, section, 10); }), 100);
}

TEST(NameTable, NameReferences) {
  struct Case {
    Bytes input;
    std::string name;
    bool error;
  };
  const Case cases[] = {
      {{0x00, 0x00}, "custno", false},
      {{0x02, 0x00}, "last", false},          // the last index
      {{0x03, 0x00}, "UNK_VARIABLE", true},   // one beyond it
      {{0x00, 0x80}, "UNK_VARIABLE", true},
      {{0xFF, 0xFF}, "UNK_VARIABLE", true},
  };
  for (const Case& c : cases) {
    DecodeHarness h;
    h.SetNames({"custno", "total", "last"});
    h.Load(c.input);
    EXPECT_EQ(decode::ReadNameRef(h.context).Str(), c.name);
    EXPECT_EQ(h.context.lineError, c.error);
    EXPECT_EQ(h.context.lineNote.Str(), c.error ? "&& VARIABLE NOT IN TABLE" : "");
    EXPECT_EQ(fxp::Position(h.reader), 2);
  }
}

TEST(NameTable, AreaAndAliasReferences) {
  struct Case {
    bool alias;
    Bytes input;
    std::string result;
    bool error;
    std::int64_t consumed;
  };
  const Case cases[] = {
      {false, {13, 0xF7, 0x01, 0x00}, "M.total", false, 4},
      {false, {1, 0xF7, 0x00, 0x00}, "A.custno", false, 4},
      {false, {10, 0x07}, "J.", false, 2},             // the byte after is lost
      {false, {11, 0xF7}, " UNK_A:$0B", true, 1},      // nothing more is read
      {false, {0, 0xF7}, " UNK_A:$00", true, 1},
      {false, {12}, " UNK_A:$0C", true, 1},
      {false, {1, 0xF7, 0x09, 0x00}, "A.UNK_VARIABLE", true, 4},
      {true, {0x01, 0x00, 0xF7, 0x00, 0x00}, "total.custno", false, 5},
      {true, {0x01, 0x00, 0x03}, "total.", false, 3},
      {true, {0x05, 0x00, 0x03}, "UNK_VARIABLE.", true, 3},
  };
  for (const Case& c : cases) {
    DecodeHarness h;
    h.SetNames({"custno", "total"});
    h.Load(c.input);
    text::ShortText result =
        c.alias ? decode::ReadAliasRef(h.context) : decode::ReadAreaRef(h.context);
    EXPECT_EQ(result.Str(), c.result);
    EXPECT_EQ(h.context.lineError, c.error) << c.result;
    EXPECT_EQ(fxp::Position(h.reader), c.consumed) << c.result;
  }
}

}  // namespace
