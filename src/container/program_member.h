// A program member is a compiled object without the file around it: it
// begins with the program header and ends with its last table, and its
// source-path field points into the image's name area. Built around it, the
// file header, a path area (directory, own name, source path) and the
// trailer make it the complete compiled file the compiler would have
// written, which the per-file run and FoxPro read alike.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "container/image.h"

namespace container {

// True when the member's bytes begin with the program header of the
// image's family (the main block at its fixed place).
bool IsProgramObject(ImageFamily family, std::span<const std::uint8_t> bytes);

// Whether the object carries debug information: a line table and a
// block-info table the header points at.
bool HasDebugInformation(ImageFamily family, std::span<const std::uint8_t> bytes);

// The source path the object's header names in the image's name area; empty
// when it names none.
std::string SourcePathOf(const Image& image, std::span<const std::uint8_t> bytes);

// The complete compiled file: false when the member is no program object.
bool WrapProgram(const Image& image, const Member& member, std::span<const std::uint8_t> bytes,
                 std::vector<std::uint8_t>& file);

}  // namespace container
