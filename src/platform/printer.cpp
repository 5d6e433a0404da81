#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

struct PrintJob {
  int pipeFd = -1;
  pid_t child = -1;
  bool failed = false;
};
PrintJob job;

// The first spooler command found on the PATH, or empty.
std::string SpoolerOnPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  for (const char* command : {"lp", "lpr"}) {
    std::string_view rest = path;
    while (true) {
      std::size_t colon = rest.find(':');
      std::string_view dir = rest.substr(0, colon);
      std::string candidate;
      if (dir.empty()) candidate.push_back('.');
      candidate.append(dir);
      candidate.push_back('/');
      candidate.append(command);
      struct stat info {};
      if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return {};
}

bool StartJob() {
  std::string command = SpoolerOnPath();
  if (command.empty()) return false;
  int fds[2];
  if (::pipe(fds) != 0) return false;
  ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  // A spooler that dies must give a write error, not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The spooler's own "request id" chatter would mix into the console.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {command.data(), nullptr};
  pid_t child = -1;
  int spawned = ::posix_spawn(&child, command.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (spawned != 0) {
    ::close(fds[1]);
    return false;
  }
  job.pipeFd = fds[1];
  job.child = child;
  return true;
}

}  // namespace

std::uint8_t PrinterStatus() { return SpoolerOnPath().empty() ? 0x28 : 0x90; }

bool PrinterWrite(std::string_view text) {
  if (job.failed) return false;
  if (job.pipeFd < 0 && !StartJob()) {
    job.failed = true;
    return false;
  }
  while (!text.empty()) {
    ssize_t n = ::write(job.pipeFd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      job.failed = true;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool PrinterEndJob() {
  if (job.pipeFd < 0) return !job.failed;
  ::close(job.pipeFd);
  job.pipeFd = -1;
  int status = 0;
  while (::waitpid(job.child, &status, 0) < 0 && errno == EINTR) {
  }
  job.child = -1;
  return !job.failed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
