#include "support/vfp_builder.h"

namespace fixture {
namespace {

constexpr std::size_t kFileHeaderSize = 0x29;
constexpr std::size_t kProgramHeaderSize = 0x25;

struct LineState {
  std::vector<std::uint16_t> entries;
  std::uint32_t line = 0;
};

struct InfoEntry {
  std::uint32_t firstEntry = 0;
  std::uint32_t line = 0;
};

// Appends a block and its name table; returns its block-info entry and adds
// its line-table entries, one record per line from the line after `start`.
InfoEntry AppendVfpBlock(Bytes& out, const VfpBlock& block, std::uint32_t sourceLine, LineState& lines) {
  InfoEntry info{static_cast<std::uint32_t>(lines.entries.size()), sourceLine};
  std::size_t start = out.size();
  std::size_t recordBytes = 0;
  for (const Bytes& line : block.lines) recordBytes += line.size();
  bool longForm = block.longForm || recordBytes + 3 > 0xFFFF;
  std::size_t field = longForm ? 6 : 2;
  out.resize(start + field);
  for (const Bytes& line : block.lines) {
    AppendPiece(out, line);
    std::size_t length = line.size();
    lines.entries.push_back(static_cast<std::uint16_t>(((length & 0x0FFF) << 4) | 1));
  }
  lines.entries.push_back((3 << 4) | 1);
  out.push_back(0x03);
  std::size_t shortLength = out.size() - start - (field - 2);
  if (longForm) {
    Poke16(out, start, 0);
    Poke32(out, start + 2, static_cast<std::uint32_t>(shortLength));
  } else {
    Poke16(out, start, static_cast<std::uint16_t>(shortLength));
  }
  AppendPiece(out, VfpNameTable(block.names));
  lines.line = sourceLine + static_cast<std::uint32_t>(block.lines.size()) + 1;
  return info;
}

void AppendCounted(Bytes& out, const std::string& text) {
  AppendPiece(out, U16(static_cast<std::uint16_t>(text.size())));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

void Poke16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Poke32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

Bytes VfpNameTable(const std::vector<std::string>& names) {
  Bytes out = Join(0x00, 0x55, U16(static_cast<std::uint16_t>(names.size())));
  for (const std::string& name : names) AppendCounted(out, name);
  return out;
}

Bytes Quoted(std::string_view text) {
  Bytes out = Join(0xD9, U16(static_cast<std::uint16_t>(text.size())));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

Vfp SmallVfpProgram(const std::string& ownName, const std::string& sourcePath) {
  Vfp program;
  program.main.names = {"CUSTOMER"};
  program.main.lines = {Record2(0x54, Name(0), 0x10, Expr(Quoted("x"))), Record2(0x42)};
  program.procedures = {{"Helper", 0, 0xFFFF, {{Record2(0x42)}, {}}}};
  program.ownName = ownName;
  program.sourcePath = sourcePath;
  return program;
}

VfpBuilt BuildVfpLayout(const Vfp& object) {
  VfpBuilt built;
  Bytes& out = built.bytes;
  if (!object.headerless) {
    out.assign(kFileHeaderSize, 0);
    out[0] = 0xFE;
    out[1] = 0xF2;
    out[2] = 0xFF;
    out[3] = object.release;
    Poke32(out, 4, 0x00000102);
  }
  built.base = out.size();
  const std::size_t b = built.base;
  out.resize(b + kProgramHeaderSize, 0);
  Poke16(out, b, static_cast<std::uint16_t>(object.procedures.size()));
  Poke16(out, b + 2, static_cast<std::uint16_t>(object.classes.size()));
  Poke32(out, b + 4, kProgramHeaderSize);
  Poke32(out, b + 0x1C, object.timeStamp);
  out[b + 0x24] = object.language;

  LineState lines;
  std::vector<InfoEntry> infos;
  built.main = out.size();
  infos.push_back(AppendVfpBlock(out, object.main, 0, lines));
  infos.front() = {};  // the main block's entry is all zeros
  for (const VfpProc& procedure : object.procedures) {
    built.procedureBlocks.push_back(out.size());
    infos.push_back(AppendVfpBlock(out, procedure.block, lines.line + 1, lines));
  }
  if (!object.procedures.empty()) {
    built.procTable = out.size();
    Poke32(out, b + 8, static_cast<std::uint32_t>(built.procTable - b));
    for (std::size_t i = 0; i < object.procedures.size(); ++i) {
      const VfpProc& procedure = object.procedures[i];
      AppendCounted(out, procedure.name);
      AppendPiece(out, U32(static_cast<std::uint32_t>(built.procedureBlocks[i] - b)));
      AppendPiece(out, U16(procedure.kind));
      if (object.release != 0x1B) AppendPiece(out, U16(procedure.classIndex));
    }
  }
  for (const VfpClassDef& entry : object.classes) {
    built.classBlocks.push_back(out.size());
    infos.push_back(AppendVfpBlock(out, entry.block, lines.line + 1, lines));
  }
  if (!object.classes.empty()) {
    built.classTable = out.size();
    Poke32(out, b + 0x0C, static_cast<std::uint32_t>(built.classTable - b));
    for (std::size_t i = 0; i < object.classes.size(); ++i) {
      const VfpClassDef& entry = object.classes[i];
      AppendCounted(out, entry.name);
      AppendCounted(out, entry.parent);
      AppendPiece(out, U32(static_cast<std::uint32_t>(built.classBlocks[i] - b)));
      AppendPiece(out, U16(entry.flags));
    }
  }
  built.lineTable = out.size();
  if (object.noDebug) {
    // The header names neither table; a full file keeps its line table
    // unnamed before the path area, a headerless object ends here.
    if (!object.headerless) {
      for (std::uint16_t entry : lines.entries) AppendPiece(out, U16(entry));
    }
    built.blockInfo = out.size();
  } else {
    Poke32(out, b + 0x14, static_cast<std::uint32_t>(lines.entries.size()));
    Poke32(out, b + 0x18, static_cast<std::uint32_t>(built.lineTable - b));
    for (std::uint16_t entry : lines.entries) AppendPiece(out, U16(entry));
    built.blockInfo = out.size();
    Poke32(out, b + 0x10, static_cast<std::uint32_t>(built.blockInfo - b));
    for (const InfoEntry& info : infos) {
      AppendPiece(out, Join(U32(info.firstEntry), U32(0), U32(0), U32(info.line)));
    }
  }
  if (object.headerless) return built;

  built.pathArea = out.size();
  std::uint32_t ownNameAt = 0;
  if (!object.emptyPathArea) {
    out.insert(out.end(), object.directory.begin(), object.directory.end());
    out.push_back(0);
    ownNameAt = static_cast<std::uint32_t>(out.size() - built.pathArea);
    out.insert(out.end(), object.ownName.begin(), object.ownName.end());
    out.push_back(0);
    Poke32(out, b + 0x20, static_cast<std::uint32_t>(out.size() - built.pathArea));
    out.insert(out.end(), object.sourcePath.begin(), object.sourcePath.end());
    out.push_back(0);
  }
  built.trailer = out.size();
  Poke32(out, 0x09, static_cast<std::uint32_t>(built.trailer));
  Poke32(out, 0x0D, static_cast<std::uint32_t>(built.pathArea));
  Poke32(out, 0x11, static_cast<std::uint32_t>(built.trailer - built.pathArea));
  AppendPiece(out, Join(0x00, U32(0x29), U32(static_cast<std::uint32_t>(built.pathArea)), U32(0), U32(ownNameAt)));
  out.resize(out.size() + 8, 0);
  return built;
}

Bytes BuildVfp(const Vfp& object) { return BuildVfpLayout(object).bytes; }

}  // namespace fixture
