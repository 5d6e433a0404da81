#include "menu/menu_screen.h"

#include "platform/console.h"
#include "platform/run_end.h"

namespace menu {

// Until the full-screen form is part of the build, a run without a file
// specification says so and ends.
void MenuScreen() {
  platform::ConsoleWriteLine("The full-screen menu is not available in this build; give a file specification.");
  platform::Halt(0);
}

}  // namespace menu
