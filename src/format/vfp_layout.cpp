#include "format/vfp_layout.h"

#include <algorithm>

namespace format {
namespace {

// Offsets in the file header, from the object's start.
constexpr std::size_t kTrailerField = 0x09;
constexpr std::size_t kPathAreaField = 0x0D;
constexpr std::size_t kPathLengthField = 0x11;
constexpr std::size_t kCheckField = 0x27;
// Offsets in the program header, from its start.
constexpr std::size_t kProcCountField = 0x00;
constexpr std::size_t kClassCountField = 0x02;
constexpr std::size_t kMainField = 0x04;
constexpr std::size_t kProcTableField = 0x08;
constexpr std::size_t kClassTableField = 0x0C;
constexpr std::size_t kBlockInfoField = 0x10;
constexpr std::size_t kLineEntriesField = 0x14;
constexpr std::size_t kLineTableField = 0x18;
constexpr std::size_t kTimeField = 0x1C;
constexpr std::size_t kSourcePathField = 0x20;
constexpr std::size_t kLanguageField = 0x24;
// The shortest line record: its length, a command byte and the final byte.
constexpr std::size_t kShortestRecord = 4;
// The line-table entry that ends a block: its length word and end byte.
constexpr std::uint32_t kBlockEndEntry = 3;

// Thrown inside the reader at the first damage; ReadVfpObject turns it into
// the result, so no read goes on past it.
struct Damage {
  std::string_view what;
  std::size_t at;
};

// Reads of the object's bytes, each checked against the object's limit.
struct Bytes {
  std::span<const std::uint8_t> buffer;
  std::size_t limit = 0;  // one past the last byte the object may use

  void Need(std::size_t at, std::uint64_t count, std::string_view what) const {
    if (at > limit || count > limit - at) throw Damage{what, at};
  }
  std::uint8_t U8(std::size_t at, std::string_view what) const {
    Need(at, 1, what);
    return buffer[at];
  }
  std::uint16_t U16(std::size_t at, std::string_view what) const {
    Need(at, 2, what);
    return VfpWordAt(buffer, at);
  }
  std::uint32_t U32(std::size_t at, std::string_view what) const {
    Need(at, 4, what);
    return VfpLongAt(buffer, at);
  }
  std::string_view Text(std::size_t at, std::size_t length, std::string_view what) const {
    Need(at, length, what);
    return {reinterpret_cast<const char*>(buffer.data()) + at, length};
  }
  // The 32-bit offset stored at `field`, counted from `from`, checked to
  // lie inside the object; damage is reported at the field.
  std::size_t Offset(std::size_t from, std::size_t field, std::string_view what) const {
    std::uint32_t offset = U32(field, what);
    if (from > limit || offset > limit - from) throw Damage{what, field};
    return from + offset;
  }
};

// A u16 length and that many bytes; `at` moves past them.
std::string_view CountedName(const Bytes& bytes, std::size_t& at, std::string_view what) {
  std::uint16_t length = bytes.U16(at, what);
  std::string_view name = bytes.Text(at + 2, length, what);
  at += 2 + static_cast<std::size_t>(length);
  return name;
}

VfpBlock ReadBlock(const Bytes& bytes, std::size_t start) {
  VfpBlock block;
  block.start = start;
  std::uint16_t shortLength = bytes.U16(start, "code block length");
  std::uint64_t occupied = shortLength;
  block.records = start + 2;
  if (shortLength == 0) {
    // 64 KB or more: the length the 16-bit form would have had, in 32 bits.
    occupied = static_cast<std::uint64_t>(bytes.U32(start + 2, "long code block length")) + 4;
    block.records = start + 6;
    block.longForm = true;
  }
  if (occupied < block.records - start + 1) throw Damage{"code block length", start};
  bytes.Need(start, occupied, "code block past the end");
  block.end = start + static_cast<std::size_t>(occupied) - 1;
  if (bytes.buffer[block.end] != 0x03) throw Damage{"code block end byte", block.end};

  std::size_t at = block.records;
  while (at < block.end) {
    std::uint16_t length = bytes.U16(at, "line record length");
    if (length < kShortestRecord || length > block.end - at) throw Damage{"line record length", at};
    at += length;
    ++block.recordCount;
  }

  block.nameTable = block.end + 1;
  if (bytes.U16(block.nameTable, "name table") != 0x5500) throw Damage{"name table mark", block.nameTable};
  std::uint16_t count = bytes.U16(block.nameTable + 2, "name count");
  // Every name takes two bytes at least: a count beyond the object fails
  // here, before anything is reserved for it.
  bytes.Need(block.nameTable + 4, 2ULL * count, "name table past the end");
  block.names.reserve(count);
  at = block.nameTable + 4;
  for (std::uint16_t i = 0; i < count; ++i) block.names.push_back(CountedName(bytes, at, "name past the end"));
  block.after = at;
  return block;
}

void ReadProcedureTable(const Bytes& bytes, VfpObject& object, std::uint16_t count, std::size_t table) {
  // The shortest entry: an empty name, the offset and the kind.
  bytes.Need(table, 8ULL * count, "procedure table past the end");
  object.procedures.reserve(count);
  std::size_t at = table;
  for (std::uint16_t i = 0; i < count; ++i) {
    VfpProcedure procedure;
    std::size_t entry = at;
    procedure.name = CountedName(bytes, at, "procedure entry past the end");
    std::size_t block = bytes.Offset(object.base, at, "procedure offset");
    std::uint16_t kind = bytes.U16(at + 4, "procedure entry past the end");
    at += 6;
    if (object.release != kVfpRelease1B) {
      procedure.classIndex = bytes.U16(at, "procedure entry past the end");
      at += 2;
    }
    if (kind > 1) throw Damage{"procedure kind", entry};
    procedure.kind = static_cast<VfpProcedureKind>(kind);
    if (procedure.kind == VfpProcedureKind::Method && procedure.classIndex >= object.classes.size()) {
      throw Damage{"method of no class", entry};
    }
    procedure.block = ReadBlock(bytes, block);
    object.procedures.push_back(std::move(procedure));
  }
  object.procedureTable = {table, at - table};
}

void ReadClassTable(const Bytes& bytes, VfpObject& object, std::uint16_t count, std::size_t table) {
  // The shortest entry: two empty names, the offset and the flags.
  bytes.Need(table, 10ULL * count, "class table past the end");
  object.classes.reserve(count);
  std::size_t at = table;
  for (std::uint16_t i = 0; i < count; ++i) {
    VfpClass entry;
    entry.name = CountedName(bytes, at, "class entry past the end");
    entry.parent = CountedName(bytes, at, "class entry past the end");
    std::size_t block = bytes.Offset(object.base, at, "class offset");
    entry.flags = bytes.U16(at + 4, "class entry past the end");
    at += 6;
    entry.block = ReadBlock(bytes, block);
    object.classes.push_back(std::move(entry));
  }
  object.classTable = {table, at - table};
}

// A block's bytes: its length word, records, end byte and name table.
VfpSpan Occupied(const VfpBlock& block) { return {block.start, block.after - block.start}; }

// Blocks that share bytes cannot both be records: one is damaged. Keeping
// them apart also bounds the work of decoding every block to the object.
void CheckBlocksApart(const VfpObject& object) {
  std::vector<VfpSpan> spans;
  spans.reserve(1 + object.procedures.size() + object.classes.size());
  ForEachVfpBlock(object, [&spans](const VfpBlock& block) { spans.push_back(Occupied(block)); });
  std::sort(spans.begin(), spans.end(), [](const VfpSpan& a, const VfpSpan& b) { return a.offset < b.offset; });
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].offset < spans[i - 1].End()) throw Damage{"code blocks overlap", spans[i].offset};
  }
}

