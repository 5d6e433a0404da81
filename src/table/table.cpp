#include "table/table.h"

#include <algorithm>

namespace table {
namespace {

constexpr std::uint8_t kFieldsEnd = 0x0D;
constexpr std::size_t kFieldNameSize = 11;
// A memo block's own header: its type and its length, big-endian.
constexpr std::size_t kMemoBlockHeader = 8;
constexpr std::size_t kDigitBlockNumber = 10;

std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(Le16(b, at)) | (static_cast<std::uint32_t>(Le16(b, at + 2)) << 16);
}
std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
         (static_cast<std::uint32_t>(b[at + 2]) << 8) | b[at + 3];
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperAscii(x) == UpperAscii(y);
         });
}

Table Damaged(std::string what) {
  Table table;
  table.damage = std::move(what);
  return table;
}

}  // namespace

Table ReadTable(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kTableHeaderSize) return Damaged("table header past the end");
  Table table;
  table.bytes = bytes;
  table.type = bytes[0];
  table.storedRecords = Le32(bytes, 4);
  table.headerLength = Le16(bytes, 8);
  table.recordLength = Le16(bytes, 10);
  if (table.recordLength == 0) return Damaged("record length 0");
  if (table.headerLength < kTableHeaderSize + 1 || table.headerLength > bytes.size()) {
    return Damaged("header length past the end");
  }
  // The descriptors run up to the 0D mark, which lies inside the header.
  std::size_t at = kTableHeaderSize;
  std::size_t fieldStart = 1;  // counted on when a 2.x table leaves the offsets 0
  while (true) {
    if (at >= table.headerLength) return Damaged("field list without end mark");
    if (bytes[at] == kFieldsEnd) break;
    if (table.headerLength - at < kFieldDescriptorSize) return Damaged("field descriptor past the header");
    Field field;
    std::string_view name(reinterpret_cast<const char*>(bytes.data()) + at, kFieldNameSize);
    field.name = std::string(name.substr(0, name.find('\0')));
    field.type = static_cast<char>(bytes[at + 11]);
    field.offset = Le32(bytes, at + 12);
    field.length = bytes[at + 16];
    field.decimals = bytes[at + 17];
    field.flags = bytes[at + 18];
    if (field.offset == 0) field.offset = fieldStart;
    if (field.offset + field.length > table.recordLength) return Damaged("field " + field.name + " past the record");
    fieldStart = field.offset + field.length;
    table.fields.push_back(std::move(field));
    at += kFieldDescriptorSize;
  }
  std::size_t room = (bytes.size() - table.headerLength) / table.recordLength;
  table.records = std::min<std::size_t>(table.storedRecords, room);
  table.read = true;
  return table;
}

Memo ReadMemo(std::span<const std::uint8_t> bytes) {
  Memo memo;
  if (bytes.size() < 8) {
    memo.damage = "memo header past the end";
    return memo;
  }
  memo.bytes = bytes;
  memo.nextFree = Be32(bytes, 0);
  memo.blockSize = static_cast<std::uint32_t>((bytes[6] << 8) | bytes[7]);
  if (memo.blockSize == 0) {
    memo.damage = "memo block size 0";
    return memo;
  }
  memo.read = true;
  return memo;
}

std::size_t FieldIndex(const Table& table, std::string_view name) {
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    if (SameName(table.fields[i].name, name)) return i;
  }
  return table.fields.size();
}

bool RecordDeleted(const Table& table, std::size_t record) {
  return table.bytes[table.headerLength + record * table.recordLength] == '*';
}

std::span<const std::uint8_t> FieldBytes(const Table& table, std::size_t record, std::size_t field) {
  const Field& f = table.fields[field];
  return table.bytes.subspan(table.headerLength + record * table.recordLength + f.offset, f.length);
}

std::string_view FieldText(const Table& table, std::size_t record, std::size_t field) {
  std::span<const std::uint8_t> raw = FieldBytes(table, record, field);
  std::string_view text(reinterpret_cast<const char*>(raw.data()), raw.size());
  std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::uint32_t MemoBlock(const Table& table, std::size_t record, std::size_t field) {
  std::span<const std::uint8_t> raw = FieldBytes(table, record, field);
  if (raw.size() == 4) return Le32(raw, 0);
  if (raw.size() != kDigitBlockNumber) return 0;
  std::uint64_t block = 0;
  for (std::uint8_t c : raw) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    block = block * 10 + (c - '0');
  }
  return block > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(block);
}

MemoValue ReadMemoValue(const Memo& memo, std::uint32_t block) {
  MemoValue value;
  if (block == 0 || !memo.read) {
    value.ok = block == 0;
    return value;
  }
  std::uint64_t at = static_cast<std::uint64_t>(block) * memo.blockSize;
  std::uint64_t size = memo.bytes.size();
  // A block inside the memo's own header is no memo.
  if (at < kMemoHeaderSize || at > size || size - at < kMemoBlockHeader) {
    value.ok = false;
    return value;
  }
  std::uint64_t length = Be32(memo.bytes, static_cast<std::size_t>(at) + 4);
  if (length > size - at - kMemoBlockHeader) {
    value.ok = false;
    return value;
  }
  value.bytes = memo.bytes.subspan(static_cast<std::size_t>(at) + kMemoBlockHeader, static_cast<std::size_t>(length));
  return value;
}

}  // namespace table
