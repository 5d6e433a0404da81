// --restore-methods: a form or class library whose METHODS memos are empty
// is also written back, as a table and memo pair of the same names under
// RESTORED/ in the output folder, with METHODS filled from the decoded code.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "decode/decode_context.h"
#include "form/class_code.h"
#include "form/form_file.h"

namespace run {

inline constexpr std::string_view kRestoredFolder = "RESTORED/";

void RestoreMethods(decode::DecodeContext& context, std::span<const std::uint8_t> table,
                    std::span<const std::uint8_t> memo, const form::FormFile& file,
                    const form::ClassCodeResult& result, std::string_view outputPath);

}  // namespace run
