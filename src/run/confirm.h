// The yes-or-no question of the overwrite confirmation.
#pragma once

#include <string_view>

namespace run {

// Rings, shows the prompt and lets the user edit the one-character answer
// (the default at first) until it is Y or N; Enter keeps what the field
// holds. Writes "Yes" or "No" over the field and ends the line. True for Y.
// A closed input ends the run as a user break.
bool AskYesNo(std::string_view prompt, char defaultAnswer);

}  // namespace run
