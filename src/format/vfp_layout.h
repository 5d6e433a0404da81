// The layout of a Visual FoxPro compiled object: where its header fields,
// code blocks, name tables, procedure and class tables, line table,
// block-info table, path area and trailer are. The object is read from a
// byte buffer at an offset, so that the same reader serves a whole .FXP file
// and an object kept inside a larger file. Every offset and count is checked
// against the buffer: a damaged object is reported as such, never read past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "format/little_endian.h"

namespace format {

inline constexpr std::size_t kVfpFileHeaderSize = 0x29;
inline constexpr std::size_t kVfpProgramHeaderSize = 0x25;
inline constexpr std::size_t kVfpTrailerSize = 25;
inline constexpr std::size_t kVfpBlockInfoSize = 16;
inline constexpr std::uint16_t kVfpNoClass = 0xFFFF;

// The little-endian values at `at`, once their bytes are known to be there.
inline std::uint16_t VfpWordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(WordAt(bytes, at));
}
inline std::uint32_t VfpLongAt(std::span<const std::uint8_t> bytes, std::size_t at) { return LongAt(bytes, at); }

// How the object is wrapped: a full file starts with the FE F2 FF xx file
// header and ends with its path area and trailer; a headerless object starts
// with the program header and ends with the block-info table.
enum class VfpWrapping : std::uint8_t { FullFile, Headerless };

// Byte 3 of a full file's signature: the compiler release. A headerless
// object carries none; it is read like the 0x20 form.
inline constexpr std::uint8_t kVfpRelease20 = 0x20;
inline constexpr std::uint8_t kVfpRelease1F = 0x1F;
inline constexpr std::uint8_t kVfpRelease1B = 0x1B;  // shorter procedure entries, no class index

// A span of the buffer: offset from the buffer's start and length.
struct VfpSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
  std::size_t End() const { return offset + length; }
};

// A code block and the name table that follows it.
struct VfpBlock {
  std::size_t start = 0;        // the length field
  std::size_t records = 0;      // the first line record
  std::size_t end = 0;          // the 03 byte after the last record
  bool longForm = false;        // a 16-bit length of 0 and then a 32-bit one
  std::size_t nameTable = 0;    // the 00 55 of the name table
  std::size_t after = 0;        // the first byte after the name table
  std::uint32_t recordCount = 0;
  std::vector<std::string_view> names;  // views into the buffer, in table order
  // From the block's block-info entry.
  std::uint32_t firstLineEntry = 0;
  std::uint32_t sourceStart = 0;  // source offset after the opening statement
  std::uint32_t sourceEnd = 0;    // source offset of the end of the body
  std::uint32_t sourceLine = 0;   // line of the opening statement; 0 for main
};

enum class VfpProcedureKind : std::uint16_t { Procedure = 0, Method = 1 };

struct VfpProcedure {
  std::string_view name;        // as written in the source
  VfpProcedureKind kind = VfpProcedureKind::Procedure;
  std::uint16_t classIndex = kVfpNoClass;  // into the class table, for a method
  VfpBlock block;
};

struct VfpClass {
  std::string_view name;
  std::string_view parent;      // the class named after AS
  std::uint16_t flags = 0;      // 1: OLEPUBLIC
  VfpBlock block;               // the class body outside its methods
  bool OlePublic() const { return (flags & 1) != 0; }
};

struct VfpObject {
  bool read = false;
  std::string_view damage;      // what could not be read, when not read
  std::size_t damageAt = 0;     // the buffer offset where it was found

  VfpWrapping wrapping = VfpWrapping::FullFile;
  // Compiled without debug information: the header names no block-info
  // table and no line table (their fields are 0), so no record has a line.
  bool noDebug = false;
  std::uint8_t release = kVfpRelease20;
  std::size_t start = 0;        // the object's first byte
  std::size_t base = 0;         // the program header; table offsets count from here
  std::size_t end = 0;          // one past the object's last byte
  std::uint16_t checkValue = 0; // full files: the 16-bit value at 0x27
  std::uint32_t timeStamp = 0;  // DOS time in the low word, date in the high word
  std::uint8_t languageByte = 0;

  VfpBlock main;
  std::vector<VfpProcedure> procedures;  // table order: source order
  std::vector<VfpClass> classes;

  VfpSpan procedureTable;       // length 0 when absent
  VfpSpan classTable;
  VfpSpan lineTable;
  std::uint32_t lineEntries = 0;
  VfpSpan blockInfo;
  VfpSpan pathArea;             // full files only
  VfpSpan trailer;
  std::string_view directory;   // the strings of the path area, empty when it is
  std::string_view ownName;
  std::string_view sourcePath;
};

// Calls visit with each block of the object, in the order of the block-info
// and line tables: the main program, the procedure table, the class table.
template <typename Object, typename Visit>
void ForEachVfpBlock(Object& object, Visit visit) {
  visit(object.main);
  for (auto& procedure : object.procedures) visit(procedure.block);
  for (auto& entry : object.classes) visit(entry.block);
}

// Reads the object that starts at offset `at` of the buffer. The result is
// read, or names the first damage met; it never refers outside the buffer.
VfpObject ReadVfpObject(std::span<const std::uint8_t> buffer, std::size_t at, VfpWrapping wrapping);

// A headerless object is recognised by the main block's offset 0x25 at
// offset 4 of its program header.
bool LooksLikeHeaderlessVfp(std::span<const std::uint8_t> buffer, std::size_t at);

// Whether the pieces of a read object cover it exactly, from its start to
// its end, with no gap and no overlap. A full file without debug
// information may keep a line table the header does not name between its
// last table and its path area: that gap is allowed.
bool VfpPiecesTile(const VfpObject& object);

// Whether the line table accounts for every record of every block, in the
// order main, procedure table, class table, each block starting at the
// entry its block-info entry names and ending with an entry of length 3.
// An object without debug information has no line table to disagree.
bool VfpLineTableMatches(std::span<const std::uint8_t> buffer, const VfpObject& object);

// The source line of each record of a block, from the line table; empty when
// the line table does not account for the block.
std::vector<std::uint32_t> VfpRecordLines(std::span<const std::uint8_t> buffer, const VfpObject& object,
                                          const VfpBlock& block);

// A headerless object is accepted only when everything about it reads as a
// compiled object does: read, tiled up to the buffer's end, and its line
// table in agreement with its records.
bool IsExactHeaderlessVfp(std::span<const std::uint8_t> buffer);

}  // namespace format
