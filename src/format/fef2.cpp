#include "format/fef2.h"

#include <climits>

#include "format/fef2_scramble.h"
#include "fxp/identify.h"
#include "platform/console.h"
#include "text/string_utils.h"

namespace format::fef2 {
namespace {

constexpr std::int64_t kBase = 0x2A;
constexpr std::int64_t kTrailerField = 0x0A;
constexpr std::int64_t kPathAreaField = 0x0E;
constexpr std::int64_t kPathLengthField = 0x12;
constexpr std::int64_t kCountField = 0x2A;
constexpr std::int64_t kProcTableField = 0x30;
constexpr std::int64_t kBlockInfoField = 0x34;
constexpr std::int64_t kLineEntriesField = 0x38;
constexpr std::int64_t kLineTableField = 0x3C;
constexpr std::int64_t kEntrySize = 15;
constexpr std::size_t kStoredNameSize = 11;
constexpr std::uint8_t kRelease25 = 0x0C;  // FoxPro 2.5 and 2.6
constexpr std::uint8_t kRelease20 = 0x0A;  // FoxPro 2.0
constexpr std::int64_t kBlockInfoSize = 12;
constexpr std::int64_t kLineEntrySize = 2;
// The trailer: 00, the object's start, the path area, 0, and the own name's
// offset; the 2.0 compiler keeps the own name in it, 13 bytes.
constexpr std::int64_t kTrailerSize25 = 17;
constexpr std::int64_t kTrailerSize20 = 26;

// An offset counted from the program header, as an absolute position.
std::int64_t FromBase(std::int32_t stored) { return kBase + static_cast<std::uint32_t>(stored); }

// The code area ends where the first of the tables behind it begins: the
// procedure table, the line table, the block-info table, the path area or
// the trailer. An offset that points into the header or past the end of the
// file does not bound it.
std::int64_t AreaLimit(const fxp::FxpReader& reader, const std::int64_t (&tables)[5]) {
  std::int64_t limit = fxp::Size(reader);
  for (std::int64_t table : tables) {
    if (table > kRules.mainBlock && table < limit) limit = table;
  }
  return limit;
}

// The line table holds one 16-bit entry per record and per run of skipped
// lines: the low 4 bits are the lines advanced to the next record, or 0
// when the high 12 bits are lines skipped without one. The last entry
// reaches the line after the last source line. Entries past the end of the
// file are not there to count.
std::int64_t SourceLines(fxp::FxpReader& reader, std::int64_t table, std::uint32_t entries) {
  std::int64_t available = table < fxp::Size(reader) ? (fxp::Size(reader) - table) / 2 : 0;
  if (static_cast<std::int64_t>(entries) < available) available = entries;
  std::int64_t line = 0;
  fxp::Seek(reader, table);
  for (std::int64_t i = 0; i < available; ++i) {
    std::int32_t entry = fxp::ReadWord(reader);
    std::int32_t advance = entry & 0x0F;
    line += advance != 0 ? advance : entry >> 4;
  }
  return line - 1;
}

// Where the header places the pieces that follow the code: absolute offsets
// and their lengths in bytes.
struct Places {
  std::int64_t trailer = 0, trailerSize = 0;
  std::int64_t pathArea = 0, pathLength = 0;
  std::int64_t procTable = 0, procTableSize = 0;  // no table without procedures
  std::int64_t blockInfo = 0, blockInfoSize = 0;
  std::int64_t lineTable = 0, lineTableSize = 0;  // no table without debugging
};

// Whether the main block and every piece the header places lie inside the
// file. The pieces tile the file up to its end, so a file cut short,
// wherever it was cut, loses at least its trailer.
bool LayoutFits(fxp::FxpReader& reader, const Places& places) {
  const std::int64_t size = fxp::Size(reader);
  fxp::Seek(reader, kRules.mainBlock);
  if (kRules.mainBlock + fxp::ReadWord(reader) > size) return false;
  auto fits = [size](std::int64_t start, std::int64_t length) {
    return length == 0 || (start >= 0 && length > 0 && start <= size - length);
  };
  return fits(places.trailer, places.trailerSize) && fits(places.pathArea, places.pathLength) &&
         fits(places.procTable, places.procTableSize) && fits(places.blockInfo, places.blockInfoSize) &&
         fits(places.lineTable, places.lineTableSize);
}

// The builds whose body is plain: FF FF (DOS), FF FC (Windows), and FF FE
// and FF FD, seen in one application each, which read as the others do.
bool IsPlainBuild(std::uint8_t b2, std::uint8_t b3) {
  return b2 == 0xFF && (b3 == 0xFF || b3 == 0xFC || b3 == 0xFE || b3 == 0xFD);
}

}  // namespace

bool ReadHeader(Module, fxp::FxpReader& reader, std::string_view inputName, FileHeader& header) {
  std::uint8_t build0 = fxp::ReadByte(reader);
  std::uint8_t build1 = fxp::ReadByte(reader);
  if (!IsPlainBuild(build0, build1)) {
    header.verdict = IdentifyVariant(inputName, build0, build1, 0);
    return false;
  }
  std::uint8_t release = fxp::ReadByte(reader);
  bool known = release == kRelease25 || release == kRelease20;
  known = fxp::ReadByte(reader) == 0x02 && known;
  known = fxp::ReadByte(reader) == 0x01 && known;
  known = fxp::ReadByte(reader) == 0x00 && known;
  if (!known) {
    header.verdict = IdentifyVariant(inputName, build0, build1, release);
    return false;
  }

  header.versionText = release == kRelease25 ? "2.5/2.6" : "2.0";
  WriteVersionLine(inputName, header.versionText.View());

  fxp::Seek(reader, kTrailerField);
  std::int64_t trailer = static_cast<std::uint32_t>(fxp::ReadLong(reader));
  fxp::Seek(reader, kPathAreaField);
  std::int64_t pathArea = static_cast<std::uint32_t>(fxp::ReadLong(reader));
  fxp::Seek(reader, kCountField);
  header.procCount = fxp::ReadWord(reader);
  fxp::Seek(reader, kProcTableField);
  std::int32_t procTable = fxp::ReadLong(reader);
  fxp::Seek(reader, kBlockInfoField);
  std::int64_t blockInfo = FromBase(fxp::ReadLong(reader));
  fxp::Seek(reader, kLineEntriesField);
  auto lineEntries = static_cast<std::uint32_t>(fxp::ReadLong(reader));
  fxp::Seek(reader, kLineTableField);
  std::int64_t lineTable = FromBase(fxp::ReadLong(reader));
  // Read last: it lies below the fields read before it, so a header cut
  // short ends at the first of those that is missing.
  fxp::Seek(reader, kPathLengthField);
  std::int64_t pathLength = static_cast<std::uint32_t>(fxp::ReadLong(reader));

  // Without procedures the table offset is 0; the count alone decides.
  std::int64_t procTableAt = FromBase(procTable);
  if (header.procCount == 0) procTableAt = 0;
  header.procTableOffset = procTableAt > 0 && procTableAt <= INT32_MAX ? static_cast<std::int32_t>(procTableAt) : 0;
  header.debugOffset = lineEntries != 0 && lineTable <= INT32_MAX ? static_cast<std::int32_t>(lineTable) : 0;
  header.noDebug = lineEntries == 0;
  if (!header.noDebug) header.sourceLineCount = SourceLines(reader, lineTable, lineEntries);
  const std::int64_t tables[5] = {procTableAt, lineEntries != 0 ? lineTable : 0, blockInfo, pathArea, trailer};
  header.areaLimit = AreaLimit(reader, tables);

  Places places;
  places.trailer = trailer;
  places.trailerSize = release == kRelease25 ? kTrailerSize25 : kTrailerSize20;
  places.pathArea = pathArea;
  places.pathLength = pathLength;
  places.procTable = procTableAt;
  places.procTableSize = kEntrySize * header.procCount;
  places.blockInfo = blockInfo;
  places.blockInfoSize = kBlockInfoSize * (static_cast<std::int64_t>(header.procCount) + 1);
  places.lineTable = lineTable;
  places.lineTableSize = kLineEntrySize * static_cast<std::int64_t>(lineEntries);
  header.cutShort = !LayoutFits(reader, places);
  return true;
}

// The name ends at its NUL (the bytes after it are left over from the
// compiler's buffer).
bool ReadProcedureEntry(Module, fxp::FxpReader& reader, const FileHeader& header, std::int32_t& entriesRead,
                        text::NameText& name, std::int64_t& offset) {
  std::int64_t entry =
      static_cast<std::int64_t>(header.procTableOffset) + kEntrySize * static_cast<std::int64_t>(entriesRead);
  if (entriesRead >= header.procCount || entry + kEntrySize > fxp::Size(reader)) {
    offset = 0;
    return false;
  }
  fxp::Seek(reader, entry);
  name = ReadStoredName<kStoredNameSize>(reader);
  offset = kBase + static_cast<std::uint32_t>(fxp::ReadLong(reader));
  ++entriesRead;
  return true;
}

std::string IdentifyVariant(std::string_view name, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
  using platform::ConsoleWriteLine;
  std::string verdict;
  if (IsScrambledMark(b2, b3)) {
    // Scrambled, and no state decrypted it to a layout that reads.
    verdict = fxp::WriteVerdict(name, "n encrypted FoxPro 2.x file.");
    ConsoleWriteLine("No known disassembler is available.");
  } else if (IsPlainBuild(b2, b3)) {
    verdict = fxp::WriteVerdict(name, " FoxPro 2.x file of an unknown compiler release ($" + text::HexByte(b4).Str() + ").");
    ConsoleWriteLine("No known disassembler is available.");
  } else {
    verdict = fxp::WriteVerdict(name, " file of unknown type.");
  }
  return verdict;
}

}  // namespace format::fef2
