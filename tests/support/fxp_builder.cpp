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

}  // namespace fixture
