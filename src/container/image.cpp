#include "container/image.h"

#include <algorithm>

namespace container {
namespace {

constexpr std::int64_t kVfpHeader = 0x29;
constexpr std::int64_t kFoxPro2Header = 0x2A;
constexpr std::int64_t kVfpEntry = 25;
constexpr std::int64_t kFoxPro2Entry = 17;

bool IsVfpBuild(std::uint8_t b2, std::uint8_t b3) { return b2 == 0xFF && (b3 == 0x20 || b3 == 0x1F || b3 == 0x1B); }

// Plain 2.x builds: FF FF and FF FC in .APP files, FD FF, FD FE and FD FC in
// the images inside .EXE files, FF FE and FF FD as loose programs have them.
bool IsFoxPro2Build(std::uint8_t b2, std::uint8_t b3) {
  if (b2 == 0xFF) return b3 == 0xFF || b3 == 0xFC || b3 == 0xFE || b3 == 0xFD;
  if (b2 == 0xFD) return b3 == 0xFF || b3 == 0xFE || b3 == 0xFC;
  return false;
}

bool IsScrambledBuild(std::uint8_t b2, std::uint8_t b3) {
  return (b2 == 0xFE || b2 == 0xFC) && (b3 == 0xFF || b3 == 0xFC || b3 == 0xFE);
}

}  // namespace

std::int64_t FileHeaderSize(ImageFamily family) {
  return family == ImageFamily::VisualFoxPro ? kVfpHeader : kFoxPro2Header;
}

ImageState ReadImage(const Source& source, std::int64_t base, std::int64_t length, Image& image,
                     std::string& problem) {
  image = Image{};
  image.base = base;
  image.length = length;
  std::uint8_t head[kFoxPro2Header] = {};
  if (length < 4 || !ReadAt(source, base, head, 4) || head[0] != 0xFE || head[1] != 0xF2) {
    return ImageState::NotAnImage;
  }
  image.build[0] = head[2];
  image.build[1] = head[3];
  if (head[2] == 0xEE) return ImageState::Encrypted;
  if (IsScrambledBuild(head[2], head[3])) return ImageState::Scrambled;
  bool vfp = IsVfpBuild(head[2], head[3]);
  if (!vfp && !IsFoxPro2Build(head[2], head[3])) return ImageState::NotAnImage;
  image.family = vfp ? ImageFamily::VisualFoxPro : ImageFamily::FoxPro2;
  const std::int64_t headerSize = FileHeaderSize(image.family);
  if (length < headerSize || !ReadAt(source, base, head, static_cast<std::size_t>(headerSize))) {
    problem = "the image header is cut short";
    return ImageState::Damaged;
  }
  // The 2.x header has a 2-byte release mark where Visual FoxPro has one.
  const std::uint8_t* fields = vfp ? head + 5 : head + 6;
  if (vfp ? head[4] != 0x02 : (head[4] != 0x0C || head[5] != 0x02)) return ImageState::NotAnImage;
  const std::uint16_t count = U16(fields);
  image.mainIndex = U16(fields + 2);
  image.directory = U32(fields + 4);
  image.nameArea = U32(fields + 8);
  image.nameLength = U32(fields + 12);
  const std::int64_t entrySize = vfp ? kVfpEntry : kFoxPro2Entry;
  image.end = static_cast<std::int64_t>(image.directory) + entrySize * count;
  if (image.directory < headerSize || image.end > length) {
    problem = "the directory lies outside the image";
    return ImageState::Damaged;
  }
  if (image.nameArea < headerSize || static_cast<std::int64_t>(image.nameArea) + image.nameLength > image.directory) {
    problem = "the name area lies outside the image";
    return ImageState::Damaged;
  }
  if (!ReadRange(source, base + image.nameArea, image.nameLength, image.names)) {
    problem = "the name area cannot be read";
    return ImageState::Damaged;
  }
  image.hasMain = image.mainIndex < count;

  std::vector<std::uint8_t> entries;
  if (!ReadRange(source, base + image.directory, entrySize * count, entries)) {
    problem = "the directory cannot be read";
    return ImageState::Damaged;
  }
  image.members.reserve(count);
  std::uint32_t previousEnd = static_cast<std::uint32_t>(headerSize);
  std::string previousName;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = entries.data() + static_cast<std::size_t>(entrySize) * i;
    Member member;
    member.type = entry[0];
    member.start = U32(entry + 1);
    member.end = U32(entry + 5);
    member.directory = NameAt(image, U32(entry + 9));
    member.fileName = NameAt(image, U32(entry + 13));
    if (member.start < headerSize || member.end < member.start || member.end > image.nameArea) {
      member.problem = "its bytes lie outside the image's members";
    } else if (member.start < previousEnd) {
      member.problem = "its bytes overlap those of " + previousName;
    } else {
      previousEnd = member.end;
      previousName = member.fileName;
    }
    image.members.push_back(std::move(member));
  }
  return ImageState::Plain;
}

std::string NameAt(const Image& image, std::uint32_t offset) {
  if (offset >= image.names.size()) return {};
  auto begin = image.names.begin() + offset;
  auto nul = std::find(begin, image.names.end(), std::uint8_t{0});
  return std::string(begin, nul);
}

bool ReadMember(const Source& source, const Image& image, const Member& member, std::vector<std::uint8_t>& bytes) {
  if (!member.problem.empty()) return false;
  return ReadRange(source, image.base + member.start, static_cast<std::int64_t>(member.end) - member.start, bytes);
}

namespace {

std::string StemKey(const Member& member) {
  std::string name = member.fileName;
  std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  std::string key = member.directory + "\n" + name;
  for (char& c : key) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return key;
}

}  // namespace

bool FindMemoPartner(const Image& image, std::size_t table, std::size_t& memo) {
  if (table >= image.members.size()) return false;
  const std::string key = StemKey(image.members[table]);
  const std::size_t count = image.members.size();
  for (std::size_t step = 1; step < count; ++step) {
    std::size_t at = (table + step) % count;
    const Member& candidate = image.members[at];
    if (candidate.type == kMemoMember && StemKey(candidate) == key) {
      memo = at;
      return true;
    }
  }
  return false;
}

const char* MemberTypeName(std::uint8_t type) {
  switch (type) {
    case kProgramMember: return "program";
    case kTableMember: return "table";
    case kMemoMember: return "memo";
    case 4:
    case 5: return "index";
    case 6: return "file";
    case kClassLibraryMember: return "classlib";
    case kFormMember: return "form";
    case 10: return "report";
    default: return "unknown";
  }
}

}  // namespace container
