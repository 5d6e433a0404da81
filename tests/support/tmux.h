// A private tmux server for tests that run a program in a real terminal:
// start a shell in a pane of a given size, type keys, read the screen back.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace support {

bool TmuxAvailable();

struct TmuxPane {
  std::string socket;   // the private server's name
  bool started = false;
  TmuxPane(int columns, int rows);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;
};

// tmux send-keys with the given arguments (key names or -l literal text).
void SendKeys(const TmuxPane& pane, const std::string& arguments);
// Types a command line and Enter.
void TypeLine(const TmuxPane& pane, const std::string& line);
// The visible screen of the pane as text, one line per row.
std::string CapturePane(const TmuxPane& pane);
// The pane's whole history, for output longer than the pane.
std::string CaptureHistory(const TmuxPane& pane);
// Waits until the pane shows `text`; the last capture is left in `screen`.
bool WaitForText(const TmuxPane& pane, std::string_view text, std::string& screen,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
// Gives the pane another size.
void ResizePane(const TmuxPane& pane, int columns, int rows);
// The process id of the one program the pane's shell is running, or 0.
int PaneChildPid(const TmuxPane& pane);
// Shell-quotes a word.
std::string Quote(std::string_view word);

}  // namespace support
