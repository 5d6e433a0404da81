// What the shared engine asks of a compiled format. Each format is one
// module beside this header (fe2b, fef2) that fills these records; the file's
// format is chosen once, from its first two bytes, in formats.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/vfp_layout.h"
#include "fxp/reader.h"
#include "text/string_utils.h"
#include "text/text.h"

namespace format {

// Which compiler wrote the file: the FE 2B programs of the first releases,
// the FE F2 programs of the 2.x releases, or the Visual FoxPro programs.
enum class CompiledFormat : std::uint8_t { FoxPro1, FoxPro2, VisualFoxPro };

// The column of the keyword tables that holds a format's words. The engine's
// rows hold the first two (words of at most 10 characters); the Visual
// FoxPro words are whole, in decode/vfp_words.cpp.
enum class WordColumn : std::uint8_t { Fe2b, FeF2, Vfp };
inline constexpr std::size_t kWordColumns = 2;

// How statement-level clause codes are read: one code list for every
// command with a few context rules (FE 2B), or words that depend on the
// line's command and the object its first clause names, the expression
// operators keeping the shared codes (FE F2).
enum class ClauseReading : std::uint8_t { SharedCodes, ByCommand };

// The constants of a format that the engine reads while it decodes: the same
// for every file of the format.
struct FormatRules {
  CompiledFormat format;
  std::array<std::uint8_t, 2> signature;  // the file's first two bytes
  std::int64_t mainBlock;                 // the main block's length word
  // A procedure block that starts before this is not decoded.
  std::int64_t firstProcedureBlock;
  WordColumn words;
  ClauseReading clauses;
  std::uint8_t colourClause;  // COLOR: moved with its operands to the line's end
  std::uint8_t schemeClause;  // SCHEME: goes on with a COLOR clause
  bool twoByteJumps;          // the jump distance after F0-F3
  bool twoByteStringLengths;  // the length of a counted string
  bool zeroDayIsBlankDate;    // a stored day 0 is the empty date {  /  /  }
  // A text line keeps every byte up to its record's end (or the jump in
  // front of it) instead of stopping at a code byte.
  bool wholeTextLines;
  // The tokens the 2.x compilers added: fixed-point and long numbers, menu
  // names; in argument lists by-reference and array-argument marks, the
  // second page of functions, system variables and dates; at statement
  // level subscripts, brackets and "=" read as clauses, and RGB( lists.
  bool laterTokens;
  // Colour pairs are stored as attribute bytes only as clause operands, so
  // the numbers inside a call stay numbers.
  bool colourPairsInClausesOnly;
  // A command's own operand (USE's table, WAIT's prompt, a window name) is
  // stored behind the clauses, and the line puts it back in front of them.
  bool operandsAfterClauses;
  // A number whose stored decimals print another value (a folded constant)
  // gets as many decimals as it takes to read back as the stored one.
  bool exactNumbers;
  // The file is an object whose blocks, procedures and classes are found
  // through its layout, not a main block followed by a procedure stream.
  bool objectBody;
  // A record may end early: its end byte stands where an IF's jump belongs
  // and the bytes from there to the record's length are left over.
  bool recordEndsAtJump;
};

// What a format's header says about the file.
struct FileHeader {
  // FE 2B files build at most 4 characters from their version bytes; FE F2
  // files name their compiler release ("2.5/2.6").
  text::FixedText<7> versionText;
  std::int32_t procTableOffset = 0;  // absolute in every format; 0: no table
  std::int32_t debugOffset = 0;
  std::int64_t areaLimit = 0;        // the end of the code area
  std::int32_t procCount = 0;        // where the format stores one
  std::int64_t sourceLineCount = 0;  // wide: a long source must not show a negative count
  bool noDebug = true;
  // A piece the header places (a table, the trailer) lies past the end of
  // the file: the file was cut short or is damaged.
  bool cutShort = false;
  std::string verdict;               // a variant not decoded: what the file is
  // The file was scrambled and is read decrypted, its header rebuilt; the
  // key is the generator state that decrypted it.
  bool decrypted = false;
  std::uint16_t decryptionKey = 0;
  // Visual FoxPro: encrypted, decrypted with decryptionKey and tables of
  // these lengths.
  bool encrypted = false;
  std::uint16_t decryptionLengths[2] = {0, 0};
  // Visual FoxPro: the whole file and the layout of the object it holds.
  std::vector<std::uint8_t> objectBytes;
  VfpObject object;
};

// One entry of the procedure table: the name as the framing lines write it
// and where the block's length word is.
struct ProcedureEntry {
  text::NameText name;
  std::int64_t offset = 0;
};

// "NAME was complied with version V of FOXPRO", the line every format writes
// once its header is known.
void WriteVersionLine(std::string_view inputName, std::string_view versionText);

// A procedure's name from its fixed field in the table, cut and in lower
// case as the framing lines write it.
template <std::size_t kSize>
text::NameText ReadStoredName(fxp::FxpReader& reader) {
  char stored[kSize];
  for (char& c : stored) c = static_cast<char>(fxp::ReadByte(reader));
  text::NameText name = text::CutAtBlank(std::string_view(stored, kSize));
  text::LowerCaseAscii(name.chars.data(), name.Length());
  return name;
}

}  // namespace format
