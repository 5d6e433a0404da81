#include "run/confirm.h"

#include <string>

#include "platform/console.h"
#include "screen/keyboard.h"

namespace run {

bool AskYesNo(std::string_view prompt, char defaultAnswer) {
  if (defaultAnswer >= 'a' && defaultAnswer <= 'z') defaultAnswer = static_cast<char>(defaultAnswer - 'a' + 'A');
  std::string answer(1, defaultAnswer);
  platform::ConsoleWrite("\a   ");
  platform::ConsoleWrite(prompt);
  platform::ConsoleWrite(" ");
  // The answer is a one-character field edited in place at the cursor; any
  // other answer is simply edited again.
  do {
    screen::EditString(answer);
  } while (answer != "Y" && answer != "N");
  // The cursor is back at the field, so the word takes its place.
  platform::ConsoleWriteLine(answer == "Y" ? "Yes" : "No");
  return answer == "Y";
}

}  // namespace run