// One past the last byte of the program header, the blocks and the tables.
std::size_t LastPieceEnd(const VfpObject& object) {
  std::size_t end = object.base + kVfpProgramHeaderSize;
  ForEachVfpBlock(object, [&end](const VfpBlock& block) { end = std::max(end, block.after); });
  end = std::max({end, object.procedureTable.End(), object.classTable.End()});
  return end;
}

std::string_view TextUpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

void ReadPathArea(const Bytes& bytes, VfpObject& object, std::uint32_t sourcePathOffset) {
  std::uint32_t pathOffset = bytes.U32(object.start + kPathAreaField, "file header");
  std::uint32_t pathLength = bytes.U32(object.start + kPathLengthField, "file header");
  std::size_t path = bytes.Offset(object.start, object.start + kPathAreaField, "path area offset");
  bytes.Need(path, pathLength, "path area past the end");
  if (path + pathLength != object.trailer.offset) throw Damage{"path area does not end at the trailer", path};
  object.pathArea = {path, pathLength};

  std::size_t trailer = object.trailer.offset;
  if (bytes.U8(trailer, "trailer") != 0 || bytes.U32(trailer + 1, "trailer") != kVfpFileHeaderSize ||
      bytes.U32(trailer + 5, "trailer") != pathOffset) {
    throw Damage{"trailer", trailer};
  }
  std::uint32_t ownNameOffset = bytes.U32(trailer + 13, "trailer");
  std::string_view area = bytes.Text(path, pathLength, "path area");
  if (area.empty()) return;
  if (ownNameOffset > area.size() || sourcePathOffset > area.size()) throw Damage{"path area offsets", path};
  object.directory = TextUpToNul(area);
  object.ownName = TextUpToNul(area.substr(ownNameOffset));
  object.sourcePath = TextUpToNul(area.substr(sourcePathOffset));
}

