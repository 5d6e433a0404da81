// Assembles compiled program files from a readable description, so a test
// states its fixture in a few lines: the header, the main block and the
// procedure blocks as line records, their name tables and the procedure
// table. Every length and file offset is computed here.
//
//   fixture::Fxp file;
//   file.main.lines = {fixture::Record(0x51, fixture::Name(0))};
//   file.main.names = {"CUSTOMER"};
//   file.procedures.push_back(fixture::Proc("PRINTIT"));
//   std::vector<std::uint8_t> bytes = fixture::Build(file);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

using Bytes = std::vector<std::uint8_t>;

// A piece of a token stream: one byte (an int from 0 to 255) or a run of
// bytes. Join accepts any mix of them.
inline void AppendPiece(Bytes& out, int byte) { out.push_back(static_cast<std::uint8_t>(byte)); }
inline void AppendPiece(Bytes& out, const Bytes& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

template <typename... Pieces>
Bytes Join(const Pieces&... pieces) {
  Bytes out;
  (AppendPiece(out, pieces), ...);
  return out;
}

// Little-endian values.
Bytes U16(std::uint16_t value);
Bytes U32(std::uint32_t value);

// The byte that ends every line record; its value is not examined.
inline constexpr std::uint8_t kRecordEnd = 0xFD;

// A line record from its command code and token pieces: the 16-bit length
// (counting itself and the final byte) in front, kRecordEnd behind.
Bytes RecordOf(std::uint8_t command, const Bytes& tokens);
template <typename... Pieces>
Bytes Record(std::uint8_t command, const Pieces&... tokens) {
  return RecordOf(command, Join(tokens...));
}

// An expression: FC, the pieces, FD.
template <typename... Pieces>
Bytes Expr(const Pieces&... pieces) {
  return Join(0xFC, pieces..., 0xFD);
}

// Literal and reference tokens.
Bytes Name(std::uint16_t index);                      // F7 index
Bytes ArrayName(std::uint16_t index);                 // F6 index: "name("
Bytes Byte(std::uint8_t value);                       // F8 width value
Bytes Word(std::int16_t value);                       // F9 width value
Bytes Double(std::uint8_t width, std::uint8_t decimals, double value);  // FA w d ieee
Bytes Str(std::string_view text);                     // FB n text (at most 255)

// One code block: its line records and its name-table section.
struct Block {
  std::vector<Bytes> lines;
  std::vector<std::string> names;   // stored as given (upper case, as compiled)
  char nameFiller = '\0';           // fills names shorter than 10 characters
  Bytes padding;                    // extra bytes after the records, inside the block length
  bool nameSection = true;          // false: no 00 55 section follows the block
  std::optional<Bytes> rawNameSection;  // replaces the section built from names
  std::optional<std::uint16_t> lengthOverride;  // the stored 16-bit block length
};

struct Procedure {
  std::string name;                 // up to 10 characters, filled with nameFiller
  Block block;
  char nameFiller = '\0';
  std::optional<std::int32_t> offsetOverride;  // the stored block offset
};

// A procedure entry pointing at its block, name filled with NUL.
Procedure Proc(std::string name, Block block = {});

struct Fxp {
  std::uint8_t signature0 = 0xFE;
  std::uint8_t signature1 = 0x2B;
  std::uint8_t major = 1;
  std::uint8_t minor = 1;
  Block main;
  std::vector<Procedure> procedures;
  bool terminateTable = true;       // an all-zero entry after the last procedure
  // Debugging section: placed last; its offset is stored at 10 and the line
  // count + 1 at 14. Without it the file is a NODEBUG file (0 at 10).
  bool debug = false;
  std::uint16_t sourceLines = 0;    // stored as sourceLines + 1
  Bytes debugBytes = {0x00, 0x00, 0x00, 0x00};
  std::optional<std::int32_t> procTableOffsetOverride;
  std::optional<std::int32_t> debugOffsetOverride;
};

// Where Build put things, for tests that check offsets.
struct Layout {
  Bytes bytes;
  std::int32_t mainOffset = 34;
  std::vector<std::int32_t> procedureOffsets;
  std::int32_t procTableOffset = 0;
  std::int32_t debugOffset = 0;
};

Layout BuildLayout(const Fxp& file);
Bytes Build(const Fxp& file);

// The name-table section of a block: 00 55, the count, the 10-byte names.
Bytes NameSection(const std::vector<std::string>& names, char filler = '\0');

// ---------------------------------------------------------------------------
// FE F2 programs (the 2.x compilers). The same blocks and name sections, a
// 72-byte header whose table offsets count from 0x2A, blocks ending with
// the byte 0x03, a counted procedure
// table of 15-byte entries, the line table, the block-info table, the path
// area and the trailer, tiled without gaps in that order.
//
//   fixture::Fxp2 file;
//   file.main.lines = {fixture::Record2(0x51, fixture::Name(0))};
//   file.main.names = {"CUSTOMER"};
//   file.procedures.push_back(fixture::Proc("PRINTIT"));
//   std::vector<std::uint8_t> bytes = fixture::Build2(file);

// The byte that ends FE F2 line records; its value is not examined either.
inline constexpr std::uint8_t kRecordEnd2 = 0xFE;

Bytes RecordOf2(std::uint8_t command, const Bytes& tokens);
template <typename... Pieces>
Bytes Record2(std::uint8_t command, const Pieces&... tokens) {
  return RecordOf2(command, Join(tokens...));
}
// A text line (command 0x01): the text and the 0x0A that is the record's
// last byte, or, with a jump, the text, F9 05 jump and the end byte.
Bytes TextRecord2(std::string_view text);
Bytes TextRecord2WithJump(std::string_view text, std::uint16_t jump);

Bytes Str2(std::string_view text);                    // FB u16 n text
Bytes Fixed(double value);                            // E7 16.16 fixed point
Bytes Long(std::int32_t value);                       // E9 width int32

struct Fxp2 {
  std::uint8_t build0 = 0xFF;        // bytes 2 and 3: FF FF, FF FC, FF FE ...
  std::uint8_t build1 = 0xFF;
  std::uint8_t release = 0x0C;       // 0x0C: 2.5/2.6; 0x0A: 2.0 (no own name in the path area)
  Block main;
  std::vector<Procedure> procedures; // names stored in 11 bytes; offsetOverride is relative to 0x2A
  std::string nameGarbage;           // bytes after the NUL of each procedure name
  std::string directory = "C:\\APP\\";
  std::string ownName = "PROG.FXP";
  std::string sourcePath = "C:\\APP\\PROG.PRG";
  bool debug = true;                 // false: no line-table entries
  std::optional<std::uint16_t> procCountOverride;
  std::optional<std::int32_t> procTableOffsetOverride;   // relative to 0x2A
  std::optional<std::int32_t> lineTableOffsetOverride;   // relative to 0x2A
  std::optional<std::uint32_t> lineEntriesOverride;
};

struct Layout2 {
  Bytes bytes;
  std::vector<std::int32_t> procedureOffsets;  // absolute
  std::int32_t procTable = 0;                  // absolute positions of the pieces
  std::int32_t lineTable = 0;
  std::int32_t blockInfo = 0;
  std::int32_t pathArea = 0;
  std::int32_t trailer = 0;
  std::uint16_t sourceLines = 0;               // one record per line, as the line table says
};

Layout2 BuildLayout2(const Fxp2& file);
Bytes Build2(const Fxp2& file);

// A FoxPro 2.x application image: the header, the members from 0x2A on (an
// aligned member starts on a 512-byte boundary after zero bytes), the name
// area with each member's directory and file name, and the directory of
// 17-byte entries that ends the image.
struct ImageMember2 {
  std::uint8_t type = 0;             // 0: program, 2: table, 4: index, 6: other
  Bytes bytes;
  std::string directoryName = "C:\\TEMP\\";
  std::string fileName = "PROG.FXP";
  bool aligned = false;
};
struct Image2 {
  std::uint8_t build1 = 0xFF;        // byte 3: FF (DOS) or FC (Windows)
  std::uint16_t mainIndex = 0;
  std::vector<ImageMember2> members;
};
Bytes BuildImage2(const Image2& image);
// A whole FE F2 program as an image's member: its program header up to its
// path area.
Bytes ProgramMember2(const Bytes& program);

// Writes bytes to a file (test set-up; throws std::runtime_error on failure).
void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace fixture
