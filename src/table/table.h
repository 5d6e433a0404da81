// A table (.DBF layout: the tables of forms, class libraries, reports,
// menus and projects) and its memo file (.FPT layout), read from bytes in
// memory. Every count, offset and length comes from the file and is checked
// against the bytes: a table whose header claims more records than it holds
// keeps the records it holds, a memo block that points past the end reads as
// damaged, and nothing is ever read outside the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace table {

inline constexpr std::size_t kTableHeaderSize = 32;
inline constexpr std::size_t kFieldDescriptorSize = 32;
inline constexpr std::size_t kMemoHeaderSize = 512;

struct Field {
  std::string name;        // up to 10 characters, as stored (upper case in practice)
  char type = 'C';         // C, N, M, ...
  std::size_t offset = 0;  // in the record, after the deletion byte's position 0
  std::size_t length = 0;
  std::uint8_t decimals = 0;
  std::uint8_t flags = 0;
};

struct Table {
  bool read = false;
  std::string damage;             // what could not be read, when not read
  std::uint8_t type = 0;          // 0x30 Visual FoxPro, 0xF5 FoxPro 2.x with memo, 0x03 without
  std::uint32_t storedRecords = 0;  // the header's count
  std::size_t records = 0;        // the records the bytes hold, at most the header's count
  std::size_t headerLength = 0;   // offset of the first record
  std::size_t recordLength = 0;
  std::vector<Field> fields;
  std::span<const std::uint8_t> bytes;
};

struct Memo {
  bool read = false;
  std::string damage;
  std::uint32_t nextFree = 0;  // the next free block, as stored
  std::uint32_t blockSize = 0; // from the header; never 0 in a read memo
  std::span<const std::uint8_t> bytes;
};

// One memo's bytes: empty for block 0; damaged when the block or its length
// lies outside the memo file.
struct MemoValue {
  bool ok = true;
  std::span<const std::uint8_t> bytes;
};

Table ReadTable(std::span<const std::uint8_t> bytes);
Memo ReadMemo(std::span<const std::uint8_t> bytes);

// The index of the named field (case-insensitive), or fields.size().
std::size_t FieldIndex(const Table& table, std::string_view name);

bool RecordDeleted(const Table& table, std::size_t record);

// A field's stored bytes in a record (the table was read, record < records,
// field < fields.size()).
std::span<const std::uint8_t> FieldBytes(const Table& table, std::size_t record, std::size_t field);

// A character field without its trailing blanks and NULs.
std::string_view FieldText(const Table& table, std::size_t record, std::size_t field);

// The memo block a memo field names: 4 bytes little-endian in Visual FoxPro
// tables, 10 ASCII digits in the older ones; 0 when empty or unreadable.
std::uint32_t MemoBlock(const Table& table, std::size_t record, std::size_t field);

MemoValue ReadMemoValue(const Memo& memo, std::uint32_t block);

}  // namespace table
