#include "platform/directory.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/files.h"

namespace platform {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Glob match of one part, "*" and "?", without regard to ASCII case.
// Iterative with one backtrack point, so long names cannot blow up.
bool MatchPart(std::string_view mask, std::string_view text) {
  std::size_t m = 0, t = 0;
  std::size_t starAt = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(text[t]))) {
      ++m;
      ++t;
    } else if (m < mask.size() && mask[m] == '*') {
      starAt = m++;
      resume = t;
    } else if (starAt != std::string_view::npos) {
      m = starAt + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

void SplitAtLastDot(std::string_view text, std::string_view& base, std::string_view& extension) {
  std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) {
    base = text;
    extension = {};
  } else {
    base = text.substr(0, dot);
    extension = text.substr(dot + 1);
  }
}

std::uint8_t AttributeOf(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return kAttrDirectory;
  if (S_ISREG(info.st_mode)) return kAttrArchive;
  return kAttrSystem;
}

std::string ParentOf(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  std::size_t slash = trimmed.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return trimmed.substr(0, slash);
}

}  // namespace

bool MatchesMask(std::string_view mask, std::string_view name) {
  if (!name.empty() && name.front() == '.' && (mask.empty() || mask.front() != '.')) return false;
  std::string_view maskBase, maskExtension, nameBase, nameExtension;
  SplitAtLastDot(mask, maskBase, maskExtension);
  SplitAtLastDot(name, nameBase, nameExtension);
  return MatchPart(maskBase, nameBase) && MatchPart(maskExtension, nameExtension);
}

std::uint16_t FindEntries(const std::string& directory, std::string_view mask, std::uint8_t attributeMask,
                          std::vector<DirEntry>& entries) {
  entries.clear();
  std::string where = directory.empty() ? "." : directory;
  DIR* dir = ::opendir(where.c_str());
  if (dir == nullptr) return errno == ENOENT ? 3 : DosErrorFromErrno(errno);
  for (;;) {
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!MatchesMask(mask, name)) continue;
    std::string full = where;
    if (full.back() != '/') full.push_back('/');
    full.append(name);
    std::uint8_t attribute = kAttrSystem;  // a dangling link is no file to read
    // The entry's own type spares a look-up per file; a link (or a file
    // system that does not tell) is followed to what it names.
    if (entry->d_type == DT_REG) {
      attribute = kAttrArchive;
    } else if (entry->d_type == DT_DIR) {
      attribute = kAttrDirectory;
    } else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      if (::stat(full.c_str(), &info) == 0) attribute = AttributeOf(info);
    }
    if (attribute == kAttrDirectory && (attributeMask & kAttrDirectory) == 0) continue;
    if (attribute == kAttrSystem && (attributeMask & kAttrSystem) == 0) continue;
    entries.push_back({std::string(name), attribute});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return 0;
}

std::uint16_t PathAttributes(const std::string& path, std::uint8_t& attribute) {
  std::size_t slash = path.rfind('/');
  std::string_view last = slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
  if (last.find_first_of("*?") != std::string_view::npos) return 3;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    attribute = AttributeOf(info);
    return 0;
  }
  int error = errno;
  if (error == ENOENT) {
    struct stat parent {};
    return (::stat(ParentOf(path).c_str(), &parent) == 0 && S_ISDIR(parent.st_mode)) ? 2 : 3;
  }
  return DosErrorFromErrno(error);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool SameFile(const std::string& path, const FileIdentity& identity) {
  struct stat info {};
  if (!identity.known || ::stat(path.c_str(), &info) != 0) return false;
  return static_cast<std::uint64_t>(info.st_dev) == identity.device &&
         static_cast<std::uint64_t>(info.st_ino) == identity.inode;
}

FileIdentity IdentityOfPath(const std::string& path) {
  FileIdentity identity;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return identity;
  identity.known = true;
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.inode = static_cast<std::uint64_t>(info.st_ino);
  return identity;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::uint16_t MakeDirectories(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  if (trimmed.empty() || trimmed == "/" || trimmed == ".") return 0;
  struct stat info {};
  if (::stat(trimmed.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : 3;
  std::string parent = ParentOf(trimmed);
  if (parent != trimmed) {
    std::uint16_t code = MakeDirectories(parent);
    if (code != 0) return code;
  }
  if (::mkdir(trimmed.c_str(), 0777) == 0 || errno == EEXIST) return 0;
  return DosErrorFromErrno(errno);
}

std::uint16_t ListSubdirectories(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  std::string where = directory.empty() ? "." : directory;
  DIR* dir = ::opendir(where.c_str());
  if (dir == nullptr) return errno == ENOENT ? 3 : DosErrorFromErrno(errno);
  for (;;) {
    dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isDirectory = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      std::string full = where;
      if (full.back() != '/') full.push_back('/');
      full.append(name);
      struct stat info {};
      isDirectory = ::lstat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    if (isDirectory) names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return 0;
}

std::string MatchCaseOnDisk(const std::string& directory, std::string_view relative) {
  std::string base = directory;
  if (!base.empty() && base.back() != '/') base.push_back('/');
  std::string matched;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t slash = relative.find('/', start);
    std::size_t end = slash == std::string_view::npos ? relative.size() : slash;
    std::string part(relative.substr(start, end - start));
    struct stat info {};
    bool plain = !part.empty() && part.find_first_of("*?") == std::string::npos;
    if (plain && ::lstat((base + matched + part).c_str(), &info) != 0) {
      std::vector<DirEntry> entries;
      // The part as a mask without wildcards matches its spellings in any case.
      std::string folder = base + matched;
      if (FindEntries(folder, part, kAttrDirectory | kAttrSystem, entries) != 0 || entries.empty()) {
        matched.append(relative.substr(start));
        return matched;
      }
      part = entries.front().name;
    }
    matched += part;
    if (slash == std::string_view::npos) break;
    matched.push_back('/');
    start = slash + 1;
    if (!plain) {
      matched.append(relative.substr(start));
      break;
    }
  }
  return matched;
}

std::uint16_t CurrentWorkingDirectory(std::string& path) {
  std::string buffer(4096, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      path.assign(buffer.c_str());
      return 0;
    }
    if (errno != ERANGE || buffer.size() > (1u << 20)) return DosErrorFromErrno(errno);
    buffer.resize(buffer.size() * 2);
  }
}

DosVersion HostDosVersion() { return DosVersion{}; }

void SleepMilliseconds(int milliseconds) {
  timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  ::nanosleep(&pause, nullptr);
}

}  // namespace platform
