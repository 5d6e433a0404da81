// The one place where the compiled formats are listed and a file's format is
// chosen. Every per-format operation goes through WithModule: its switch maps
// the format to its module, and the module's own function runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "format/fe2b.h"
#include "format/fef2.h"
#include "format/format.h"
#include "format/vfp.h"
#include "fxp/reader.h"

namespace format {

// In the order a file's first bytes are tried: Visual FoxPro takes some of
// the FE F2 files before the 2.x format takes the others.
inline constexpr CompiledFormat kFormats[] = {CompiledFormat::FoxPro1, CompiledFormat::VisualFoxPro,
                                              CompiledFormat::FoxPro2};

// Calls visit with the module of the format (its Module value), so that the
// module's overloads of an operation are found by their argument.
template <typename Visit>
decltype(auto) WithModule(CompiledFormat format, Visit&& visit) {
  switch (format) {
    case CompiledFormat::FoxPro2:
      return visit(fef2::Module{});
    case CompiledFormat::VisualFoxPro:
      return visit(vfp::Module{});
    case CompiledFormat::FoxPro1:
      break;
  }
  return visit(fe2b::Module{});
}

inline const FormatRules& RulesOf(CompiledFormat format) {
  return WithModule(format, [](auto module) -> const FormatRules& { return RulesOf(module); });
}

// The format whose signature the file's first two bytes are and whose
// module takes bytes 2 and 3; none for a file that no format decodes.
inline std::optional<CompiledFormat> FormatOfSignature(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                                       std::uint8_t b3) {
  for (CompiledFormat format : kFormats) {
    const FormatRules& rules = RulesOf(format);
    if (b0 != rules.signature[0] || b1 != rules.signature[1]) continue;
    if (WithModule(format, [&](auto module) { return TakesVariant(module, b2, b3); })) return format;
  }
  return std::nullopt;
}

// Whether any format has the signature: only then are bytes 2 and 3 read.
inline bool IsSignature(std::uint8_t b0, std::uint8_t b1) {
  for (CompiledFormat format : kFormats) {
    if (b0 == RulesOf(format).signature[0] && b1 == RulesOf(format).signature[1]) return true;
  }
  return false;
}

// The format of the file whose first two bytes were read: by its signature,
// else a headerless Visual FoxPro object. The reader is left at byte 2.
inline std::optional<CompiledFormat> FormatOfFile(fxp::FxpReader& reader, std::uint8_t b0, std::uint8_t b1) {
  if (IsSignature(b0, b1)) {
    std::uint8_t b2 = fxp::ReadByte(reader);
    std::uint8_t b3 = fxp::ReadByte(reader);
    fxp::Seek(reader, 2);
    return FormatOfSignature(b0, b1, b2, b3);
  }
  if (vfp::IsHeaderlessObject(reader)) return CompiledFormat::VisualFoxPro;
  return std::nullopt;
}

// The header after the signature, with the version line on the screen;
// false for a file of the format that is not decoded (its verdict written).
inline bool ReadHeader(CompiledFormat format, fxp::FxpReader& reader, std::string_view inputName,
                       FileHeader& header) {
  return WithModule(format, [&](auto module) { return ReadHeader(module, reader, inputName, header); });
}

// The next entry of the procedure table into name and offset; false when the
// table ends.
inline bool ReadProcedureEntry(CompiledFormat format, fxp::FxpReader& reader, const FileHeader& header,
                               std::int32_t& entriesRead, text::NameText& name, std::int64_t& offset) {
  return WithModule(format, [&](auto module) {
    // A format whose procedures are found through its object layout has no
    // stream of entries to read here.
    if constexpr (requires { ReadProcedureEntry(module, reader, header, entriesRead, name, offset); }) {
      return ReadProcedureEntry(module, reader, header, entriesRead, name, offset);
    } else {
      return false;
    }
  });
}

}  // namespace format
