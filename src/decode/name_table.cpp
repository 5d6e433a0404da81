#include "decode/name_table.h"

#include <array>
#include <bit>
#include <cstring>

#include "fxp/reader.h"
#include "output/output.h"
#include "platform/console.h"
#include "settings/settings.h"
#include "text/string_utils.h"

namespace decode {
namespace {

constexpr std::size_t kStoredNameLength = 10;
constexpr int kProgressColumn = 12;
constexpr std::int32_t kFirstInvalidIndex = 0x8000;
constexpr std::uint8_t kFieldRefToken = 0xF7;

const settings::Settings& SettingsOf(const decode::DecodeContext& context) {
  return context.settings != nullptr ? *context.settings : settings::TheSettings();
}

// Work areas 1 to 10 are A to J; 13 is M, the master area.
bool IsAreaLetter(std::uint8_t area) { return (area >= 1 && area <= 10) || area == 13; }

// A field name that follows a qualifier only when marked by 0xF7. Any other
// byte there is consumed and carries nothing in FE 2B programs; FE F2
// programs store what follows a bare qualifier there (the star of
// SELECT alias.*), so it is left to be read next.
void AppendFieldRef(decode::DecodeContext& context, text::ShortText& result) {
  fxp::FxpReader& reader = *context.reader;
  std::int64_t at = fxp::Position(reader);
  if (fxp::ReadByte(reader) == kFieldRefToken) {
    result.Append(ReadNameRef(context).View());
  } else if (context.rules.laterTokens) {
    fxp::Seek(reader, at);
  }
}

static_assert(decode::NameEntry{}.chars.size() >= kStoredNameLength);

// A-Z to a-z in each byte of the word; bytes from 0x80 on stay as they are.
constexpr std::uint64_t LowerAsciiLetters(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t high = ones * 0x80;
  std::uint64_t seven = word & ~high;
  std::uint64_t fromA = seven + ones * (0x80 - 'A');       // high bit: at least 'A'
  std::uint64_t pastZ = seven + ones * (0x80 - 'Z' - 1);   // high bit: past 'Z'
  std::uint64_t upper = fromA & ~pastZ & ~word & high;
  return word | (upper >> 2);
}

// The bytes of a word that are zero, as their high bits; exact up to the
// first zero byte, which is all that is asked of it.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  return (word - ones) & ~word & (ones * 0x80);
}

// The stored name up to its first NUL or space, with A-Z made lower case,
// into the entry; its length. Eight bytes at a time where the host reads
// words little-endian, as the byte loop below otherwise.
std::size_t LowerNameInto(const std::array<char, kStoredNameLength>& stored,
                          std::array<char, text::NameText::capacity>& target) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t word;
    std::memcpy(&word, stored.data(), 8);
    std::uint64_t ends = ZeroBytes(word) | ZeroBytes(word ^ 0x2020202020202020u);
    std::uint64_t lower = LowerAsciiLetters(word);
    std::memcpy(target.data(), &lower, 8);
    if (ends != 0) return static_cast<std::size_t>(std::countr_zero(ends) / 8);
  }
  std::size_t length = std::endian::native == std::endian::little ? 8 : 0;
  while (length < stored.size() && stored[length] != '\0' && stored[length] != ' ') {
    char c = stored[length];
    target[length] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    ++length;
  }
  return length;
}

}  // namespace

void LoadNameTable(decode::DecodeContext& context) {
  if (SettingsOf(context).device != settings::OutputDevice::Screen) {
    platform::ConsoleWrite(text::UpperCaseText(context.procName.View()).View());
    platform::ConsoleGotoColumn(kProgressColumn);
    platform::ConsoleWrite("Loading Variables ");
  }

  decode::NameTable& names = context.names;
  names.lastIndex = -1;
  if (!(context.blockEnd + 4 < context.header.areaLimit)) return;

  fxp::FxpReader& reader = *context.reader;
  fxp::Seek(reader, context.blockEnd);
  if (fxp::ReadByte(reader) != 0x00) return;
  if (fxp::ReadByte(reader) != 0x55) return;
  std::int32_t count = fxp::ReadWord(reader);
  if (count == 0) return;

  if (count > decode::kNameCapacity) {
    names.lastIndex = decode::kNameCapacity - 1;
    ++context.lineCount;
    output::WriteLine(*context.output, "* && MORE THAN 3600 VARIABLES FOUND");
    decode::RecordErrorLine(context);
  } else {
    names.lastIndex = static_cast<std::int16_t>(count - 1);
  }

  // Every entry up to lastIndex is written here, and no reference reads
  // past lastIndex, so the rest of the table needs no clearing.
  for (int index = 0; index <= names.lastIndex; ++index) {
    std::array<char, kStoredNameLength> stored;
    fxp::ReadBytes(reader, reinterpret_cast<std::uint8_t*>(stored.data()), stored.size());
    decode::NameEntry& name = names.entries[static_cast<std::size_t>(index)];
    name.length = static_cast<std::uint8_t>(LowerNameInto(stored, name.chars));
  }
}

std::string_view ReadNameRefView(decode::DecodeContext& context) {
  std::int32_t index = fxp::ReadWord(*context.reader);
  if (index > context.names.lastIndex || index >= kFirstInvalidIndex) {
    context.lineError = true;
    context.lineNote = "&& VARIABLE NOT IN TABLE";
    return "UNK_VARIABLE";
  }
  return context.names.entries[static_cast<std::size_t>(index)].View();
}

text::ShortText ReadNameRef(decode::DecodeContext& context) { return text::ShortText(ReadNameRefView(context)); }

text::ShortText ReadAreaRef(decode::DecodeContext& context) {
  std::uint8_t area = fxp::ReadByte(*context.reader);
  context.currentToken = area;
  text::ShortText result;
  if (!IsAreaLetter(area)) {
    context.lineError = true;
    result = " UNK_A:$";
    result.Append(text::HexByte(area).View());
    return result;
  }
  result.Append(static_cast<char>('A' + area - 1));
  result.Append('.');
  AppendFieldRef(context, result);
  return result;
}

text::ShortText ReadAliasRef(decode::DecodeContext& context) {
  text::ShortText result = ReadNameRef(context);
  result.Append('.');
  AppendFieldRef(context, result);
  return result;
}

}  // namespace decode
