#include "form/form_file.h"

#include <iterator>
#include <map>

#include "table/table.h"

namespace form {
namespace {

struct Columns {
  std::size_t platform, uniqueId, className, classLocation, baseClass, objectName, parent, properties,
      protectedMembers, methods, objectCode, reserved1, reserved3, reserved8;
};

std::string Text(std::span<const std::uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The memo bytes already given to a field, by their first byte. Memos of a
// sound file never share bytes; refusing a shared one keeps the work and the
// memory of a table whose every record names the same large memo to what
// the memo file holds.
using Taken = std::map<const std::uint8_t*, const std::uint8_t*>;

bool Overlaps(Taken& taken, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return false;
  const std::uint8_t* begin = bytes.data();
  const std::uint8_t* end = bytes.data() + bytes.size();
  auto next = taken.lower_bound(begin);
  if (next != taken.end() && next->first < end) return true;
  if (next != taken.begin() && std::prev(next)->second > begin) return true;
  taken.emplace(begin, end);
  return false;
}

// A memo's text; a field the table lacks reads as empty.
std::span<const std::uint8_t> MemoOf(const table::Table& data, const table::Memo& memo, std::size_t record,
                                     std::size_t field, bool& damaged, Taken& taken) {
  if (field >= data.fields.size() || data.fields[field].type != 'M') return {};
  table::MemoValue value = table::ReadMemoValue(memo, table::MemoBlock(data, record, field));
  if (!value.ok || Overlaps(taken, value.bytes)) {
    damaged = true;
    return {};
  }
  return value.bytes;
}

std::string CharacterOf(const table::Table& data, std::size_t record, std::size_t field) {
  if (field >= data.fields.size()) return {};
  return std::string(table::FieldText(data, record, field));
}

}  // namespace

FormFile ReadFormFile(std::span<const std::uint8_t> tableBytes, std::span<const std::uint8_t> memoBytes) {
  FormFile file;
  table::Table data = table::ReadTable(tableBytes);
  if (!data.read) {
    file.damage = data.damage;
    return file;
  }
  table::Memo memo = table::ReadMemo(memoBytes);
  if (!memo.read) {
    file.damage = memo.damage;
    return file;
  }
  auto at = [&data](std::string_view name) { return table::FieldIndex(data, name); };
  Columns c{at("PLATFORM"), at("UNIQUEID"), at("CLASS"),      at("CLASSLOC"),  at("BASECLASS"),
            at("OBJNAME"),  at("PARENT"),   at("PROPERTIES"), at("PROTECTED"), at("METHODS"),
            at("OBJCODE"),  at("RESERVED1"), at("RESERVED3"), at("RESERVED8")};
  if (c.objectName == data.fields.size() || c.objectCode == data.fields.size()) {
    file.damage = "no OBJNAME or OBJCODE field: not a form or class library";
    return file;
  }
  file.hasMethodsField = c.methods < data.fields.size();
  file.objects.reserve(data.records);
  Taken taken;
  for (std::size_t r = 0; r < data.records; ++r) {
    if (table::RecordDeleted(data, r)) continue;
    ObjectRecord object;
    object.record = r;
    bool& damaged = object.damaged;
    object.platform = CharacterOf(data, r, c.platform);
    object.uniqueId = CharacterOf(data, r, c.uniqueId);
    object.className = Text(MemoOf(data, memo, r, c.className, damaged, taken));
    object.classLocation = Text(MemoOf(data, memo, r, c.classLocation, damaged, taken));
    object.baseClass = Text(MemoOf(data, memo, r, c.baseClass, damaged, taken));
    object.objectName = Text(MemoOf(data, memo, r, c.objectName, damaged, taken));
    object.parent = Text(MemoOf(data, memo, r, c.parent, damaged, taken));
    object.properties = Text(MemoOf(data, memo, r, c.properties, damaged, taken));
    object.protectedMembers = Text(MemoOf(data, memo, r, c.protectedMembers, damaged, taken));
    object.methods = Text(MemoOf(data, memo, r, c.methods, damaged, taken));
    object.reserved1 = Text(MemoOf(data, memo, r, c.reserved1, damaged, taken));
    object.reserved3 = Text(MemoOf(data, memo, r, c.reserved3, damaged, taken));
    object.includeFile = Text(MemoOf(data, memo, r, c.reserved8, damaged, taken));
    object.objectCode = MemoOf(data, memo, r, c.objectCode, damaged, taken);
    if (file.hasMethodsField && data.fields[c.methods].type == 'M') object.methodsBlock = table::MemoBlock(data, r, c.methods);
    file.objects.push_back(std::move(object));
  }
  file.read = true;
  return file;
}

}  // namespace form
