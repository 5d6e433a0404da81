#include "support/bound_fixtures.h"

#include <algorithm>

#include "support/fxp_builder.h"
#include "support/vfp_builder.h"

namespace support {
namespace {

// A single-block program with a procedure table placed right after the main
// block; the table's entries are given as (name, offset) and get the ending
// entry appended.
Bytes WithProcedureTable(const std::vector<std::pair<std::string, std::int32_t>>& entries,
                         std::size_t& tableOffset) {
  Bytes records;
  AppendRecord(records, 0x0E, {});  // CLEAR
  Bytes file = MainOnlyProgram(records, {"X"});
  tableOffset = file.size();
  PutLong(file, 6, static_cast<std::int32_t>(tableOffset));
  auto appendEntry = [&file](const std::string& name, std::int32_t offset) {
    for (std::size_t i = 0; i < 10; ++i) file.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    AppendLong(file, offset);
  };
  for (const auto& [name, offset] : entries) appendEntry(name, offset);
  appendEntry("", 0);
  return file;
}

Bytes QuestionRecord(const Bytes& expression) {
  Bytes tokens(expression.size() + 2);
  tokens.front() = 0xFC;
  std::copy(expression.begin(), expression.end(), tokens.begin() + 1);
  tokens.back() = 0xFD;
  Bytes records;
  AppendRecord(records, 0x02, tokens);
  return records;
}

}  // namespace

Bytes MainOnlyProgram(const Bytes& records, const std::vector<std::string>& names) {
  AssembledProgram program;
  AssembledBlock main;
  main.records = records;
  main.names = names;
  program.blocks.push_back(main);
  return AssembleProgram(program);
}

Bytes ProcedureTablePointingAtItself() {
  // The entry's block starts at the table: its length word is the first two
  // name bytes, so the "block" is the table read as code.
  std::size_t table = 0;
  Bytes file = WithProcedureTable({{"\x0A", 0}}, table);
  PutLong(file, table + 10, static_cast<std::int32_t>(table));
  return file;
}

Bytes ProcedureTablePointingBackwards() {
  // A real procedure, then an entry back to that procedure's block and one
  // back to the main block.
  AssembledProgram program;
  AssembledBlock main;
  AppendRecord(main.records, 0x0E, {});  // CLEAR
  AssembledBlock first;
  first.procName = "FIRST";
  AppendRecord(first.records, 0x42, {});  // RETURN
  program.blocks = {main, first};
  Bytes file = AssembleProgram(program);
  std::size_t table = static_cast<std::size_t>(file[6] | (file[7] << 8));
  std::int32_t firstOffset = static_cast<std::int32_t>(file[table + 10] | (file[table + 11] << 8));
  file.resize(table);
  auto appendEntry = [&file](const std::string& name, std::int32_t offset) {
    for (std::size_t i = 0; i < 10; ++i) file.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    AppendLong(file, offset);
  };
  appendEntry("FIRST", firstOffset);
  appendEntry("BACK", firstOffset);
  appendEntry("AGAIN", 34);
  appendEntry("", 0);
  return file;
}

Bytes MainBlockOfLength(std::uint16_t length) {
  Bytes records;
  AppendRecord(records, 0x0E, {});
  Bytes file = MainOnlyProgram(records, {"X"});
  PutWord(file, 34, length);
  return file;
}

Bytes ProcedureBlockOfLength(std::uint16_t length) {
  AssembledProgram program;
  AssembledBlock main;
  AppendRecord(main.records, 0x0E, {});
  AssembledBlock procedure;
  procedure.procName = "EMPTY";
  AppendRecord(procedure.records, 0x0E, {});
  program.blocks = {main, procedure};
  Bytes file = AssembleProgram(program);
  // The procedure block follows the main block and its (empty) name section.
  std::size_t procedureAt = 34 + 2 + main.records.size() + 1 + 4;
  PutWord(file, procedureAt, length);
  return file;
}

Bytes NameCount65535(std::size_t storedNames) {
  Bytes records;
  AppendRecord(records, 0x0E, {});
  std::vector<std::string> names(storedNames, "NAME");
  Bytes file = MainOnlyProgram(records, names);
  std::size_t section = 34 + 2 + records.size() + 1;
  PutWord(file, section + 2, 0xFFFF);
  return file;
}

Bytes LineRecordOfLength(std::uint16_t length, bool textLine) {
  Bytes records;
  AppendWord(records, length);
  if (textLine) {
    records.push_back(0x01);
    for (char c : std::string("NOTE")) records.push_back(static_cast<std::uint8_t>(c));
    records.push_back(0x0A);
  } else {
    records.push_back(0x0E);  // CLEAR
    records.push_back(0xFD);  // the final byte
  }
  AppendRecord(records, 0x0E, {});
  AppendRecord(records, 0x42, {});
  return MainOnlyProgram(records, {"X"});
}

Bytes ExpressionWithoutEnd(std::size_t fillerBytes) {
  Bytes file(34, 0);
  file[0] = 0xFE;
  file[1] = 0x2B;
  file[2] = 2;
  Bytes body{0x25, 0xFC, 0xF7, 0x00, 0x00};  // IF x ... and no end code
  body.insert(body.end(), fillerBytes, 0x00);
  // The record claims to be long enough for everything that follows.
  AppendWord(file, static_cast<std::uint16_t>(std::min<std::size_t>(body.size() + 6, 65535)));
  AppendWord(file, static_cast<std::uint16_t>(std::min<std::size_t>(body.size() + 3, 65535)));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes ManyOperands(std::size_t operands) {
  Bytes expression;
  for (std::size_t i = 0; i < operands; ++i) {
    expression.push_back(0xF8);
    expression.push_back(0x01);
    expression.push_back(static_cast<std::uint8_t>(i));
  }
  // Then more operators than operands: pops past the floor of the stack.
  expression.insert(expression.end(), operands + 8, 0x06);
  return MainOnlyProgram(QuestionRecord(expression), {"X"});
}

Bytes NestedArgumentLists(std::size_t depth) {
  Bytes expression(depth, 0x46);
  expression.push_back(0x2C);  // EOF() innermost
  expression.insert(expression.end(), depth - 1, 0x6A);  // UPPER( ... ) around it
  return MainOnlyProgram(QuestionRecord(expression), {"X"});
}

Bytes NestedShortCircuits(std::size_t depth) {
  Bytes expression;
  for (std::size_t i = 0; i < depth; ++i) {
    expression.insert(expression.end(), {0xF7, 0x00, 0x00, 0xF0, 0x00});
  }
  expression.insert(expression.end(), {0xF7, 0x00, 0x00});
  expression.insert(expression.end(), depth, 0x09);
  return MainOnlyProgram(QuestionRecord(expression), {"X"});
}

Bytes RepeatedFullNameTables(std::size_t entries) {
  AssembledProgram program;
  AssembledBlock main;
  AppendRecord(main.records, 0x0E, {});
  AssembledBlock full;
  full.procName = "FULL";
  AppendRecord(full.records, 0x02, {0xFC, 0xF7, 0x00, 0x00, 0xFD});  // ? same
  full.names.assign(3601, "SAME");
  program.blocks = {main, full};
  Bytes file = AssembleProgram(program);
  std::size_t table = static_cast<std::size_t>(file[6] | (file[7] << 8) | (file[8] << 16));
  std::int32_t fullOffset = static_cast<std::int32_t>(file[table + 10] | (file[table + 11] << 8) |
                                                      (file[table + 12] << 16));
  file.resize(table);
  for (std::size_t i = 0; i < entries; ++i) {
    AppendName10(file, "FULL");
    AppendLong(file, fullOffset);
  }
  AppendName10(file, "");  // the ending entry
  AppendLong(file, 0);
  return file;
}

namespace {

// A program with a procedure, a class and a method, for the tables to be
// damaged in.
fixture::VfpBuilt SmallVfp() {
  fixture::Vfp program;
  program.main.names = {"X"};
  program.main.lines = {fixture::Record2(0x54, fixture::Name(0), 0x10, fixture::Expr(fixture::Byte(1)))};
  program.procedures = {{"Proc", 0, 0xFFFF, {{fixture::Record2(0x42)}, {}}},
                        {"Init", 1, 0, {{fixture::Record2(0x42)}, {}}}};
  program.classes = {{"Thing", "Custom", 0, {}}};
  return fixture::BuildVfpLayout(program);
}

// A main block of one record, as long as the tokens make it.
Bytes VfpWithMainRecord(const Bytes& tokens, std::vector<std::string> names) {
  fixture::Vfp program;
  program.main.names = std::move(names);
  program.main.lines = {fixture::RecordOf2(0x99, tokens)};
  return fixture::BuildVfp(program);
}

}  // namespace

Bytes VfpNamesOfLength0And255() {
  fixture::Vfp program;
  program.main.names = {"", std::string(255, 'N')};
  program.main.lines = {fixture::Record2(0x54, fixture::Name(1), 0x10, fixture::Expr(fixture::Name(0))),
                        fixture::Record2(0x54, fixture::Name(0), 0x10, fixture::Expr(fixture::Name(1)))};
  program.procedures = {{std::string(255, 'P'), 0, 0xFFFF, {{fixture::Record2(0x42)}, {""}}}};
  return fixture::BuildVfp(program);
}

Bytes VfpCountsBeyondTheFile() {
  fixture::VfpBuilt built = SmallVfp();
  fixture::Poke16(built.bytes, built.base, 0xFFFF);
  fixture::Poke16(built.bytes, built.base + 2, 0xFFFF);
  fixture::Poke32(built.bytes, built.base + 0x14, 0xFFFFFFFF);
  return built.bytes;
}

Bytes VfpTablesPointingAnywhere(int which) {
  fixture::VfpBuilt built = SmallVfp();
  std::size_t firstOffset = built.procTable + 2 + 4;  // after "Proc"
  std::size_t secondEntry = firstOffset + 4 + 2 + 2;
  switch (which) {
    case 0:  // the procedure's block is the main block
      fixture::Poke32(built.bytes, firstOffset, 0x25);
      break;
    case 1:  // the procedure's block is the procedure table itself
      fixture::Poke32(built.bytes, firstOffset, static_cast<std::uint32_t>(built.procTable - built.base));
      break;
    default:  // the method's class is not in the class table
      fixture::Poke16(built.bytes, secondEntry + 2 + 4 + 4 + 2, 5);
      break;
  }
  return built.bytes;
}

Bytes VfpLongLengthPastTheEnd() {
  fixture::VfpBuilt built = SmallVfp();
  fixture::Poke16(built.bytes, built.main, 0);
  fixture::Poke32(built.bytes, built.main + 2, 0xFFFFFFF0);
  return built.bytes;
}

Bytes VfpRepeatedLongName(std::size_t references) {
  Bytes tokens = {0xFC, 0x43};
  for (std::size_t i = 0; i < references; ++i) fixture::AppendPiece(tokens, fixture::Name(0));
  fixture::AppendPiece(tokens, fixture::Join(0xF6, fixture::U16(0), 0xFD));
  return VfpWithMainRecord(tokens, {std::string(65535, 'L')});
}

Bytes VfpNestedCalls(std::size_t depth) {
  Bytes tokens = {0xFC};
  tokens.insert(tokens.end(), depth, 0x43);
  fixture::AppendPiece(tokens, fixture::Byte(1));
  tokens.insert(tokens.end(), depth, 0x40);  // a one-byte function closes each list
  tokens.push_back(0xFD);
  return VfpWithMainRecord(tokens, {});
}

std::vector<BoundFixture> AllBoundFixtures() {
  std::vector<BoundFixture> all = {
      {"proc_table_self.fxp", ProcedureTablePointingAtItself()},
      {"proc_table_backwards.fxp", ProcedureTablePointingBackwards()},
      {"main_block_length_0.fxp", MainBlockOfLength(0)},
      {"main_block_length_1.fxp", MainBlockOfLength(1)},
      {"proc_block_length_0.fxp", ProcedureBlockOfLength(0)},
      {"proc_block_length_1.fxp", ProcedureBlockOfLength(1)},
      {"name_count_65535_short.fxp", NameCount65535(3)},
      {"expression_without_end.fxp", ExpressionWithoutEnd(64)},
      {"many_operands.fxp", ManyOperands(2000)},
      {"nested_lists.fxp", NestedArgumentLists(5000)},
      {"nested_short_circuits.fxp", NestedShortCircuits(3000)},
      // A few entries reach the repeated sort; more only slow down every
      // mutation the fuzzer makes of this file.
      {"repeated_full_name_tables.fxp", RepeatedFullNameTables(3)},
      {"vfp_names_0_255.fxp", VfpNamesOfLength0And255()},
      {"vfp_counts_beyond.fxp", VfpCountsBeyondTheFile()},
      {"vfp_proc_at_main.fxp", VfpTablesPointingAnywhere(0)},
      {"vfp_proc_at_table.fxp", VfpTablesPointingAnywhere(1)},
      {"vfp_method_of_no_class.fxp", VfpTablesPointingAnywhere(2)},
      {"vfp_long_length_past_end.fxp", VfpLongLengthPastTheEnd()},
      {"vfp_repeated_long_name.fxp", VfpRepeatedLongName(50)},
      {"vfp_nested_calls.fxp", VfpNestedCalls(2000)},
  };
  for (std::uint16_t length = 0; length <= 3; ++length) {
    all.push_back({"text_record_length_" + std::to_string(length) + ".fxp", LineRecordOfLength(length, true)});
    all.push_back({"record_length_" + std::to_string(length) + ".fxp", LineRecordOfLength(length, false)});
  }
  return all;
}

}  // namespace support
