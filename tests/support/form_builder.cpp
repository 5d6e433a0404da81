#include "support/form_builder.h"

#include "support/vfp_builder.h"

namespace fixture {
namespace {

struct FieldDef {
  const char* name;
  char type;
  std::uint8_t length;
};

constexpr FieldDef kFields[] = {
    {"PLATFORM", 'C', 8},  {"UNIQUEID", 'C', 10},  {"CLASS", 'M', 4},   {"CLASSLOC", 'M', 4},
    {"BASECLASS", 'M', 4}, {"OBJNAME", 'M', 4},    {"PARENT", 'M', 4},  {"PROPERTIES", 'M', 4},
    {"PROTECTED", 'M', 4}, {"METHODS", 'M', 4},    {"OBJCODE", 'M', 4}, {"RESERVED1", 'M', 4},
    {"RESERVED3", 'M', 4},
};

void PutBe32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

FormRecord FormHeaderRecord(bool library) {
  FormRecord record;
  record.platform = "COMMENT";
  record.uniqueId = library ? "Class" : "Screen";
  record.reserved1 = "VERSION =   3.00";
  return record;
}

FormPair BuildFormPair(const std::vector<FormRecord>& records, std::uint16_t blockSize) {
  FormPair pair;
  const std::size_t fieldCount = std::size(kFields);
  pair.headerLength = 32 + 32 * fieldCount + 1 + 263;
  pair.recordLength = 1;
  for (const FieldDef& field : kFields) pair.recordLength += field.length;

  pair.memo.assign(512, 0);
  std::uint32_t nextBlock = static_cast<std::uint32_t>((512 + blockSize - 1) / blockSize);
  auto addMemo = [&](const Bytes& value) -> std::uint32_t {
    if (value.empty()) return 0;
    std::uint32_t block = nextBlock;
    std::size_t at = static_cast<std::size_t>(block) * blockSize;
    std::size_t blocks = (8 + value.size() + blockSize - 1) / blockSize;
    pair.memo.resize(at + blocks * blockSize, 0);
    PutBe32(pair.memo, at, 1);
    PutBe32(pair.memo, at + 4, static_cast<std::uint32_t>(value.size()));
    std::copy(value.begin(), value.end(), pair.memo.begin() + static_cast<std::ptrdiff_t>(at + 8));
    nextBlock += static_cast<std::uint32_t>(blocks);
    return block;
  };

  Bytes& table = pair.table;
  table.assign(pair.headerLength, 0);
  table[0] = 0x30;
  table[1] = 124;
  table[2] = 1;
  table[3] = 1;
  Poke32(table, 4, static_cast<std::uint32_t>(records.size()));
  Poke16(table, 8, static_cast<std::uint16_t>(pair.headerLength));
  Poke16(table, 10, static_cast<std::uint16_t>(pair.recordLength));
  table[28] = 0x02;
  std::size_t offset = 1;
  for (std::size_t i = 0; i < fieldCount; ++i) {
    std::size_t at = 32 + 32 * i;
    std::string name = kFields[i].name;
    std::copy(name.begin(), name.end(), table.begin() + static_cast<std::ptrdiff_t>(at));
    table[at + 11] = static_cast<std::uint8_t>(kFields[i].type);
    Poke32(table, at + 12, static_cast<std::uint32_t>(offset));
    table[at + 16] = kFields[i].length;
    if (name == "OBJCODE") pair.objectCodeField = offset;
    if (name == "METHODS") pair.methodsField = offset;
    offset += kFields[i].length;
  }
  table[32 + 32 * fieldCount] = 0x0D;

  for (const FormRecord& record : records) {
    Bytes row(pair.recordLength, ' ');
    row[0] = record.deleted ? '*' : ' ';
    std::size_t at = 1;
    auto character = [&](const std::string& text, std::size_t length) {
      for (std::size_t k = 0; k < length && k < text.size(); ++k) row[at + k] = static_cast<std::uint8_t>(text[k]);
      at += length;
    };
    auto memo = [&](const Bytes& value) {
      std::uint32_t block = addMemo(value);
      for (int k = 0; k < 4; ++k) row[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(block >> (8 * k));
      at += 4;
    };
    character(record.platform, 8);
    character(record.uniqueId, 10);
    for (const std::string* text : {&record.className, &record.classLocation, &record.baseClass, &record.objectName,
                                    &record.parent, &record.properties, &record.protectedMembers, &record.methods}) {
      memo(TextBytes(*text));
    }
    memo(record.objectCode);
    memo(TextBytes(record.reserved1));
    memo(TextBytes(record.reserved3));
    table.insert(table.end(), row.begin(), row.end());
  }
  table.push_back(0x1A);
  PutBe32(pair.memo, 0, nextBlock);
  pair.memo[6] = static_cast<std::uint8_t>(blockSize >> 8);
  pair.memo[7] = static_cast<std::uint8_t>(blockSize);
  return pair;
}

Bytes MethodObject(const std::vector<std::pair<std::string, std::vector<Bytes>>>& methods,
                   const std::vector<std::vector<std::string>>& names, bool noDebug) {
  Vfp object;
  object.emptyPathArea = true;
  object.noDebug = noDebug;
  for (std::size_t i = 0; i < methods.size(); ++i) {
    VfpProc procedure;
    procedure.name = methods[i].first;
    procedure.block.lines = methods[i].second;
    if (i < names.size()) procedure.block.names = names[i];
    object.procedures.push_back(std::move(procedure));
  }
  return BuildVfp(object);
}

FormPair ButtonForm(bool withMethods) {
  FormRecord form;
  form.className = form.baseClass = "form";
  form.objectName = "Form1";
  FormRecord button;
  button.className = button.baseClass = "commandbutton";
  button.objectName = "cmdOk";
  button.parent = "Form1";
  if (withMethods) button.methods = "\r\nPROCEDURE Click\r\nX = \"done\"\r\nENDPROC\r\n";
  Bytes assign = Record2(0x54, Join(0xF7, U16(0)), 0x10, Join(0xFC, Quoted("done"), 0xFD));
  button.objectCode = MethodObject({{"Click", {assign}}}, {{"X"}});
  return BuildFormPair({FormHeaderRecord(false), form, button});
}

}  // namespace fixture
