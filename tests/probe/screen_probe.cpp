// A small program that the terminal tests start under tmux: it edits a field
// on the console's line ("line [lead text]") or on a full screen ("full", or
// "full-error" to fail after the edit) and prints what it got, so that a real
// terminal's keys, screen and modes can be checked.
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/run_end.h"
#include "platform/text_screen.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace {

std::string Hex(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%04X", value);
  return buffer;
}

void LineProbe(const std::string& lead) {
  platform::ConsoleWrite(lead + "Answer: ");
  std::string answer = "ABC";
  screen::PadRight(answer, 6);
  screen::EditString(answer);
  platform::ConsoleWriteLine();
  platform::ConsoleWriteLine("[" + answer + "]");
}

void FullProbe(bool failAfterEdit) {
  std::string text = "HELLO";
  platform::KeyCode last = 0;
  {
    platform::FullScreen terminal;
    if (!terminal.active) {
      platform::ConsoleWriteLine(platform::FullScreenProblemText(platform::CheckFullScreen()));
      platform::Halt(2);
    }
    screen::FillArea(1, 1, 80, 25, ' ', 0x17);
    screen::DrawFrame(1, 1, 80, 25, " PROBE ", 0x1F, 1);
    screen::WriteAt(3, 3, "PROBE READY", 0x1E);
    screen::TerminatorSet terminators;
    terminators.set(13);
    terminators.set(27);
    screen::EditLine(text, "", 12, 10, 10, 0x70, ' ', terminators, last);
    if (failAfterEdit) platform::RunError(5);   // an error while the screen is up
  }
  platform::ConsoleWriteLine("[" + text + "] last=" + Hex(last));
}

}  // namespace

int main(int argc, char** argv) {
  platform::ConsoleInit();
  platform::InstallBreakHandlers();
  screen::InitToolkit();
  const std::string mode = argc > 1 ? argv[1] : "line";
  int code = 0;
  try {
    if (mode == "full" || mode == "full-error") FullProbe(mode == "full-error");
    else LineProbe(argc > 2 ? argv[2] : "");
  } catch (const platform::RunEnded& end) {
    platform::ConsoleWriteLine("ended " + std::to_string(end.code));
    code = end.code == 255 ? 1 : 2;
  }
  platform::ConsoleFlush();
  return code;
}
