#include "support/app_builder.h"

namespace fixture {
namespace {

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Get32(const Bytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint32_t AddName(Bytes& names, const std::string& text) {
  auto at = static_cast<std::uint32_t>(names.size());
  names.insert(names.end(), text.begin(), text.end());
  names.push_back(0);
  return at;
}

}  // namespace

Bytes BuildApp(const App& app) {
  const std::size_t header = app.vfp ? 0x29 : 0x2A;
  Bytes image(header, 0);
  image[0] = 0xFE;
  image[1] = 0xF2;
  image[2] = app.build0;
  image[3] = app.build1;
  Bytes names;
  struct Placed {
    std::uint32_t start, end, directory, file;
  };
  std::vector<Placed> placed;
  for (const AppMember& member : app.members) {
    Placed place{};
    place.start = static_cast<std::uint32_t>(image.size());
    Bytes bytes = member.bytes;
    if (member.type == 0 && !member.sourcePath.empty()) {
      std::size_t field = app.vfp ? 0x20 : 0x1A;
      if (bytes.size() >= field + 4) Put32(bytes, field, AddName(names, member.sourcePath));
    }
    image.insert(image.end(), bytes.begin(), bytes.end());
    place.end = static_cast<std::uint32_t>(image.size());
    place.directory = AddName(names, member.directory);
    place.file = AddName(names, member.fileName);
    placed.push_back(place);
  }
  const auto nameArea = static_cast<std::uint32_t>(image.size());
  image.insert(image.end(), names.begin(), names.end());
  const auto directory = static_cast<std::uint32_t>(image.size());
  for (std::size_t i = 0; i < app.members.size(); ++i) {
    image.push_back(app.members[i].type);
    for (std::uint32_t value : {placed[i].start, placed[i].end, placed[i].directory, placed[i].file}) {
      image.resize(image.size() + 4);
      Put32(image, image.size() - 4, value);
    }
    if (app.vfp) image.resize(image.size() + 8, 0);
  }
  std::size_t fields = app.vfp ? 5 : 6;
  if (app.vfp) {
    image[4] = 0x02;
  } else {
    image[4] = 0x0C;
    image[5] = 0x02;
  }
  image[fields] = static_cast<std::uint8_t>(app.members.size());
  image[fields + 1] = static_cast<std::uint8_t>(app.members.size() >> 8);
  image[fields + 2] = static_cast<std::uint8_t>(app.mainIndex);
  image[fields + 3] = static_cast<std::uint8_t>(app.mainIndex >> 8);
  Put32(image, fields + 4, directory);
  Put32(image, fields + 8, nameArea);
  Put32(image, fields + 12, static_cast<std::uint32_t>(names.size()));
  return image;
}

Bytes ObjectOf(const Bytes& wholeFile, bool vfp) {
  const std::size_t header = vfp ? 0x29 : 0x2A;
  const std::uint32_t pathArea = Get32(wholeFile, vfp ? 0x0D : 0x0E);
  Bytes object(wholeFile.begin() + static_cast<std::ptrdiff_t>(header),
               wholeFile.begin() + static_cast<std::ptrdiff_t>(pathArea));
  return object;
}

Bytes BuildExe(const std::vector<std::pair<char, Bytes>>& blocks) {
  Bytes exe = {'M', 'Z'};
  exe.resize(0x200, 0);
  for (const auto& [kind, content] : blocks) {
    exe.insert(exe.end(), content.begin(), content.end());
    Bytes trailer = {0x00, 0x83, static_cast<std::uint8_t>(kind), 0, 0, 0, 0, 0, 0, 0};
    trailer.resize(14, 0);
    Put32(trailer, 10, static_cast<std::uint32_t>(content.size() + 14));
    exe.insert(exe.end(), trailer.begin(), trailer.end());
  }
  return exe;
}

}  // namespace fixture
