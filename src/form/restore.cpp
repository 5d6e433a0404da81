#include "form/restore.h"

#include "table/table.h"

namespace form {
namespace {

constexpr std::uint32_t kTextMemo = 1;
constexpr std::size_t kMemoBlockHeader = 8;
// A memo file past 4 GB cannot name its blocks in 32 bits.
constexpr std::uint64_t kLargestMemo = 0xFFFFFFFFull;

void PutBe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

RestoredPair BuildRestoredPair(std::span<const std::uint8_t> tableBytes, std::span<const std::uint8_t> memoBytes,
                               const FormFile& file, const std::vector<RestoredMethods>& restored) {
  RestoredPair pair;
  table::Table data = table::ReadTable(tableBytes);
  table::Memo memo = table::ReadMemo(memoBytes);
  if (!data.read || !memo.read) {
    pair.why = "the pair does not read";
    return pair;
  }
  std::size_t methods = table::FieldIndex(data, "METHODS");
  if (methods == data.fields.size() || data.fields[methods].type != 'M' || data.fields[methods].length != 4) {
    pair.why = "the table has no METHODS memo field of 4 bytes";
    return pair;
  }
  pair.table.assign(tableBytes.begin(), tableBytes.end());
  pair.memo.assign(memoBytes.begin(), memoBytes.end());
  const std::uint64_t blockSize = memo.blockSize;
  // New blocks start at the first whole block after what the file holds or
  // its header claims, whichever is further.
  std::uint64_t next = (pair.memo.size() + blockSize - 1) / blockSize;
  if (memo.nextFree > next && static_cast<std::uint64_t>(memo.nextFree) * blockSize <= kLargestMemo) next = memo.nextFree;
  for (const RestoredMethods& entry : restored) {
    const ObjectRecord& object = file.objects[entry.objectIndex];
    std::uint64_t at = next * blockSize;
    std::uint64_t end = at + kMemoBlockHeader + entry.text.size();
    std::uint64_t blocks = (kMemoBlockHeader + entry.text.size() + blockSize - 1) / blockSize;
    if (end > kLargestMemo || next + blocks > kLargestMemo) {
      pair.why = "the memo file would pass 4 GB";
      return pair;
    }
    pair.memo.resize(static_cast<std::size_t>(at), 0);
    pair.memo.resize(static_cast<std::size_t>((next + blocks) * blockSize), 0);
    PutBe32(pair.memo, static_cast<std::size_t>(at), kTextMemo);
    PutBe32(pair.memo, static_cast<std::size_t>(at) + 4, static_cast<std::uint32_t>(entry.text.size()));
    std::copy(entry.text.begin(), entry.text.end(), pair.memo.begin() + static_cast<std::ptrdiff_t>(at + kMemoBlockHeader));
    std::size_t field = data.headerLength + object.record * data.recordLength + data.fields[methods].offset;
    PutLe32(pair.table, field, static_cast<std::uint32_t>(next));
    next += blocks;
    ++pair.objects;
  }
  PutBe32(pair.memo, 0, static_cast<std::uint32_t>(next));
  pair.built = true;
  return pair;
}

}  // namespace form
