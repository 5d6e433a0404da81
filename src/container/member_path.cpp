#include "container/member_path.h"

#include <vector>

#include "platform/host_limits.h"

namespace container {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> Parts(std::string_view text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (IsSeparator(c)) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// One part made safe; false when nothing is left of it.
bool SafePart(std::string& part, bool& renamed) {
  if (part.empty() || part == ".") return false;
  if (part == "..") {
    part = "__";
    renamed = true;
    return true;
  }
  for (char& c : part) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      c = '_';
      renamed = true;
    }
  }
  // A name of dots alone would name the folder or its parent on some hosts.
  if (part.find_first_not_of('.') == std::string::npos) {
    part.assign(part.size(), '_');
    renamed = true;
  }
  if (part.size() > platform::kNameMax) {
    part.resize(platform::kNameMax);
    renamed = true;
  }
  return true;
}

}  // namespace

MemberPath SafeMemberPath(std::string_view directory, std::string_view fileName, std::string_view fallbackName) {
  MemberPath path;
  std::vector<std::string> parts = Parts(directory);
  if (!directory.empty() && IsSeparator(directory.front())) {
    parts.front() = "_";
    path.renamed = true;
  }
  // A drive leads the directory: "C:" or "C:name".
  if (parts.front().size() >= 2 && parts.front()[1] == ':') {
    parts.front()[1] = '_';
    path.renamed = true;
  }
  for (std::string& part : parts) {
    if (part.find(':') != std::string::npos) {
      for (char& c : part) c = c == ':' ? '_' : c;
      path.renamed = true;
    }
    if (SafePart(part, path.renamed)) path.folder += part + "/";
  }
  // The file name is one part: a separator inside it is a folder of its own.
  std::vector<std::string> nameParts = Parts(fileName);
  if (nameParts.size() > 1) path.renamed = true;
  for (std::size_t i = 0; i < nameParts.size(); ++i) {
    std::string part = nameParts[i];
    if (part.find(':') != std::string::npos) {
      for (char& c : part) c = c == ':' ? '_' : c;
      path.renamed = true;
    }
    if (!SafePart(part, path.renamed)) continue;
    if (i + 1 < nameParts.size()) {
      path.folder += part + "/";
    } else {
      path.name = part;
    }
  }
  if (path.name.empty()) {
    path.name = std::string(fallbackName);
    path.renamed = true;
  }
  return path;
}

std::string StoredName(std::string_view directory, std::string_view fileName) {
  std::string name(directory);
  if (!name.empty() && !IsSeparator(name.back())) name += '\\';
  return name + std::string(fileName);
}

}  // namespace container
