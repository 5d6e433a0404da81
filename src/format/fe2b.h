// FE 2B programs, written by the compilers of the first FoxPro releases: a
// 34-byte header with absolute offsets, the main block right after it, and
// a procedure table of 14-byte entries without a count.
#pragma once

#include <cstdint>
#include <string_view>

#include "format/format.h"

namespace format::fe2b {

// Chooses this module's operations where formats are chosen (formats.h).
struct Module {};

inline constexpr FormatRules kRules = {
    .format = CompiledFormat::FoxPro1,
    .signature = {0xFE, 0x2B},
    .mainBlock = 34,
    .firstProcedureBlock = 0,
    .words = WordColumn::Fe2b,
    .clauses = ClauseReading::SharedCodes,
    .colourClause = 0x8D,
    .schemeClause = 0xC9,
    .twoByteJumps = false,
    .twoByteStringLengths = false,
    .zeroDayIsBlankDate = false,
    .wholeTextLines = false,
    .laterTokens = false,
    .colourPairsInClausesOnly = false,
    .operandsAfterClauses = false,
    .exactNumbers = false,
    .objectBody = false,
    .recordEndsAtJump = false,
};

inline const FormatRules& RulesOf(Module) { return kRules; }

// Every FE 2B file is of this format.
inline bool TakesVariant(Module, std::uint8_t, std::uint8_t) { return true; }

// The version line, the procedure table, the debugging section and the area
// limit; the reader stands after the signature. Every FE 2B file is decoded.
bool ReadHeader(Module, fxp::FxpReader& reader, std::string_view inputName, FileHeader& header);

// The entry after the entriesRead read so far: its name and block offset.
// False when the table ends: at an entry past the area limit (offset 0) or
// at a block offset of 0 or less.
bool ReadProcedureEntry(Module, fxp::FxpReader& reader, const FileHeader& header, std::int32_t& entriesRead,
                        text::NameText& name, std::int64_t& offset);

}  // namespace format::fe2b
