// Visual FoxPro programs: FE F2 FF 20 and FE F2 FF 1F files, and the
// headerless objects that begin with the program header. Their blocks are
// found through the object's layout (format/vfp_layout.h), read from the
// whole file in memory; an encrypted file (FE F2 EE) or a damaged one gets
// its verdict and is not decoded.
#pragma once

#include <cstdint>
#include <string_view>

#include "format/format.h"

namespace format::vfp {

// Chooses this module's operations where formats are chosen (formats.h).
struct Module {};

// The engine's statement decoder is not used for these files (objectBody):
// the rules that concern it are those of the 2.x files, whose framing of
// records and expressions this format keeps.
inline constexpr FormatRules kRules = {
    .format = CompiledFormat::VisualFoxPro,
    .signature = {0xFE, 0xF2},
    .mainBlock = 0x29 + 0x25,
    .firstProcedureBlock = 0x29 + 0x25,
    .words = WordColumn::Vfp,
    .clauses = ClauseReading::ByCommand,
    .colourClause = 0x0D,
    .schemeClause = 0x4E,
    .twoByteJumps = true,
    .twoByteStringLengths = true,
    .zeroDayIsBlankDate = true,
    .wholeTextLines = true,
    .laterTokens = true,
    .colourPairsInClausesOnly = true,
    .operandsAfterClauses = true,
    .exactNumbers = true,
    .objectBody = true,
    .recordEndsAtJump = false,
};

inline const FormatRules& RulesOf(Module) { return kRules; }

// Bytes 2 and 3 of an FE F2 file that this format takes: the two compiler
// releases and the encrypted files.
bool TakesVariant(Module, std::uint8_t b2, std::uint8_t b3);

// A file without a signature that is a headerless object: its main block
// offset at 4, and every piece of it in place up to its last byte. Reads
// the file only when its size and those bytes allow it; the reader is left
// at byte 2.
bool IsHeaderlessObject(fxp::FxpReader& reader);

// The whole file into header.objectBytes and its layout into header.object,
// with the version line; the verdict and false for an encrypted, damaged or
// oversized file.
bool ReadHeader(Module, fxp::FxpReader& reader, std::string_view inputName, FileHeader& header);

}  // namespace format::vfp
