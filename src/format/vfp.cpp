#include "format/vfp.h"

#include <string>

#include "fxp/identify.h"
#include "fxp/reader.h"
#include "platform/console.h"
#include "text/string_utils.h"

namespace format::vfp {
namespace {

constexpr std::uint8_t kPlain = 0xFF;
constexpr std::uint8_t kEncrypted = 0xEE;
// The whole file is read into memory: a compiled program is far smaller;
// a larger file is not taken for one.
constexpr std::int64_t kLargestObject = 256LL << 20;

void LoadWholeFile(fxp::FxpReader& reader, std::vector<std::uint8_t>& bytes) {
  bytes.resize(static_cast<std::size_t>(fxp::Size(reader)));
  fxp::Seek(reader, 0);
  fxp::ReadBytes(reader, bytes.data(), bytes.size());
}

std::string ReleaseText(std::uint8_t release) { return "$" + std::string(text::HexByte(release).View()); }

}  // namespace

bool TakesVariant(Module, std::uint8_t b2, std::uint8_t b3) {
  return b2 == kEncrypted || (b2 == kPlain && (b3 == kVfpRelease20 || b3 == kVfpRelease1F));
}

bool IsHeaderlessObject(fxp::FxpReader& reader) {
  std::int64_t size = fxp::Size(reader);
  bool candidate = false;
  // The program header alone settles most files without reading the rest.
  if (size >= static_cast<std::int64_t>(kVfpProgramHeaderSize) && size <= kLargestObject) {
    std::uint8_t programHeader[kVfpProgramHeaderSize];
    fxp::Seek(reader, 0);
    fxp::ReadBytes(reader, programHeader, sizeof programHeader);
    candidate = LooksLikeHeaderlessVfp(programHeader, 0);
  }
  bool exact = false;
  if (candidate) {
    std::vector<std::uint8_t> bytes;
    LoadWholeFile(reader, bytes);
    exact = IsExactHeaderlessVfp(bytes);
  }
  fxp::Seek(reader, 2);
  return exact;
}

bool ReadHeader(Module, fxp::FxpReader& reader, std::string_view inputName, FileHeader& header) {
  using platform::ConsoleWriteLine;
  std::string name(inputName);
  fxp::Seek(reader, 0);
  std::uint8_t b0 = fxp::ReadByte(reader);
  std::uint8_t b1 = fxp::ReadByte(reader);
  bool signature = b0 == kRules.signature[0] && b1 == kRules.signature[1];
  if (signature && fxp::ReadByte(reader) == kEncrypted) {
    // Scrambled from byte 3 on: no header field, name or record reads.
    header.verdict = fxp::WriteVerdict(name, "n encrypted Visual FoxPro file.");
    ConsoleWriteLine("No known disassembler is available.");
    return false;
  }
  if (fxp::Size(reader) > kLargestObject) {
    header.verdict = fxp::WriteVerdict(name, " Visual FoxPro file too large to decode.");
    return false;
  }
  LoadWholeFile(reader, header.objectBytes);
  header.object = ReadVfpObject(header.objectBytes, 0, signature ? VfpWrapping::FullFile : VfpWrapping::Headerless);
  const VfpObject& object = header.object;
  if (!object.read) {
    // A file whose header places a piece where the file has none is cut
    // short or damaged: never a clean decode. It ends as a read past its end
    // does, after the version line and what was found. Only a full file gets
    // here: a headerless object is taken only when it reads exactly.
    fxp::Seek(reader, 3);
    ConsoleWriteLine(name + " was complied with Visual FoxPro, compiler release " + ReleaseText(fxp::ReadByte(reader)));
    ConsoleWriteLine(name + " is damaged (" + std::string(object.damage) + " at offset " +
                     std::to_string(object.damageAt) + ").");
    fxp::EndAtCutShort(reader);
  }
  // The release byte is all the file says of its compiler: no version
  // number is known for it. Files of release $1F are older compilations.
  if (!signature) {
    header.versionText = "VFP";
    ConsoleWriteLine(name + " was complied with Visual FoxPro (an object without file header)");
  } else {
    header.versionText = "VFP " + ReleaseText(object.release);
    ConsoleWriteLine(name + " was complied with Visual FoxPro, compiler release " + ReleaseText(object.release));
  }
  header.noDebug = object.lineEntries == 0;
  header.procCount = static_cast<std::int32_t>(object.procedures.size());
  header.areaLimit = static_cast<std::int64_t>(object.end);
  return true;
}

}  // namespace format::vfp
