#include "form_objects.h"

#include <cstdint>
#include <map>

namespace match {
namespace {

uint32_t Little(const std::string& b, size_t at, size_t width) {
  uint32_t v = 0;
  for (size_t k = 0; k < width; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + k])) << (8 * k);
  return v;
}

uint32_t Big(const std::string& b, size_t at, size_t width) {
  uint32_t v = 0;
  for (size_t k = 0; k < width; ++k) v = v << 8 | static_cast<unsigned char>(b[at + k]);
  return v;
}

struct Field {
  uint32_t offset = 0;
  uint32_t length = 0;
};

// A memo by the block number its field holds: 4 bytes little-endian in
// Visual FoxPro tables, 10 digits in FoxPro 2.x ones; 0 is none.
bool Memo(const std::string& memo, uint32_t blockSize, const std::string& pointer, std::string* out) {
  out->clear();
  uint64_t block = 0;
  if (pointer.size() == 4) {
    block = Little(pointer, 0, 4);
  } else {
    for (char c : pointer)
      if (c >= '0' && c <= '9') block = block * 10 + static_cast<uint64_t>(c - '0');
  }
  if (block == 0) return true;
  uint64_t at = block * blockSize;
  if (blockSize == 0 || at + 8 > memo.size()) return false;
  uint64_t length = Big(memo, static_cast<size_t>(at) + 4, 4);
  if (length > memo.size() - at - 8) return false;
  *out = memo.substr(static_cast<size_t>(at) + 8, static_cast<size_t>(length));
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n\0", std::string::npos, 5);
  return s.substr(b, e + 1 - b);
}

}  // namespace

std::vector<FormObject> ReadFormObjects(const std::string& table, const std::string& memo) {
  std::vector<FormObject> objects;
  if (table.size() < 32 || memo.size() < 512) return objects;
  uint32_t records = Little(table, 4, 4);
  uint32_t headerLength = Little(table, 8, 2);
  uint32_t recordLength = Little(table, 10, 2);
  uint32_t blockSize = Big(memo, 6, 2);
  std::map<std::string, Field> fields;
  uint32_t counted = 1;  // the deletion mark; 2.x tables may leave the offsets 0
  for (size_t at = 32; at + 32 <= table.size() && at < headerLength && table[at] != '\x0D'; at += 32) {
    std::string name = table.substr(at, 11);
    name = name.substr(0, name.find('\0'));
    Field field{Little(table, at + 12, 4), static_cast<unsigned char>(table[at + 16])};
    if (field.offset == 0) field.offset = counted;
    counted += field.length;
    fields[name] = field;
  }
  auto has = [&](const char* name) { return fields.count(name) > 0; };
  if (!has("OBJCODE") || !has("METHODS") || recordLength == 0) return objects;
  for (const auto& [name, field] : fields)
    if (field.offset + field.length > recordLength) return objects;
  auto text = [&](const std::string& record, const char* name, std::string* out) {
    out->clear();
    if (!has(name)) return true;
    const Field& f = fields[name];
    return Memo(memo, blockSize, record.substr(f.offset, f.length), out);
  };
  std::vector<std::string> rows;
  for (uint64_t r = 0; r < records; ++r) {
    uint64_t at = headerLength + r * recordLength;
    if (at + recordLength > table.size()) break;
    rows.push_back(table.substr(static_cast<size_t>(at), recordLength));
  }
  // A class library's classes each name their include file in their head
  // record (RESERVED1 "Class"); a form names one for all its objects.
  bool library = false;
  std::string formInclude, reserved1, reserved8;
  for (const std::string& record : rows) {
    if (record[0] == '*' || !text(record, "RESERVED1", &reserved1) || !text(record, "RESERVED8", &reserved8)) continue;
    if (Trim(reserved1) == "Class") library = true;
    if (formInclude.empty()) formInclude = Trim(reserved8);
  }
  std::string classInclude;
  for (const std::string& record : rows) {
    if (record[0] == '*') continue;
    if (!text(record, "RESERVED1", &reserved1) || !text(record, "RESERVED8", &reserved8)) continue;
    if (library && Trim(reserved1) == "Class") classInclude = Trim(reserved8);
    FormObject object;
    std::string parent, objname;
    if (!text(record, "OBJCODE", &object.objcode) || !text(record, "METHODS", &object.methods)) continue;
    if (object.objcode.empty() || object.methods.empty()) continue;
    if (!text(record, "PARENT", &parent) || !text(record, "OBJNAME", &objname)) continue;
    object.path = parent.empty() ? objname : parent + "." + objname;
    object.include = library ? classInclude : formInclude;
    objects.push_back(std::move(object));
  }
  return objects;
}

}  // namespace match
