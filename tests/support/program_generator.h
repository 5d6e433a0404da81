// Writes compiled programs in the format the decoder reads: a byte-level
// assembler (header, code blocks, name-table sections, procedure table,
// debugging section) and, on top of it, a generator of realistic programs
// (common statements, nested expressions, several procedures) for the
// benchmarks, the fuzzer's starting corpus and the resource-bound tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace support {

using Bytes = std::vector<std::uint8_t>;

// One code block: its line records back to back, and its names.
struct AssembledBlock {
  std::string procName;          // procedure table name; ignored for the main block
  Bytes records;                 // line records, each starting with its length
  std::vector<std::string> names;
};

struct AssembledProgram {
  std::uint8_t major = 2;
  std::uint8_t minor = 0;
  std::vector<AssembledBlock> blocks;  // blocks[0] is the main program
  bool debugSection = false;           // false: compiled with NODEBUG
  std::uint16_t sourceLines = 0;       // stored plus 1 at offset 14
};

// Lays the program out as the compiler does: header, main block at 34 with
// its names, the procedure blocks with theirs, the procedure table (ended by
// an entry with offset 0), then the debugging section when wanted.
Bytes AssembleProgram(const AssembledProgram& program);

// Appends one line record: length, command code, tokens, final byte.
void AppendRecord(Bytes& records, std::uint8_t command, const Bytes& tokens);
// A code-0x01 record: the text bytes up to a 0x0A stop byte.
void AppendTextRecord(Bytes& records, const std::string& text);

// Little-endian helpers for hand-built fixtures.
void PutWord(Bytes& bytes, std::size_t at, std::uint16_t value);
void PutLong(Bytes& bytes, std::size_t at, std::int32_t value);
void AppendWord(Bytes& bytes, std::uint16_t value);
void AppendLong(Bytes& bytes, std::int32_t value);
// A name in a 10-byte field, padded with NULs (name tables, procedure table).
void AppendName10(Bytes& out, const std::string& name);

// What one generated program should look like.
struct ProgramShape {
  std::size_t targetBytes = 2000;  // approximate size of the whole file
  int procedures = 3;
  std::uint32_t variant = 1;       // picks the statements; equal variants give equal files
  bool debugInfo = true;
};

// A realistic program of about the shape's size: every block stays below the
// 64 KB block limit, every line below the 1024-character line limit.
Bytes GenerateProgram(const ProgramShape& shape);

// Shapes for an application of `count` programs: mostly small programs of a
// few hundred bytes to a few KB, some of tens of KB, a few of 45 to 64 KB,
// each with several procedures.
std::vector<ProgramShape> ApplicationMix(std::size_t count, std::uint32_t variant);

}  // namespace support
