// A form or class library written back with METHODS filled from the
// decoded code, for the objects whose METHODS memo is empty: a copy of the
// table whose METHODS fields name new memo blocks, and a copy of the memo
// file with those blocks added at its end. The input pair is not changed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "form/class_code.h"
#include "form/form_file.h"

namespace form {

struct RestoredPair {
  bool built = false;
  std::string why;                  // not built: the reason
  std::vector<std::uint8_t> table;
  std::vector<std::uint8_t> memo;
  std::size_t objects = 0;          // METHODS memos filled
};

RestoredPair BuildRestoredPair(std::span<const std::uint8_t> table, std::span<const std::uint8_t> memo,
                               const FormFile& file, const std::vector<RestoredMethods>& restored);

}  // namespace form
