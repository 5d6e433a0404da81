// FE F2 programs, written by the 2.x compilers: a fixed 72-byte header whose
// table offsets count from the program header at 0x2A, the main block right
// after it, and a procedure table of counted 15-byte entries. Only the DOS
// and Windows builds of the 2.0 and 2.5/2.6 compilers are decoded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format/format.h"

namespace format::fef2 {

// Chooses this module's operations where formats are chosen (formats.h).
struct Module {};

inline constexpr FormatRules kRules = {
    .format = CompiledFormat::FoxPro2,
    .signature = {0xFE, 0xF2},
    .mainBlock = 0x48,
    .firstProcedureBlock = 0x48,  // a block can never start inside the header
    .words = WordColumn::FeF2,
    .clauses = ClauseReading::ByCommand,
    .colourClause = 0x0D,
    .schemeClause = 0xD9,
    .twoByteJumps = true,
    .twoByteStringLengths = true,
    .zeroDayIsBlankDate = true,
    .wholeTextLines = true,
    .laterTokens = true,
    .colourPairsInClausesOnly = true,
    .operandsAfterClauses = true,
    .exactNumbers = true,
    .objectBody = false,
    .recordEndsAtJump = true,
};

inline const FormatRules& RulesOf(Module) { return kRules; }

// The FE F2 files that Visual FoxPro did not take are this format's; the
// variants it does not decode get their verdict in ReadHeader.
inline bool TakesVariant(Module, std::uint8_t, std::uint8_t) { return true; }

// The header after the signature. The variants that are not decoded get
// their verdict on the screen and in the header's verdict, and false.
bool ReadHeader(Module, fxp::FxpReader& reader, std::string_view inputName, FileHeader& header);

// The entry after the entriesRead read so far. The count says how many there
// are; the table lies above the code area, so an entry only has to lie
// inside the file. False (offset 0) past the last one.
bool ReadProcedureEntry(Module, fxp::FxpReader& reader, const FileHeader& header, std::int32_t& entriesRead,
                        text::NameText& name, std::int64_t& offset);

// The verdict on a file that begins FE F2 but is not one of the variants
// decoded, from its bytes 2 and 3 (the build) and 4 (the compiler release);
// returns what the file is.
std::string IdentifyVariant(std::string_view name, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4);

}  // namespace format::fef2
