// A framed list of the files that match a file specification, sorted by name,
// with a highlight bar.
#pragma once

#include <string>
#include <string_view>

namespace screen {

// Returns true and the directory prefix followed by the chosen NAME.EXT, or
// false and an empty text.
bool PickFile(std::string_view searchSpec, std::string& chosen);

}  // namespace screen