void ReadObject(const Bytes& bytes, VfpObject& object, VfpWrapping wrapping) {
  object.wrapping = wrapping;
  if (wrapping == VfpWrapping::FullFile) {
    const std::uint8_t kHead[] = {0xFE, 0xF2, 0xFF};
    bytes.Need(object.start, kVfpFileHeaderSize, "file header");
    if (!std::equal(std::begin(kHead), std::end(kHead), bytes.buffer.begin() + static_cast<std::ptrdiff_t>(object.start))) {
      throw Damage{"signature", object.start};
    }
    object.release = bytes.buffer[object.start + 3];
    if (bytes.U32(object.start + 4, "file header") != 0x00000102) throw Damage{"file header", object.start + 4};
    std::size_t trailerAt = bytes.Offset(object.start, object.start + kTrailerField, "trailer offset");
    bytes.Need(trailerAt, kVfpTrailerSize, "trailer past the end");
    object.trailer = {trailerAt, kVfpTrailerSize};
    object.end = trailerAt + kVfpTrailerSize;
    object.checkValue = bytes.U16(object.start + kCheckField, "file header");
    object.base = object.start + kVfpFileHeaderSize;
  } else {
    object.release = kVfpRelease20;
    object.base = object.start;
  }

  const std::size_t b = object.base;
  bytes.Need(b, kVfpProgramHeaderSize, "program header");
  if (bytes.U32(b + kMainField, "program header") != kVfpProgramHeaderSize) throw Damage{"main block offset", b + kMainField};
  std::uint16_t procCount = bytes.U16(b + kProcCountField, "program header");
  std::uint16_t classCount = bytes.U16(b + kClassCountField, "program header");
  std::uint32_t procTable = bytes.U32(b + kProcTableField, "program header");
  std::uint32_t classTable = bytes.U32(b + kClassTableField, "program header");
  object.lineEntries = bytes.U32(b + kLineEntriesField, "program header");
  object.timeStamp = bytes.U32(b + kTimeField, "program header");
  std::uint32_t sourcePathOffset = bytes.U32(b + kSourcePathField, "program header");
  object.languageByte = bytes.U8(b + kLanguageField, "program header");

  if ((procCount == 0) != (procTable == 0)) throw Damage{"procedure count and table disagree", b + kProcCountField};
  if ((classCount == 0) != (classTable == 0)) throw Damage{"class count and table disagree", b + kClassCountField};

  object.main = ReadBlock(bytes, b + kVfpProgramHeaderSize);
  // The classes first: a method's class index is checked against them.
  if (classCount > 0) ReadClassTable(bytes, object, classCount, bytes.Offset(b, b + kClassTableField, "class table offset"));
  if (procCount > 0) ReadProcedureTable(bytes, object, procCount, bytes.Offset(b, b + kProcTableField, "procedure table offset"));
  CheckBlocksApart(object);

  // Without debug information the three fields are 0: there is no line
  // table and no block-info table, and a headerless object ends with its
  // last table.
  object.noDebug = bytes.U32(b + kBlockInfoField, "program header") == 0 && object.lineEntries == 0 &&
                   bytes.U32(b + kLineTableField, "program header") == 0;
  if (object.noDebug) {
    if (wrapping == VfpWrapping::FullFile) {
      ReadPathArea(bytes, object, sourcePathOffset);
    } else {
      object.end = LastPieceEnd(object);
    }
    return;
  }
  std::size_t lineAt = bytes.Offset(b, b + kLineTableField, "line table offset");
  bytes.Need(lineAt, 2ULL * object.lineEntries, "line table past the end");
  object.lineTable = {lineAt, 2 * static_cast<std::size_t>(object.lineEntries)};

  std::size_t blocks = 1 + object.procedures.size() + object.classes.size();
  std::size_t infoAt = bytes.Offset(b, b + kBlockInfoField, "block-info table offset");
  bytes.Need(infoAt, kVfpBlockInfoSize * blocks, "block-info table past the end");
  object.blockInfo = {infoAt, kVfpBlockInfoSize * blocks};
  std::size_t entry = infoAt;
  ForEachVfpBlock(object, [&bytes, &entry](VfpBlock& block) {
    block.firstLineEntry = bytes.U32(entry, "block-info table");
    block.sourceStart = bytes.U32(entry + 4, "block-info table");
    block.sourceEnd = bytes.U32(entry + 8, "block-info table");
    block.sourceLine = bytes.U32(entry + 12, "block-info table");
    entry += kVfpBlockInfoSize;
  });

  if (wrapping == VfpWrapping::FullFile) {
    ReadPathArea(bytes, object, sourcePathOffset);
  } else {
    object.end = object.blockInfo.End();
  }
}

