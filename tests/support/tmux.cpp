#include "support/tmux.h"

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace support {
namespace {

std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

std::string Tmux(const TmuxPane& pane) { return "tmux -L " + pane.socket + " "; }

}  // namespace

bool TmuxAvailable() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string Quote(std::string_view word) {
  std::string q = "'";
  for (char c : word) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

TmuxPane::TmuxPane(int columns, int rows) {
  socket = "tavrin-test-" + std::to_string(::getpid());
  std::string command = "tmux -L " + socket + " -f /dev/null new-session -d -s t -x " + std::to_string(columns) +
                        " -y " + std::to_string(rows) +
                        " 'env -i PATH=/usr/bin:/bin TERM=xterm-256color LC_ALL=C.UTF-8 PS1=\"$ \" sh' 2>/dev/null";
  started = std::system(command.c_str()) == 0;
  if (started) {
    // Keys typed in a test reach the program at once: no wait for a lone Esc.
    std::system(("tmux -L " + socket + " set -s escape-time 0 >/dev/null 2>&1").c_str());
  }
}

TmuxPane::~TmuxPane() {
  if (started) std::system(("tmux -L " + socket + " kill-server >/dev/null 2>&1").c_str());
}

void SendKeys(const TmuxPane& pane, const std::string& arguments) {
  std::system((Tmux(pane) + "send-keys -t t " + arguments + " >/dev/null 2>&1").c_str());
}

void TypeLine(const TmuxPane& pane, const std::string& line) {
  SendKeys(pane, "-l " + Quote(line));
  SendKeys(pane, "Enter");
}

std::string CaptureHistory(const TmuxPane& pane) {
  return Run(Tmux(pane) + "capture-pane -p -S - -t t 2>/dev/null");
}

std::string CapturePane(const TmuxPane& pane) { return Run(Tmux(pane) + "capture-pane -p -t t 2>/dev/null"); }

void ResizePane(const TmuxPane& pane, int columns, int rows) {
  std::system((Tmux(pane) + "resize-window -t t -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
               " >/dev/null 2>&1").c_str());
}

int PaneChildPid(const TmuxPane& pane) {
  std::string shell = Run(Tmux(pane) + "display-message -p -t t '#{pane_pid}' 2>/dev/null");
  while (!shell.empty() && (shell.back() == '\n' || shell.back() == ' ')) shell.pop_back();
  if (shell.empty() || shell.find_first_not_of("0123456789") != std::string::npos) return 0;
  std::string children = Run("pgrep -P " + shell + " 2>/dev/null");
  return std::atoi(children.c_str());
}

bool WaitForText(const TmuxPane& pane, std::string_view text, std::string& screen,
                 std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    screen = CapturePane(pane);
    if (screen.find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

}  // namespace support
