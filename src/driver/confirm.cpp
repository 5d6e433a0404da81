#include "driver/confirm.h"

#include "platform/console.h"
#include "platform/keyboard.h"

namespace driver {

bool AskYesNo(std::string_view prompt, char defaultAnswer) {
  char answer = defaultAnswer == 'n' || defaultAnswer == 'N' ? 'N' : 'Y';
  platform::ConsoleWrite("\a   ");
  platform::ConsoleWrite(prompt);
  platform::ConsoleWrite(" ");
  // One key at a time until it is a Y, an N or Enter; other keys are
  // simply asked again.
  for (;;) {
    platform::KeyCode key = platform::ReadHostKey();
    std::uint8_t c = platform::KeyChar(key);
    if (c == 13) break;
    if (c == 'y' || c == 'Y') {
      answer = 'Y';
      break;
    }
    if (c == 'n' || c == 'N') {
      answer = 'N';
      break;
    }
  }
  platform::ConsoleWriteLine(answer == 'Y' ? "Yes" : "No");
  return answer == 'Y';
}

}  // namespace driver
