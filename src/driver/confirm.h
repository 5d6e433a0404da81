// The yes-or-no question of the overwrite confirmation.
#pragma once

#include <string_view>

namespace driver {

// Rings, shows the prompt and takes a Y or an N (Enter keeps the default);
// writes "Yes" or "No" and ends the line. True for Y. A closed input ends
// the run as a user break.
bool AskYesNo(std::string_view prompt, char defaultAnswer);

}  // namespace driver