// Walks the line table for one block from its first entry; fills `lines`
// when given. Returns the entry after the block's end entry, or 0 when the
// table does not account for the block's records.
std::size_t WalkBlockLines(std::span<const std::uint8_t> buffer, const VfpObject& object, const VfpBlock& block,
                           std::vector<std::uint32_t>* lines) {
  std::size_t entry = block.firstLineEntry;
  std::uint32_t line = block.sourceLine;
  std::size_t record = block.records;
  while (entry < object.lineEntries) {
    std::uint16_t value = VfpWordAt(buffer, object.lineTable.offset + 2 * entry++);
    std::uint32_t lineStep = value & 0x0F;
    std::uint32_t length = value >> 4;
    if (lineStep == 0) {
      line += length;
      continue;
    }
    if (record >= block.end) return length == kBlockEndEntry ? entry : 0;
    // Records of 4096 bytes or more keep their length modulo 4096.
    std::uint32_t recordLength = VfpWordAt(buffer, record);
    if ((recordLength & 0x0FFF) != length) return 0;
    line += lineStep;
    if (lines != nullptr) lines->push_back(line);
    record += recordLength;
  }
  return 0;
}

}  // namespace

VfpObject ReadVfpObject(std::span<const std::uint8_t> buffer, std::size_t at, VfpWrapping wrapping) {
  VfpObject object;
  object.start = at;
  Bytes bytes{buffer, buffer.size()};
  try {
    ReadObject(bytes, object, wrapping);
    object.read = true;
  } catch (const Damage& damage) {
    VfpObject damaged;
    damaged.start = at;
    damaged.wrapping = wrapping;
    damaged.damage = damage.what;
    damaged.damageAt = damage.at;
    return damaged;
  }
  return object;
}

bool LooksLikeHeaderlessVfp(std::span<const std::uint8_t> buffer, std::size_t at) {
  if (at > buffer.size() || buffer.size() - at < kVfpProgramHeaderSize) return false;
  const std::uint8_t* main = buffer.data() + at + kMainField;
  return main[0] == kVfpProgramHeaderSize && main[1] == 0 && main[2] == 0 && main[3] == 0;
}

bool VfpPiecesTile(const VfpObject& object) {
  if (!object.read) return false;
  std::vector<VfpSpan> pieces;
  if (object.wrapping == VfpWrapping::FullFile) pieces.push_back({object.start, kVfpFileHeaderSize});
  pieces.push_back({object.base, kVfpProgramHeaderSize});
  ForEachVfpBlock(object, [&pieces](const VfpBlock& block) { pieces.push_back(Occupied(block)); });
  for (const VfpSpan& table : {object.procedureTable, object.classTable, object.lineTable, object.blockInfo,
                               object.pathArea, object.trailer}) {
    if (table.length > 0) pieces.push_back(table);
  }
  std::sort(pieces.begin(), pieces.end(), [](const VfpSpan& a, const VfpSpan& b) { return a.offset < b.offset; });
  std::size_t at = object.start;
  for (const VfpSpan& piece : pieces) {
    bool unnamedLineTable = object.noDebug && piece.offset > at && piece.offset == object.pathArea.offset &&
                            object.wrapping == VfpWrapping::FullFile;
    if (piece.offset != at && !unnamedLineTable) return false;
    at = piece.End();
  }
  return at == object.end;
}

bool VfpLineTableMatches(std::span<const std::uint8_t> buffer, const VfpObject& object) {
  if (!object.read) return false;
  if (object.noDebug) return true;
  std::size_t entry = 0;
  bool matches = true;
  ForEachVfpBlock(object, [&](const VfpBlock& block) {
    if (!matches) return;
    if (block.firstLineEntry != entry) {
      matches = false;
      return;
    }
    entry = WalkBlockLines(buffer, object, block, nullptr);
    matches = entry != 0;
  });
  return matches && entry == object.lineEntries;
}

std::vector<std::uint32_t> VfpRecordLines(std::span<const std::uint8_t> buffer, const VfpObject& object,
                                          const VfpBlock& block) {
  std::vector<std::uint32_t> lines;
  if (!object.read) return lines;
  if (object.noDebug) return lines;
  lines.reserve(block.recordCount);
  if (WalkBlockLines(buffer, object, block, &lines) == 0) lines.clear();
  return lines;
}

bool IsExactHeaderlessVfp(std::span<const std::uint8_t> buffer) {
  if (!LooksLikeHeaderlessVfp(buffer, 0)) return false;
  VfpObject object = ReadVfpObject(buffer, 0, VfpWrapping::Headerless);
  return object.read && object.end == buffer.size() && VfpPiecesTile(object) && VfpLineTableMatches(buffer, object);
}

}  // namespace format
