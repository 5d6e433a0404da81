// Small compiled files that push the decoder against its resource bounds:
// tables that point backwards or at themselves, degenerate block and record
// lengths, an oversized name count, expressions without their end code and
// nesting thousands deep. Each must decode to a bounded end.
#pragma once

#include <string>
#include <vector>

#include "support/program_generator.h"

namespace support {

struct BoundFixture {
  std::string name;  // also the file name in the fuzzer's starting corpus
  Bytes bytes;
};

// A NODEBUG program whose main block holds the given records and names, and
// no procedures.
Bytes MainOnlyProgram(const Bytes& records, const std::vector<std::string>& names = {});

Bytes ProcedureTablePointingAtItself();
Bytes ProcedureTablePointingBackwards();
// Main block length stored as 0 or 1; a procedure block length likewise.
Bytes MainBlockOfLength(std::uint16_t length);
Bytes ProcedureBlockOfLength(std::uint16_t length);
// A name-table section with the count 65535, holding `storedNames` names.
Bytes NameCount65535(std::size_t storedNames);
// A line record whose length field is 0 to 3, followed by ordinary records;
// textLine: the record is a code-0x01 text line.
Bytes LineRecordOfLength(std::uint16_t length, bool textLine);
// An IF whose expression has no end code; `fillerBytes` of 0x00 follow it.
Bytes ExpressionWithoutEnd(std::size_t fillerBytes);
// One expression with thousands of pending operands.
Bytes ManyOperands(std::size_t operands);
// ? UPPER(UPPER(...(EOF())...)) nested `depth` deep.
Bytes NestedArgumentLists(std::size_t depth);
// ? x .AND. (x .AND. (...)) with the right operands nested `depth` deep.
Bytes NestedShortCircuits(std::size_t depth);

// One procedure with a full table of 3601 equal names, and `entries`
// procedure-table entries that all point back at it.
Bytes RepeatedFullNameTables(std::size_t entries);

// Visual FoxPro objects. Names of lengths 0 and 255 used by the records.
Bytes VfpNamesOfLength0And255();
// A full file whose procedure and class counts, line-entry count and
// class-table offset lie far beyond the file.
Bytes VfpCountsBeyondTheFile();
// Procedure entries that point at the main block and into the tables, and
// a method of a class the table does not have; `which` picks one (0-2).
Bytes VfpTablesPointingAnywhere(int which);
// The main block's 16-bit length 0 with a 32-bit length of nearly 4 GB.
Bytes VfpLongLengthPastTheEnd();
// A record naming one 65535-byte name `references` times.
Bytes VfpRepeatedLongName(std::size_t references);
// One statement of argument lists nested `depth` deep.
Bytes VfpNestedCalls(std::size_t depth);

std::vector<BoundFixture> AllBoundFixtures();

}  // namespace support
