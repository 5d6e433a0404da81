// The full-screen settings form used when the command line gives no file
// specification.
#pragma once

namespace menu {

// Returns only after Go with a file specification; otherwise ends the run.
void MenuScreen();

}  // namespace menu
