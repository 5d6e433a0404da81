#include "run/path_check.h"

#include "platform/directory.h"
#include "platform/printer.h"
#include "platform/run_end.h"
#include "screen/dos_services.h"

namespace run {
namespace {
constexpr std::uint16_t kIllegalPathOrName = 303;
constexpr std::size_t kMaxExtensionLength = 3;
}  // namespace

void CheckPathAndName(std::string& path, std::string& name) {
  std::string mask, directory;
  if (!screen::SplitSearchSpec(path, mask, directory)) platform::Halt(kIllegalPathOrName, path);

  // A shell hands over "dir/*.fxp" expanded to "dir/prog.fxp": the found
  // names are opened in the input directory, so the directory part of the
  // name belongs to the path.
  std::size_t slash = name.rfind('/');
  if (slash != std::string::npos) {
    std::string namePart = name.substr(0, slash + 1);
    if (namePart.front() == '/' || path.empty()) {
      path = namePart;
    } else {
      if (path.back() != '/' && path.back() != ':') path.push_back('/');
      path += namePart;
    }
    name.erase(0, slash + 1);
    if (!screen::SplitSearchSpec(path, mask, directory)) platform::Halt(kIllegalPathOrName, path);
  }

  // Every non-empty directory gets its separator, a one-letter one too.
  if (!path.empty() && path.back() != '/' && path.back() != ':') path.push_back('/');

  // Host names may hold several dots: the extension is what follows the
  // last one. A name the disk holds is never refused for its length, only
  // a typed name or mask that names nothing there.
  std::size_t dot = name.rfind('.');
  std::size_t extensionLength = dot == std::string::npos ? name.size() : name.size() - dot - 1;
  if (extensionLength > kMaxExtensionLength && !platform::PathExists(path + name)) {
    platform::Halt(kIllegalPathOrName, name);
  }

  std::size_t colon = name.find(':');
  if (colon != std::string::npos) {
    if (path.find(':') == std::string::npos) path = name.substr(0, colon + 1);
    name.erase(0, colon + 1);
  }
}

bool PrinterReady() {
  std::uint8_t status = platform::PrinterStatus();
  return (status & 0x20) == 0 && (status & 0x08) == 0;
}

std::string WithHostSeparators(std::string text) {
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

}  // namespace run
