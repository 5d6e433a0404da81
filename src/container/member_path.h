// Where a member's outputs go below the application's output folder. Names
// come from the file: a part that would leave the folder or that the host
// would refuse is written under a safe spelling, and the caller says so.
#pragma once

#include <string>
#include <string_view>

namespace container {

struct MemberPath {
  std::string folder;  // relative, "/"-separated, ending in "/" or empty
  std::string name;    // the file name, never empty
  bool renamed = false;  // some part of the stored name was replaced
};

// The stored directory and file name (either separator) as a relative path:
// empty and "." parts are dropped; ".." becomes "__"; a drive ("C:") becomes
// "C_"; a leading separator becomes a first part "_"; control characters
// become "_"; a part longer than the host takes is cut. An empty file name
// becomes fallbackName.
MemberPath SafeMemberPath(std::string_view directory, std::string_view fileName, std::string_view fallbackName);

// The stored name as a listing shows it: directory and file name joined.
std::string StoredName(std::string_view directory, std::string_view fileName);

}  // namespace container
