// Directory search, attributes, the current directory and file identity on
// the host, with the DOS error codes the callers rely on (files.h lists
// them). The host has no drives and no read-only or hidden attribute.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace platform {

inline constexpr std::uint8_t kAttrSystem = 0x04;
inline constexpr std::uint8_t kAttrDirectory = 0x10;
inline constexpr std::uint8_t kAttrArchive = 0x20;

struct DirEntry {
  std::string name;            // as the disk spells it
  std::uint8_t attribute = 0;  // 0x10 directory, 0x20 file, 0x04 anything else
};

// Mask matching as DOS did it, without regard to case: mask and name are
// split at their last "." and the parts compared separately; "*" matches any
// run of characters, "?" any one. Names beginning with "." match only a mask
// that begins with ".".
bool MatchesMask(std::string_view mask, std::string_view name);

// Entries of the directory (empty: the current one) that match the mask,
// sorted by name in byte order. Ordinary files always qualify; directories
// only when the attribute mask holds 0x10, other entries only with 0x04.
// 0 on success (also with no match), else the DOS code.
std::uint16_t FindEntries(const std::string& directory, std::string_view mask, std::uint8_t attributeMask,
                          std::vector<DirEntry>& entries);

// The attribute of the entry at the path. A missing entry gives 2 when its
// directory exists and 3 when it does not; a last component holding a
// wildcard gives 3, as DOS answered for a pattern.
std::uint16_t PathAttributes(const std::string& path, std::uint8_t& attribute);

// True when something (a file, a directory, a link) is at the path.
bool PathExists(const std::string& path);

// True when both paths exist and name the same file (through any spelling of
// the directory or a link).
bool SameFile(const std::string& a, const std::string& b);
// The same for a file already open, by the identity it was opened with.
bool SameFile(const std::string& path, const FileIdentity& identity);

// Which file is at the path now (links followed); unknown when nothing is.
FileIdentity IdentityOfPath(const std::string& path);

// Removes the file at the path; false when it could not be removed.
bool RemoveFile(const std::string& path);

// Creates the directory and every missing one above it; 0 or the DOS code.
std::uint16_t MakeDirectories(const std::string& path);

// The names of the directories inside the directory (empty: the current
// one), sorted by name in byte order. A link is not a directory here, also
// one that leads to a directory: a tree is walked without leaving it or
// coming round again. 0 or the DOS code.
std::uint16_t ListSubdirectories(const std::string& directory, std::vector<std::string>& names);

// The relative path below the directory (empty: the current one) with each
// of its parts spelt as the disk spells it: a part that names nothing as
// given takes the first name of its folder, in byte order, that equals it
// without regard to case. A part with a wildcard, and every part after one
// that matches nothing, stays as given.
std::string MatchCaseOnDisk(const std::string& directory, std::string_view relative);

// The current directory as an absolute path; 0 or the DOS code.
std::uint16_t CurrentWorkingDirectory(std::string& path);

// The DOS version the host reports: 5.0.
struct DosVersion {
  int major = 5;
  int minor = 0;
};
DosVersion HostDosVersion();

void SleepMilliseconds(int milliseconds);

}  // namespace platform
