#include "format/fe2b.h"

#include <string>

#include "platform/console.h"

namespace format::fe2b {
namespace {

constexpr std::int64_t kProcTableField = 6;
constexpr std::int64_t kDebugField = 10;
constexpr std::int64_t kLineCountField = 14;
constexpr std::int64_t kEntrySize = 14;
constexpr std::size_t kStoredNameSize = 10;

// Major number in decimal ("0" shown as "1"), ".", the minor number two
// digits wide; cut to four characters.
text::FixedText<4> VersionText(std::uint8_t major, std::uint8_t minor) {
  std::string text = std::to_string(major);
  if (text < "1") text.assign(1, '1');
  text += ".";
  if (minor < 10) text += "0";
  text += std::to_string(minor);
  return text::FixedText<4>(text);
}

// Whether the pieces the header places lie inside the file: the main block
// ends within it, the procedure table holds at least one entry when its
// offset is above 0, and the debugging section, when there is one, starts
// no further than the end (an empty one starts at the end: nothing of the
// code lies past it). A file cut short loses them; with no procedures or no
// debugging section the field is 0 by design.
bool LayoutFits(fxp::FxpReader& reader, const FileHeader& header) {
  std::int64_t size = fxp::Size(reader);
  fxp::Seek(reader, kRules.mainBlock);
  if (kRules.mainBlock + fxp::ReadWord(reader) > size) return false;
  if (header.procTableOffset > 0 && header.procTableOffset + kEntrySize > size) return false;
  if (header.debugOffset != 0 && (header.debugOffset < 0 || header.debugOffset > size)) return false;
  return true;
}

}  // namespace

bool ReadHeader(Module, fxp::FxpReader& reader, std::string_view inputName, FileHeader& header) {
  std::uint8_t major = fxp::ReadByte(reader);
  std::uint8_t minor = fxp::ReadByte(reader);
  header.versionText = VersionText(major, minor);
  WriteVersionLine(inputName, header.versionText.View());
  if (header.versionText.View() > std::string_view("1.01")) {
    platform::ConsoleWriteLine("A newer version of FOXPRO may have been used");
  }

  fxp::Seek(reader, kProcTableField);
  header.procTableOffset = fxp::ReadLong(reader);
  fxp::Seek(reader, kDebugField);
  header.debugOffset = fxp::ReadLong(reader);
  header.noDebug = header.debugOffset == 0;
  if (!header.noDebug) {
    header.areaLimit = header.debugOffset;
    fxp::Seek(reader, kLineCountField);
    header.sourceLineCount = static_cast<std::int64_t>(fxp::ReadWord(reader)) - 1;
  } else {
    header.areaLimit = fxp::Size(reader);
  }
  header.cutShort = !LayoutFits(reader, header);
  return true;
}

// The entry counter is 16 bits wide.
bool ReadProcedureEntry(Module, fxp::FxpReader& reader, const FileHeader& header, std::int32_t& entriesRead,
                        text::NameText& name, std::int64_t& offset) {
  auto read = static_cast<std::int16_t>(entriesRead);
  std::int64_t entry = static_cast<std::int64_t>(header.procTableOffset) + kEntrySize * read;
  if (entry + kEntrySize > header.areaLimit) {
    offset = 0;
    return false;
  }
  fxp::Seek(reader, entry);
  name = ReadStoredName<kStoredNameSize>(reader);
  offset = fxp::ReadLong(reader);
  entriesRead = static_cast<std::int16_t>(read + 1);
  return offset > 0;
}

}  // namespace format::fe2b
