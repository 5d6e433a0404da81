// The application image: the file header of the compiled format with a
// member count, the members one after another, the name area and the
// directory of fixed entries that ends the image. A whole .APP file is one;
// an .EXE carries one in its application block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "container/source.h"

namespace container {

enum class ImageFamily : std::uint8_t { VisualFoxPro, FoxPro2 };

// What the first bytes of an image say about its body.
enum class ImageState : std::uint8_t {
  Plain,       // the directory can be read
  Encrypted,   // FE F2 EE ..: nothing after byte 3 is readable
  Scrambled,   // a FoxPro 2.x image whose body is scrambled
  NotAnImage,  // no application image header
  Damaged,     // the header or the directory points outside the image
};

// Member types of the directory.
inline constexpr std::uint8_t kProgramMember = 0;
inline constexpr std::uint8_t kTableMember = 2;
inline constexpr std::uint8_t kMemoMember = 3;
inline constexpr std::uint8_t kClassLibraryMember = 8;
inline constexpr std::uint8_t kFormMember = 9;

struct Member {
  std::uint8_t type = 0;
  std::uint32_t start = 0;  // offsets in the image
  std::uint32_t end = 0;
  std::string directory;    // as stored, host separators not applied
  std::string fileName;
  std::string problem;      // why its bytes cannot be taken; empty when they can
};

struct Image {
  std::int64_t base = 0;    // where the image starts in its source
  std::int64_t length = 0;  // bytes of the source that belong to it
  ImageFamily family = ImageFamily::VisualFoxPro;
  std::uint8_t build[2] = {0, 0};  // bytes 2 and 3 of the header
  std::uint16_t mainIndex = 0;
  bool hasMain = false;
  std::uint32_t directory = 0;
  std::uint32_t nameArea = 0;
  std::uint32_t nameLength = 0;
  std::int64_t end = 0;           // one past the directory's last entry
  std::vector<std::uint8_t> names;  // the name area
  std::vector<Member> members;
};

// Reads the header, the name area and the directory of the image of length
// bytes at base. Every offset is checked against the image; a member that
// lies outside the members' area or overlaps the one before it keeps its
// entry with a problem, so a listing still shows it. problem says what is
// wrong for Damaged.
ImageState ReadImage(const Source& source, std::int64_t base, std::int64_t length, Image& image,
                     std::string& problem);

// The first byte of the member's body as an image offset, and how many
// header bytes a complete file of the image's family has.
std::int64_t FileHeaderSize(ImageFamily family);

// The NUL-terminated string at offset in the name area; empty when the
// offset lies outside it.
std::string NameAt(const Image& image, std::uint32_t offset);

// Reads the member's bytes (one allocation of its size).
bool ReadMember(const Source& source, const Image& image, const Member& member, std::vector<std::uint8_t>& bytes);

// The memo member of a table member (a form's .SCT, a class library's
// .VCT): the memo of the same directory and stem, the next member first, as
// the build places it. False when there is none.
bool FindMemoPartner(const Image& image, std::size_t table, std::size_t& memo);

// The member kinds a listing shows ("program", "form", ...).
const char* MemberTypeName(std::uint8_t type);

}  // namespace container
