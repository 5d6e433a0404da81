#include "support/fxp_builder.h"

#include <bit>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

namespace fixture {
namespace {

constexpr std::size_t kHeaderSize = 34;
constexpr std::size_t kEntrySize = 14;
constexpr std::size_t kStoredNameSize = 10;

std::uint8_t DigitCount(long value) {
  std::uint8_t digits = value < 0 ? 2 : 1;
  for (long v = value < 0 ? -value : value; v >= 10; v /= 10) ++digits;
  return digits;
}

void Put16(Bytes& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(Bytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A block at the end of out: length, records, padding, then its section.
// The stored length counts from the block's own first byte up to the end
// of the records and padding, so the section starts at start + length.
void AppendBlock(Bytes& out, const Block& block) {
  std::size_t start = out.size();
  out.resize(start + 2);
  for (const Bytes& line : block.lines) AppendPiece(out, line);
  AppendPiece(out, block.padding);
  std::size_t length = out.size() - start;
  Put16(out, start, block.lengthOverride ? *block.lengthOverride : static_cast<std::uint16_t>(length));
  if (block.rawNameSection) {
    AppendPiece(out, *block.rawNameSection);
  } else if (block.nameSection) {
    AppendPiece(out, NameSection(block.names, block.nameFiller));
  }
}

void AppendStoredName(Bytes& out, std::string_view name, char filler) {
  for (std::size_t i = 0; i < kStoredNameSize; ++i) {
    out.push_back(static_cast<std::uint8_t>(i < name.size() ? name[i] : filler));
  }
}

}  // namespace

Bytes U16(std::uint16_t value) { return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)}; }

Bytes U32(std::uint32_t value) {
  Bytes out(4);
  Put32(out, 0, value);
  return out;
}

Bytes RecordOf(std::uint8_t command, const Bytes& tokens) {
  std::size_t length = 2 + 1 + tokens.size() + 1;
  Bytes out = U16(static_cast<std::uint16_t>(length));
  out.push_back(command);
  AppendPiece(out, tokens);
  out.push_back(kRecordEnd);
  return out;
}

Bytes Name(std::uint16_t index) { return Join(0xF7, U16(index)); }
Bytes ArrayName(std::uint16_t index) { return Join(0xF6, U16(index)); }
Bytes Byte(std::uint8_t value) { return {0xF8, DigitCount(value), value}; }

Bytes Word(std::int16_t value) {
  return Join(0xF9, DigitCount(value), U16(static_cast<std::uint16_t>(value)));
}

Bytes Double(std::uint8_t width, std::uint8_t decimals, double value) {
  Bytes out = {0xFA, width, decimals};
  auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return out;
}

Bytes Str(std::string_view text) {
  if (text.size() > 255) throw std::invalid_argument("a counted string holds at most 255 bytes");
  Bytes out;
  out.reserve(text.size() + 2);
  out.push_back(0xFB);
  out.push_back(static_cast<std::uint8_t>(text.size()));
  for (char c : text) out.push_back(static_cast<std::uint8_t>(c));
  return out;
}

Bytes NameSection(const std::vector<std::string>& names, char filler) {
  Bytes out = {0x00, 0x55};
  AppendPiece(out, U16(static_cast<std::uint16_t>(names.size())));
  for (const std::string& name : names) AppendStoredName(out, name, filler);
  return out;
}

Layout BuildLayout(const Fxp& file) {
  Layout layout;
  Bytes& out = layout.bytes;
  out.assign(kHeaderSize, 0);
  out[0] = file.signature0;
  out[1] = file.signature1;
  out[2] = file.major;
  out[3] = file.minor;

  layout.mainOffset = static_cast<std::int32_t>(out.size());
  AppendBlock(out, file.main);
  for (const Procedure& procedure : file.procedures) {
    layout.procedureOffsets.push_back(static_cast<std::int32_t>(out.size()));
    AppendBlock(out, procedure.block);
  }

  if (!file.procedures.empty()) {
    layout.procTableOffset = static_cast<std::int32_t>(out.size());
    for (std::size_t i = 0; i < file.procedures.size(); ++i) {
      const Procedure& procedure = file.procedures[i];
      AppendStoredName(out, procedure.name, procedure.nameFiller);
      std::int32_t offset = procedure.offsetOverride ? *procedure.offsetOverride : layout.procedureOffsets[i];
      AppendPiece(out, U32(static_cast<std::uint32_t>(offset)));
    }
    if (file.terminateTable) out.resize(out.size() + kEntrySize, 0);
  }

  if (file.debug) {
    layout.debugOffset = static_cast<std::int32_t>(out.size());
    AppendPiece(out, file.debugBytes);
    Put16(out, 14, static_cast<std::uint16_t>(file.sourceLines + 1));
  }
  if (file.procTableOffsetOverride) layout.procTableOffset = *file.procTableOffsetOverride;
  if (file.debugOffsetOverride) layout.debugOffset = *file.debugOffsetOverride;
  Put32(out, 6, static_cast<std::uint32_t>(layout.procTableOffset));
  Put32(out, 10, static_cast<std::uint32_t>(layout.debugOffset));
  return layout;
}

Bytes Build(const Fxp& file) { return BuildLayout(file).bytes; }

Procedure Proc(std::string name, Block block) {
  Procedure procedure;
  procedure.name = std::move(name);
  procedure.block = std::move(block);
  return procedure;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot create " + path);
  std::size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  bool closed = std::fclose(f) == 0;
  if (written != bytes.size() || !closed) throw std::runtime_error("cannot write " + path);
}

// ---------------------------------------------------------------------------
// FE F2 programs.

namespace {

constexpr std::size_t kHeader2Size = 0x48;
constexpr std::int32_t kBase2 = 0x2A;
constexpr std::size_t kStoredName2Size = 11;
constexpr std::size_t kOwnNameField = 13;  // 2.0 trailers hold the own name inline

// One line-table entry: d lines below the previous record, a record of n bytes.
std::uint16_t LineEntry(unsigned advance, std::size_t length) {
  return static_cast<std::uint16_t>(((length & 0xFFF) << 4) | (advance & 0x0F));
}

void AppendText(Bytes& out, std::string_view text) {
  for (char c : text) out.push_back(static_cast<std::uint8_t>(c));
}

// The records of a block as the line decoder walks them: from start + 2 while
// below the end of the records, each by its own length word.
std::vector<std::size_t> RecordLengths(const Block& block) {
  std::vector<std::size_t> lengths;
  for (const Bytes& line : block.lines) lengths.push_back(line.size());
  return lengths;
}

}  // namespace

Bytes RecordOf2(std::uint8_t command, const Bytes& tokens) {
  Bytes out = RecordOf(command, tokens);
  out.back() = kRecordEnd2;
  return out;
}

Bytes TextRecord2(std::string_view text) {
  Bytes out = U16(static_cast<std::uint16_t>(2 + 1 + text.size() + 1));
  out.push_back(0x01);
  AppendText(out, text);
  out.push_back(0x0A);
  return out;
}

Bytes TextRecord2WithJump(std::string_view text, std::uint16_t jump) {
  Bytes out = U16(static_cast<std::uint16_t>(2 + 1 + text.size() + 4 + 1));
  out.push_back(0x01);
  AppendText(out, text);
  AppendPiece(out, Join(0xF9, 0x05, U16(jump), kRecordEnd2));
  return out;
}

Bytes Str2(std::string_view text) {
  Bytes out = Join(0xFB, U16(static_cast<std::uint16_t>(text.size())));
  AppendText(out, text);
  return out;
}

Bytes Fixed(double value) {
  auto raw = static_cast<std::int32_t>(value * 65536.0 + (value < 0 ? -0.5 : 0.5));
  return Join(0xE7, U32(static_cast<std::uint32_t>(raw)));
}

Bytes Long(std::int32_t value) { return Join(0xE9, DigitCount(value), U32(static_cast<std::uint32_t>(value))); }

Layout2 BuildLayout2(const Fxp2& file) {
  Layout2 layout;
  Bytes& out = layout.bytes;
  out.assign(kHeader2Size, 0);
  out[0] = 0xFE;
  out[1] = 0xF2;
  out[2] = file.build0;
  out[3] = file.build1;
  out[4] = file.release;
  out[5] = 0x02;
  out[6] = 0x01;
  out[7] = 0x00;

  // Every FE F2 block ends with the byte 0x03, counted in its length.
  auto appendBlock2 = [&out](Block block) {
    block.padding.push_back(0x03);
    AppendBlock(out, block);
  };
  appendBlock2(file.main);
  for (const Procedure& procedure : file.procedures) {
    layout.procedureOffsets.push_back(static_cast<std::int32_t>(out.size()));
    appendBlock2(procedure.block);
  }

  if (!file.procedures.empty()) {
    layout.procTable = static_cast<std::int32_t>(out.size());
    for (std::size_t i = 0; i < file.procedures.size(); ++i) {
      const Procedure& procedure = file.procedures[i];
      Bytes name(kStoredName2Size, 0);
      std::string stored = procedure.name.substr(0, kStoredName2Size - 1);
      for (std::size_t k = 0; k < stored.size(); ++k) name[k] = static_cast<std::uint8_t>(stored[k]);
      for (std::size_t k = 0; k < file.nameGarbage.size() && stored.size() + 1 + k < kStoredName2Size; ++k) {
        name[stored.size() + 1 + k] = static_cast<std::uint8_t>(file.nameGarbage[k]);
      }
      AppendPiece(out, name);
      std::int32_t offset = procedure.offsetOverride ? *procedure.offsetOverride
                                                     : layout.procedureOffsets[i] - kBase2;
      AppendPiece(out, U32(static_cast<std::uint32_t>(offset)));
    }
  }

  // One source line per record; each procedure's PROCEDURE statement on the
  // line before its first record; every block closed by its 3-byte entry.
  layout.lineTable = static_cast<std::int32_t>(out.size());
  std::vector<std::uint32_t> firstEntries;
  std::vector<std::uint32_t> procedureLines;
  std::uint32_t entries = 0;
  unsigned line = 0;
  auto addEntry = [&](std::uint16_t entry) {
    if (file.debug) AppendPiece(out, U16(entry));
    ++entries;
  };
  auto addBlock = [&](const Block& block, bool procedure) {
    if (procedure) {
      addEntry(LineEntry(0, 1));
      ++line;
    }
    firstEntries.push_back(entries);
    procedureLines.push_back(procedure ? line : 0);
    for (std::size_t length : RecordLengths(block)) {
      addEntry(LineEntry(1, length));
      ++line;
    }
    addEntry(LineEntry(1, 3));
    ++line;
  };
  addBlock(file.main, false);
  for (const Procedure& procedure : file.procedures) addBlock(procedure.block, true);
  if (!file.debug) entries = 0;
  layout.sourceLines = static_cast<std::uint16_t>(line - 1);

  layout.blockInfo = static_cast<std::int32_t>(out.size());
  for (std::size_t i = 0; i < firstEntries.size(); ++i) {
    AppendPiece(out, U32(file.debug ? firstEntries[i] : 0));
    AppendPiece(out, U32(0));
    AppendPiece(out, U32(file.debug ? procedureLines[i] : 0));
  }

  // The path area: directory, own name (not in 2.0 files), source path.
  bool release20 = file.release == 0x0A;
  layout.pathArea = static_cast<std::int32_t>(out.size());
  AppendText(out, file.directory);
  out.push_back(0);
  std::uint32_t ownNameAt = 0;
  if (!release20) {
    ownNameAt = static_cast<std::uint32_t>(out.size()) - static_cast<std::uint32_t>(layout.pathArea);
    AppendText(out, file.ownName);
    out.push_back(0);
  }
  std::uint32_t sourceAt = static_cast<std::uint32_t>(out.size()) - static_cast<std::uint32_t>(layout.pathArea);
  AppendText(out, file.sourcePath);
  out.push_back(0);
  std::uint32_t pathLength = static_cast<std::uint32_t>(out.size()) - static_cast<std::uint32_t>(layout.pathArea);

  layout.trailer = static_cast<std::int32_t>(out.size());
  out.push_back(0);
  AppendPiece(out, U32(kBase2));
  AppendPiece(out, U32(static_cast<std::uint32_t>(layout.pathArea)));
  AppendPiece(out, U32(0));
  if (release20) {
    Bytes own(kOwnNameField, 0);
    for (std::size_t k = 0; k < file.ownName.size() && k < kOwnNameField - 1; ++k) {
      own[k] = static_cast<std::uint8_t>(file.ownName[k]);
    }
    AppendPiece(out, own);
  } else {
    AppendPiece(out, U32(ownNameAt));
  }

  std::int32_t procTable = file.procedures.empty() ? 0 : layout.procTable - kBase2;
  if (file.procTableOffsetOverride) procTable = *file.procTableOffsetOverride;
  std::int32_t lineTable = file.lineTableOffsetOverride ? *file.lineTableOffsetOverride : layout.lineTable - kBase2;
  Put32(out, 0x0A, static_cast<std::uint32_t>(layout.trailer));
  Put32(out, 0x0E, static_cast<std::uint32_t>(layout.pathArea));
  Put32(out, 0x12, pathLength);
  Put16(out, 0x2A, file.procCountOverride ? *file.procCountOverride
                                          : static_cast<std::uint16_t>(file.procedures.size()));
  Put32(out, 0x2C, static_cast<std::uint32_t>(kHeader2Size - kBase2));
  Put32(out, 0x30, static_cast<std::uint32_t>(procTable));
  Put32(out, 0x34, static_cast<std::uint32_t>(layout.blockInfo - kBase2));
  Put32(out, 0x38, file.lineEntriesOverride ? *file.lineEntriesOverride : entries);
  Put32(out, 0x3C, static_cast<std::uint32_t>(lineTable));
  Put32(out, 0x44, sourceAt);
  return layout;
}

Bytes Build2(const Fxp2& file) { return BuildLayout2(file).bytes; }

Bytes BuildImage2(const Image2& image) {
  Bytes out(kBase2, 0);
  out[0] = 0xFE;
  out[1] = 0xF2;
  out[2] = 0xFF;
  out[3] = image.build1;
  out[4] = 0x0C;
  out[5] = 0x02;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
  for (const ImageMember2& member : image.members) {
    if (member.aligned) out.resize((out.size() + 511) / 512 * 512, 0);
    std::uint32_t start = static_cast<std::uint32_t>(out.size());
    AppendPiece(out, member.bytes);
    spans.emplace_back(start, static_cast<std::uint32_t>(out.size()));
  }
  const std::uint32_t nameArea = static_cast<std::uint32_t>(out.size());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> names;
  for (const ImageMember2& member : image.members) {
    std::uint32_t directory = static_cast<std::uint32_t>(out.size()) - nameArea;
    AppendText(out, member.directoryName);
    out.push_back(0);
    std::uint32_t file = static_cast<std::uint32_t>(out.size()) - nameArea;
    AppendText(out, member.fileName);
    out.push_back(0);
    names.emplace_back(directory, file);
  }
  const std::uint32_t directory = static_cast<std::uint32_t>(out.size());
  for (std::size_t i = 0; i < image.members.size(); ++i) {
    out.push_back(image.members[i].type);
    AppendPiece(out, U32(spans[i].first));
    AppendPiece(out, U32(spans[i].second));
    AppendPiece(out, U32(names[i].first));
    AppendPiece(out, U32(names[i].second));
  }
  Put16(out, 0x06, static_cast<std::uint16_t>(image.members.size()));
  Put16(out, 0x08, image.mainIndex);
  Put32(out, 0x0A, directory);
  Put32(out, 0x0E, nameArea);
  Put32(out, 0x12, directory - nameArea);
  return out;
}

Bytes ProgramMember2(const Bytes& program) {
  std::uint32_t pathArea = static_cast<std::uint32_t>(program[0x0E]) | (static_cast<std::uint32_t>(program[0x0F]) << 8) |
                           (static_cast<std::uint32_t>(program[0x10]) << 16) |
                           (static_cast<std::uint32_t>(program[0x11]) << 24);
  return Bytes(program.begin() + kBase2, program.begin() + pathArea);
}

}  // namespace fixture
