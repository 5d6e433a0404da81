// Writes a read Visual FoxPro object as a program: the main program, then
// the procedures and the classes in source order, each class framed by
// DEFINE CLASS ... ENDDEFINE with its body's statements and its methods.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decode/decode_context.h"
#include "format/vfp_layout.h"

namespace decode {

// What the program is written in: the main program, a procedure of the
// procedure table, or a class with its methods.
enum class VfpUnitKind : std::uint8_t { Main, Procedure, Class };
struct VfpUnit {
  VfpUnitKind kind = VfpUnitKind::Main;
  std::size_t index = 0;  // into the procedure or the class table
};

// The main program first, then each plain procedure and each class where
// the source has it: a class stands where its first method is in the
// procedure table (which is in source order), a class without methods
// after the class before it.
std::vector<VfpUnit> VfpSourceOrder(const format::VfpObject& object);

// One decoded block, for the information file: its title and its names.
struct VfpBlockNames {
  std::string title;  // empty for the main program; a procedure; CLASS; CLASS.METHOD
  std::span<const std::string_view> names;
};

// Writes the unit's lines to context.output, counting them in
// context.lineCount and the lines with errors as every format does, and
// returns the blocks it wrote. Every method is written once, in its class.
std::vector<VfpBlockNames> DecodeVfpUnit(DecodeContext& context, std::span<const std::uint8_t> buffer,
                                         const format::VfpObject& object, const VfpUnit& unit);

// Writes one line of decoded text, counting it (and its error mark) as the
// lines of every block are counted.
void WriteVfpLine(DecodeContext& context, std::string_view line, bool error);

// Writes a block's statements, one a line, from the left margin (with the
// --indent levels), and returns each statement's text as written without
// its indentation, in record order, when `written` is given.
void WriteVfpStatements(DecodeContext& context, std::span<const std::uint8_t> buffer, const format::VfpBlock& block,
                        std::vector<std::string>* written = nullptr);

// The highest source line any record of the object stands on.
std::uint32_t VfpSourceLines(std::span<const std::uint8_t> buffer, const format::VfpObject& object);

}  // namespace decode
