// The per-file decoding state: created at the start of a per-file run and
// dropped at its end. The name table, the line decoder, the expression and
// literal decoders and the information-file writer all read and update it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "decode/indent.h"
#include "format/formats.h"
#include "platform/host_limits.h"
#include "text/text.h"

namespace settings {
struct Settings;
}  // namespace settings
namespace output {
struct TextOutput;
}  // namespace output
namespace fxp {
struct FxpReader;
}  // namespace fxp

namespace decode {

inline constexpr int kNameCapacity = 3601;   // indexes 0 to 3600
inline constexpr int kMaxErrorLines = 256;

// One name of the table: written whole when its block's table is loaded,
// and no reference reads an entry past the last one loaded. So it has no
// initializer, and a new context leaves the table's memory as it is.
struct NameEntry {
  std::array<char, text::NameText::capacity> chars;
  std::uint8_t length;

  std::string_view View() const { return std::string_view(chars.data(), length); }
};

struct NameTable {
  std::array<NameEntry, kNameCapacity> entries;
  std::int16_t lastIndex = -1;               // -1: the block has no names
};

// Every field carries its initializer: the per-file run creates the context
// without clearing its memory first.
struct DecodeContext {
  // The file's format, chosen from its signature, and what its header says.
  format::FormatRules rules = format::RulesOf(format::CompiledFormat::FoxPro1);
  format::FileHeader header;

  // Where the run reads and writes; set by the per-file run (or a test).
  fxp::FxpReader* reader = nullptr;
  output::TextOutput* output = nullptr;      // the decoded text
  output::TextOutput* infoFile = nullptr;    // the information file, when wanted
  const settings::Settings* settings = nullptr;

  text::FixedText<platform::kNameMax> inputName;
  text::FixedText<platform::kPathMax> baseName;
  std::int64_t blockEnd = 0;
  std::int64_t procOffset = 0;
  std::int32_t procEntriesRead = 0;
  // Output lines are counted wide: a large class library's text runs past
  // 32,767 lines, and its error line numbers must not wrap.
  std::int64_t lineCount = 0;
  std::int16_t errorCount = 0;
  std::array<std::int64_t, kMaxErrorLines + 1> errorLines{};  // entries 1 to 256
  text::NameText procName;
  NameTable names;

  // The line decoder's working fields, reset at the start of every line.
  text::LongText lineText;
  std::uint8_t currentToken = 0;
  std::uint8_t lineCommand = 0;
  std::uint8_t setKeyword = 0;
  bool lineError = false;
  text::ShortText lineNote;
  text::ShortText movedClause;
  std::uint16_t colourClauseStart = 0;
  bool noDelimiters = false;
  bool colourContext = false;
  // FE F2: an array subscript or an RGB( colour list written but not yet
  // closed; the compiler stores the subscript's close (03 or 16) as a clause
  // code and the colour list's close not at all.
  bool openSubscript = false;
  bool openRgb = false;
  // FE F2: the object named by the first clause of a DEFINE, MODIFY, ON or
  // SHOW line (WINDOW, PAD, GETS ...) or by the item clause of an @ line
  // (EDIT, BITMAP ...); the clause lookup sets it and reads it, and every
  // line starts without one.
  std::uint8_t clauseObject = 0;

  // The --indent option's open blocks, kept across the lines of a block.
  IndentState indent;
};

// The recording rule used everywhere: below 256, count the error and store
// the current output line number at the new count.
inline void RecordErrorLine(DecodeContext& context) {
  if (context.errorCount < kMaxErrorLines) {
    ++context.errorCount;
    context.errorLines[static_cast<std::size_t>(context.errorCount)] = context.lineCount;
  }
}

}  // namespace decode
