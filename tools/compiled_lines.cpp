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

CompiledLines ReadCompiledLines(const std::string& b) {
  CompiledLines out;
  uint32_t procs, procTable, blockInfo, entries, lineTable;
  if (b.size() < kMainBlock + 2 || static_cast<unsigned char>(b[0]) != 0xFE ||
      static_cast<unsigned char>(b[1]) != 0xF2) {
    out.error = "not a FoxPro 2.x compiled file";
    return out;
  }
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
  for (size_t i = 0; i < out.blocks.size(); ++i) {
    uint32_t from = firstEntry[i];
    uint32_t to = i + 1 < firstEntry.size() ? firstEntry[i + 1] : entries;
    if (from > to || to > entries) {
      out.error = "block entries out of order in the line table";
      return out;
    }
    CompiledBlock& block = out.blocks[i];
    int line = block.procedureLine;
    for (uint32_t k = from; k < to; ++k) {
      uint32_t v = 0;
      Read16(b, kProgramHeader + lineTable + 2 * k, &v);
      int d = static_cast<int>(v & 15), n = static_cast<int>(v >> 4);
      if (d == 0) {
        line += n;
        continue;
      }
      line += d;
      block.records.push_back({line, n});
    }
    // The block's last entry covers its length word and end byte.
    if (!block.records.empty()) {
      block.endLine = block.records.back().line;
      block.records.pop_back();
    }
  }
  return out;
}

std::string WhyNotCompiledFrom(const CompiledLines& compiled, const SourceText& source) {
  if (!compiled.error.empty()) return compiled.error;
  const int lines = static_cast<int>(source.lines.size());
  for (size_t i = 0; i < compiled.blocks.size(); ++i) {
    const CompiledBlock& block = compiled.blocks[i];
    std::string where = i == 0 ? "main program" : "procedure " + block.name;
    if (block.records.size() != block.recordLengths.size())
      return where + ": the line table has " + std::to_string(block.records.size()) + " records, the block " +
             std::to_string(block.recordLengths.size());
    for (size_t r = 0; r < block.records.size(); ++r) {
      const CompiledRecord& rec = block.records[r];
      if (rec.length != block.recordLengths[r])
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
