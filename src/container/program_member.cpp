#include "container/program_member.h"

namespace container {
namespace {

struct Layout {
  std::int64_t mainBlockField;   // holds the main block's offset
  std::uint32_t mainBlock;
  std::int64_t blockInfoField;
  std::int64_t lineCountField;
  std::int64_t sourcePathField;
  std::int64_t trailerSize;
};

constexpr Layout kVfp{4, 0x25, 0x10, 0x14, 0x20, 25};
constexpr Layout kFoxPro2{2, 0x1E, 0x0A, 0x0E, 0x1A, 17};

const Layout& LayoutOf(ImageFamily family) { return family == ImageFamily::VisualFoxPro ? kVfp : kFoxPro2; }

void Append(std::vector<std::uint8_t>& file, const std::string& text) {
  file.insert(file.end(), text.begin(), text.end());
  file.push_back(0);
}

void AppendU32(std::vector<std::uint8_t>& file, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

bool IsProgramObject(ImageFamily family, std::span<const std::uint8_t> bytes) {
  const Layout& layout = LayoutOf(family);
  if (bytes.size() < static_cast<std::size_t>(layout.mainBlock) + 2) return false;
  return U32(bytes.data() + layout.mainBlockField) == layout.mainBlock;
}

bool HasDebugInformation(ImageFamily family, std::span<const std::uint8_t> bytes) {
  const Layout& layout = LayoutOf(family);
  if (!IsProgramObject(family, bytes)) return false;
  return U32(bytes.data() + layout.blockInfoField) != 0 || U32(bytes.data() + layout.lineCountField) != 0;
}

std::string SourcePathOf(const Image& image, std::span<const std::uint8_t> bytes) {
  const Layout& layout = LayoutOf(image.family);
  if (!HasDebugInformation(image.family, bytes)) return {};
  return NameAt(image, U32(bytes.data() + layout.sourcePathField));
}

bool WrapProgram(const Image& image, const Member& member, std::span<const std::uint8_t> bytes,
                 std::vector<std::uint8_t>& file) {
  const Layout& layout = LayoutOf(image.family);
  if (!IsProgramObject(image.family, bytes)) return false;
  const bool vfp = image.family == ImageFamily::VisualFoxPro;
  const std::int64_t headerSize = FileHeaderSize(image.family);
  const std::string source = SourcePathOf(image, bytes);

  std::vector<std::uint8_t> pathArea;
  Append(pathArea, member.directory);
  const std::uint32_t ownName = static_cast<std::uint32_t>(pathArea.size());
  Append(pathArea, member.fileName);
  const std::uint32_t sourceAt = static_cast<std::uint32_t>(pathArea.size());
  Append(pathArea, source);

  const std::uint64_t pathStart = static_cast<std::uint64_t>(headerSize) + bytes.size();
  const std::uint64_t trailer = pathStart + pathArea.size();
  if (trailer + static_cast<std::uint64_t>(layout.trailerSize) > UINT32_MAX) return false;

  file.clear();
  file.reserve(static_cast<std::size_t>(trailer) + static_cast<std::size_t>(layout.trailerSize));
  // File header: the build of the image (2.x images inside executables
  // mark theirs FD; a loose program is FF), the release, the pieces' places.
  file.push_back(0xFE);
  file.push_back(0xF2);
  file.push_back(vfp ? image.build[0] : 0xFF);
  file.push_back(image.build[1]);
  if (vfp) {
    for (std::uint8_t b : {0x02, 0x01, 0x00, 0x00, 0x00}) file.push_back(b);
  } else {
    for (std::uint8_t b : {0x0C, 0x02, 0x01, 0x00, 0x00, 0x00}) file.push_back(b);
  }
  AppendU32(file, static_cast<std::uint32_t>(trailer));
  AppendU32(file, static_cast<std::uint32_t>(pathStart));
  AppendU32(file, static_cast<std::uint32_t>(pathArea.size()));
  file.resize(static_cast<std::size_t>(headerSize), 0);  // 18 zero bytes and the check value

  const std::size_t body = file.size();
  file.insert(file.end(), bytes.begin(), bytes.end());
  // The field points into the image's names, not into this path area: it
  // is moved to the source written here, or set to 0 when none is (a Visual
  // FoxPro build without debug information still leaves an offset there).
  PutU32(file.data() + body + layout.sourcePathField, source.empty() ? 0 : sourceAt);
  file.insert(file.end(), pathArea.begin(), pathArea.end());

  file.push_back(0x00);
  AppendU32(file, static_cast<std::uint32_t>(headerSize));
  AppendU32(file, static_cast<std::uint32_t>(pathStart));
  AppendU32(file, 0);
  AppendU32(file, ownName);
  if (vfp) file.resize(file.size() + 8, 0);
  return true;
}

}  // namespace container
