#include "compiled_lines.h"

#include <cstdint>

namespace match {
namespace {

constexpr size_t kProgramHeader = 0x2A;  // relative offsets count from here
constexpr size_t kMainBlock = 0x48;

bool Read16(const std::string& b, size_t at, uint32_t* v) {
  if (at + 2 > b.size()) return false;
  *v = static_cast<unsigned char>(b[at]) | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
  return true;
}

bool Read32(const std::string& b, size_t at, uint32_t* v) {
  uint32_t lo, hi;
  if (!Read16(b, at, &lo) || !Read16(b, at + 2, &hi)) return false;
  *v = lo | hi << 16;
  return true;
}

std::vector<int> BlockRecordLengths(const std::string& b, size_t start) {
  std::vector<int> lengths;
  uint32_t blockLength;
  if (!Read16(b, start, &blockLength)) return lengths;
  size_t end = start + blockLength;
  size_t pos = start + 2;
  uint32_t length;
  while (pos + 1 < end && Read16(b, pos, &length) && length > 0) {
    lengths.push_back(static_cast<int>(length));
    pos += length;
  }
  return lengths;
}

const char* KindName(LineKind k) {
  switch (k) {
    case LineKind::Blank: return "a blank line";
    case LineKind::Comment: return "a comment line";
    case LineKind::Directive: return "a # directive";
    case LineKind::Continued: return "a continued line (;)";
    case LineKind::StatementEnd: return "a statement";
  }
  return "";
}

}  // namespace

namespace {

// Walks the entries [from, to) of the line table at `table`: a low nibble d
// > 0 is a record of n bytes d lines below the previous one, d = 0 skips n
// lines. The count starts at the block's PROCEDURE line (0 for the main
// program); the last entry covers the block's length word and end byte.
void WalkLineTable(const std::string& b, size_t table, uint32_t from, uint32_t to, CompiledBlock& block) {
  int line = block.procedureLine;
  for (uint32_t k = from; k < to; ++k) {
    uint32_t v = 0;
    Read16(b, table + 2 * k, &v);
    int d = static_cast<int>(v & 15), n = static_cast<int>(v >> 4);
    if (d == 0) {
      line += n;
      continue;
    }
    line += d;
    block.records.push_back({line, n});
  }
  if (!block.records.empty()) {
    block.endLine = block.records.back().line;
    block.records.pop_back();
  }
}

bool SplitEntries(CompiledLines& out, const std::vector<uint32_t>& firstEntry, uint32_t entries, size_t table,
                  const std::string& b) {
  for (size_t i = 0; i < out.blocks.size(); ++i) {
    uint32_t from = firstEntry[i];
    uint32_t to = i + 1 < firstEntry.size() ? firstEntry[i + 1] : entries;
    if (from > to || to > entries) {
      out.error = "block entries out of order in the line table";
      return false;
    }
    WalkLineTable(b, table, from, to, out.blocks[i]);
  }
  return true;
}

CompiledLines ReadFoxPro2Lines(const std::string& b) {
  CompiledLines out;
  uint32_t procs = 0, procTable = 0, blockInfo = 0, entries = 0, lineTable = 0;
  Read16(b, 0x2A, &procs);
  Read32(b, 0x30, &procTable);
  Read32(b, 0x34, &blockInfo);
  Read32(b, 0x38, &entries);
  Read32(b, 0x3C, &lineTable);
  if (entries == 0 || lineTable == 0) {
    out.error = "no line table (compiled without debugging information)";
    return out;
  }
  if (kProgramHeader + lineTable + 2ull * entries > b.size() ||
      kProgramHeader + blockInfo + 12ull * (procs + 1) > b.size() ||
      (procs > 0 && kProgramHeader + procTable + 15ull * procs > b.size())) {
    out.error = "line, block or procedure table past the end of the file";
    return out;
  }
  std::vector<uint32_t> firstEntry;
  for (uint32_t i = 0; i <= procs; ++i) {
    CompiledBlock block;
    size_t start = kMainBlock;
    if (i > 0) {
      block.kind = BlockKind::Procedure;
      size_t e = kProgramHeader + procTable + 15 * (i - 1);
      for (size_t k = 0; k < 11 && b[e + k] != 0; ++k) block.name += b[e + k];
      uint32_t rel;
      Read32(b, e + 11, &rel);
      start = kProgramHeader + rel;
    }
    uint32_t first, line;
    Read32(b, kProgramHeader + blockInfo + 12 * i, &first);
    Read32(b, kProgramHeader + blockInfo + 12 * i + 8, &line);
    block.procedureLine = static_cast<int>(line);
    block.recordLengths = BlockRecordLengths(b, start);
    firstEntry.push_back(first);
    out.blocks.push_back(std::move(block));
  }
  SplitEntries(out, firstEntry, entries, kProgramHeader + lineTable, b);
  return out;
}

// A counted name (u16 length, bytes) at `at`; false past the end.
bool ReadCounted(const std::string& b, size_t& at, std::string* name) {
  uint32_t n;
  if (!Read16(b, at, &n) || at + 2 + n > b.size()) return false;
  *name = b.substr(at + 2, n);
  at += 2 + n;
  return true;
}

// A Visual FoxPro code block at `start`: its record lengths, and the names
// of the name table that follows it. A u16 length of 0 is followed by a
// 32-bit one for a block of 64 KB or more.
void ReadVisualBlock(const std::string& b, size_t start, CompiledBlock& block, std::set<std::string>& names) {
  uint32_t length;
  if (!Read16(b, start, &length)) return;
  size_t pos = start + 2, end = start + length, tableAt = start + length;
  if (length == 0) {
    if (!Read32(b, start + 2, &length)) return;
    pos = start + 6;
    end = start + length + 4;
    tableAt = end;
  }
  if (end > b.size()) return;
  uint32_t record;
  while (pos + 1 < end - 1 && Read16(b, pos, &record) && record > 0) {
    block.recordLengths.push_back(static_cast<int>(record));
    pos += record;
  }
  uint32_t count;
  if (tableAt + 4 > b.size() || b[tableAt] != 0 || b[tableAt + 1] != 0x55 || !Read16(b, tableAt + 2, &count)) return;
  size_t at = tableAt + 4;
  std::string name;
  for (uint32_t k = 0; k < count && ReadCounted(b, at, &name); ++k) names.insert(name);
}

bool IsVisualFull(const std::string& b) {
  return b.size() >= 0x29 + 0x25 && static_cast<unsigned char>(b[0]) == 0xFE &&
         static_cast<unsigned char>(b[1]) == 0xF2 && b.compare(4, 4, std::string("\x02\x01\x00\x00", 4)) == 0;
}

bool IsVisualHeaderless(const std::string& b) {
  uint32_t main;
  return b.size() >= 0x25 && Read32(b, 4, &main) && main == 0x25 && static_cast<unsigned char>(b[0]) != 0xFE;
}

CompiledLines ReadVisualLines(const std::string& b, size_t base) {
  CompiledLines out;
  out.visual = true;
  uint32_t procs = 0, classes = 0, procTable = 0, classTable = 0, blockInfo = 0, entries = 0, lineTable = 0;
  Read16(b, base, &procs);
  Read16(b, base + 2, &classes);
  Read32(b, base + 8, &procTable);
  Read32(b, base + 0x0C, &classTable);
  Read32(b, base + 0x10, &blockInfo);
  Read32(b, base + 0x14, &entries);
  Read32(b, base + 0x18, &lineTable);
  if (entries == 0 || lineTable == 0) {
    out.error = "no line table (compiled without debugging information)";
    return out;
  }
  const uint64_t blocks = 1ull + procs + classes;
  if (base + lineTable + 2ull * entries > b.size() || base + blockInfo + 16 * blocks > b.size()) {
    out.error = "line or block table past the end of the file";
    return out;
  }
  std::vector<size_t> starts{base + 0x25};
  out.blocks.emplace_back();
  size_t at = base + procTable;
  for (uint32_t i = 0; i < procs; ++i) {
    CompiledBlock block;
    uint32_t rel, kind;
    if (!ReadCounted(b, at, &block.name) || !Read32(b, at, &rel) || !Read16(b, at + 4, &kind)) {
      out.error = "procedure table past the end of the file";
      return out;
    }
    // offset, kind, and (but in release 1B files) the class index
    at += base > 0 && static_cast<unsigned char>(b[3]) == 0x1B ? 6 : 8;
    block.kind = kind == 1 ? BlockKind::Method : BlockKind::Procedure;
    starts.push_back(base + rel);
    out.blocks.push_back(std::move(block));
  }
  at = base + classTable;
  for (uint32_t i = 0; i < classes; ++i) {
    CompiledBlock block;
    block.kind = BlockKind::Class;
    std::string parent;
    uint32_t rel;
    if (!ReadCounted(b, at, &block.name) || !ReadCounted(b, at, &parent) || !Read32(b, at, &rel)) {
      out.error = "class table past the end of the file";
      return out;
    }
    at += 6;  // offset, flags
    starts.push_back(base + rel);
    out.blocks.push_back(std::move(block));
  }
  std::vector<uint32_t> firstEntry;
  for (size_t i = 0; i < out.blocks.size(); ++i) {
    uint32_t first, line;
    Read32(b, base + blockInfo + 16 * i, &first);
    Read32(b, base + blockInfo + 16 * i + 12, &line);
    out.blocks[i].procedureLine = static_cast<int>(line);
    ReadVisualBlock(b, starts[i], out.blocks[i], out.names);
    firstEntry.push_back(first);
  }
  SplitEntries(out, firstEntry, entries, base + lineTable, b);
  return out;
}

}  // namespace

CompiledLines ReadCompiledLines(const std::string& b) {
  if (IsVisualFull(b)) return ReadVisualLines(b, 0x29);
  if (IsVisualHeaderless(b)) return ReadVisualLines(b, 0);
  if (b.size() < kMainBlock + 2 || static_cast<unsigned char>(b[0]) != 0xFE ||
      static_cast<unsigned char>(b[1]) != 0xF2) {
    CompiledLines out;
    out.error = "not a FoxPro 2.x or Visual FoxPro compiled file";
    return out;
  }
  return ReadFoxPro2Lines(b);
}

std::string WhyNotCompiledFrom(const CompiledLines& compiled, const SourceText& source) {
  if (!compiled.error.empty()) return compiled.error;
  const int lines = static_cast<int>(source.lines.size());
  for (size_t i = 0; i < compiled.blocks.size(); ++i) {
    const CompiledBlock& block = compiled.blocks[i];
    std::string where = i == 0 ? "main program"
                        : (block.kind == BlockKind::Class ? "class " : block.kind == BlockKind::Method ? "method " : "procedure ") +
                              block.name;
    if (block.records.size() != block.recordLengths.size())
      return where + ": the line table has " + std::to_string(block.records.size()) + " records, the block " +
             std::to_string(block.recordLengths.size());
    for (size_t r = 0; r < block.records.size(); ++r) {
      const CompiledRecord& rec = block.records[r];
      // Visual FoxPro keeps 12 bits of a record's length.
      int stored = compiled.visual ? block.recordLengths[r] % 4096 : block.recordLengths[r];
      if (rec.length != stored)
        return where + ": record " + std::to_string(r + 1) + " is " + std::to_string(block.recordLengths[r]) +
               " bytes, the line table says " + std::to_string(rec.length);
      if (rec.line < 1 || rec.line > lines)
        return where + ": a record lands on line " + std::to_string(rec.line) + ", the source has " +
               std::to_string(lines);
      LineKind k = source.lines[static_cast<size_t>(rec.line - 1)];
      if (k != LineKind::StatementEnd)
        return where + ": a record lands on line " + std::to_string(rec.line) + ", " + KindName(k);
    }
  }
  return "";
}

}  // namespace match
