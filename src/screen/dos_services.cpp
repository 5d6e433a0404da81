#include "screen/dos_services.h"

#include <atomic>
#include <vector>

#include "platform/directory.h"

namespace screen {
namespace {

// The one search area: find first lists every match at once, find next
// hands them out in name order.
struct SearchArea {
  std::vector<platform::DirEntry> entries;
  std::size_t next = 0;
};
SearchArea search;

// Files decoded side by side check for a pending error too: the code is
// taken atomically.
struct CriticalErrorTrap {
  bool installed = false;
  std::atomic<std::uint16_t> pending{0};
};
CriticalErrorTrap trap;

std::uint16_t FromDos(std::uint16_t dosCode) {
  std::uint16_t critical = TakeCriticalError();
  if (critical != 0) return critical;
  return dosCode == 0 ? 0 : static_cast<std::uint16_t>(256 + dosCode);
}

bool IsSeparator(char c) { return c == '/'; }

}  // namespace

std::uint16_t FindFile(std::string_view searchSpec, std::uint16_t& attribute, std::string& name, bool next) {
  if (!next) {
    search.entries.clear();
    search.next = 0;
    std::size_t slash = searchSpec.rfind('/');
    std::string directory;
    std::string_view mask = searchSpec;
    if (slash != std::string_view::npos) {
      directory.assign(searchSpec.substr(0, slash + 1));
      mask = searchSpec.substr(slash + 1);
    }
    std::uint16_t code = platform::FindEntries(directory, mask, static_cast<std::uint8_t>(attribute & 0xFF),
                                               search.entries);
    if (code != 0) return FromDos(code);
    if (search.entries.empty()) return FromDos(2);
  } else if (search.next >= search.entries.size()) {
    return FromDos(18);
  }
  const platform::DirEntry& entry = search.entries[search.next++];
  name = entry.name;
  attribute = entry.attribute;
  return FromDos(0);
}

bool SplitSearchSpec(std::string_view searchSpec, std::string& mask, std::string& directory) {
  mask.assign(searchSpec);
  directory.assign(searchSpec);
  if (searchSpec.empty() || (searchSpec.size() == 2 && searchSpec[1] == ':') ||
      IsSeparator(searchSpec.back())) {
    mask.append("*.*");
    return true;
  }
  std::uint16_t attribute = 0;
  std::uint16_t code = FileAttributes(searchSpec, false, attribute);
  if (code == 258) return false;
  if (code == 259 || (code == 0 && (attribute & platform::kAttrDirectory) == 0)) {
    std::size_t cut = searchSpec.rfind('/');
    if (cut == std::string_view::npos) cut = searchSpec.rfind(':');
    directory.assign(cut == std::string_view::npos ? std::string_view() : searchSpec.substr(0, cut + 1));
    return true;
  }
  if (code == 0 && attribute == platform::kAttrDirectory) {
    mask.append("/*.*");
    directory.append("/");
    return true;
  }
  return false;
}

std::uint16_t FileAttributes(std::string_view path, bool set, std::uint16_t& attribute) {
  std::uint8_t found = 0;
  std::uint16_t code = platform::PathAttributes(std::string(path), found);
  // The host keeps no read-only, hidden or archive bits: setting them only
  // needs the entry to exist.
  if (code == 0 && !set) attribute = found;
  return FromDos(code);
}

std::uint16_t CurrentDirectory(int, std::string& text) {
  std::string path;
  std::uint16_t code = platform::CurrentWorkingDirectory(path);
  if (code == 0) text = path;
  return FromDos(code);
}

// The host has no drive letters.
std::string CurrentDriveLetter() { return std::string(); }

void InstallCriticalErrorTrap() {
  trap.installed = true;
  trap.pending = 0;
}

void RemoveCriticalErrorTrap() {
  trap.installed = false;
  trap.pending = 0;
}

std::uint16_t TakeCriticalError() {
  if (trap.pending.load(std::memory_order_relaxed) == 0) return 0;
  return trap.pending.exchange(0);
}

void ReportCriticalError(std::uint16_t deviceCode) {
  if (trap.installed) trap.pending = deviceCode == 0 ? 255 : deviceCode;
}

}  // namespace screen
