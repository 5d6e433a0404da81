// Assembles application images and executables from a list of members: the
// header, the members one after another, the name area and the directory,
// every offset computed here. A program member is given as the object (the
// bytes from the program header to its last table); its source path goes
// into the name area and the object's field points at it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/fxp_builder.h"

namespace fixture {

struct AppMember {
  std::uint8_t type = 0;
  std::string directory = ".\\";
  std::string fileName;
  Bytes bytes;
  std::string sourcePath;  // program members: the name area's source path
};

struct App {
  bool vfp = true;
  std::uint8_t build0 = 0xFF;  // bytes 2 and 3 of the header
  std::uint8_t build1 = 0x20;
  std::uint16_t mainIndex = 0;
  std::vector<AppMember> members;
};

Bytes BuildApp(const App& app);

// The object inside a complete compiled file: from the program header up
// to the path area.
Bytes ObjectOf(const Bytes& wholeFile, bool vfp);

// An executable: a small loader, then each block (kind, content) with its
// 14-byte trailer.
Bytes BuildExe(const std::vector<std::pair<char, Bytes>>& blocks);

}  // namespace fixture
