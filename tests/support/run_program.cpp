#include "support/run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <time.h>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

namespace fixture {
namespace {

long NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// Reads what is available within the wait; false at the end of output.
bool ReadSome(Started& program, int waitMilliseconds) {
  pollfd p{program.outputFd, POLLIN, 0};
  int ready = ::poll(&p, 1, waitMilliseconds);
  if (ready <= 0) return true;
  char buffer[4096];
  ssize_t n = ::read(program.outputFd, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;
  program.output.append(buffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests take permissions away; give them back so everything can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path, ignored);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Started StartTavrin(const std::vector<std::string>& arguments, const RunOptions& options) {
  int toChild[2], fromChild[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argvText = {TAVRIN_TEST_BINARY};
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = options.environment;
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(toChild[0], 0);
    ::dup2(fromChild[1], 1);
    ::close(toChild[0]);
    ::close(toChild[1]);
    ::close(fromChild[0]);
    ::close(fromChild[1]);
    if (!options.errorsPath.empty()) {
      int errors = ::open(options.errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (errors < 0 || ::dup2(errors, 2) < 0) ::_exit(127);
      ::close(errors);
    }
    if (options.userId >= 0) {
      auto id = static_cast<uid_t>(options.userId);
      if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) ::_exit(127);
    }
    if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) ::_exit(127);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  // The child may end before it reads everything: no SIGPIPE for the test.
  std::signal(SIGPIPE, SIG_IGN);
  std::string_view rest = options.input;
  while (!rest.empty()) {
    ssize_t n = ::write(toChild[1], rest.data(), rest.size());
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(toChild[1]);
  Started program;
  program.pid = pid;
  program.outputFd = fromChild[0];
  return program;
}

bool ReadUntil(Started& program, const std::string& text, int timeoutSeconds) {
  long deadline = NowMilliseconds() + timeoutSeconds * 1000L;
  while (program.output.find(text) == std::string::npos) {
    if (NowMilliseconds() > deadline) return false;
    if (!ReadSome(program, 100)) return program.output.find(text) != std::string::npos;
  }
  return true;
}

RunResult Finish(Started& program, int timeoutSeconds) {
  long deadline = NowMilliseconds() + timeoutSeconds * 1000L;
  bool killed = false;
  while (ReadSome(program, 100)) {
    if (NowMilliseconds() > deadline) {
      ::kill(program.pid, SIGKILL);
      killed = true;
      break;
    }
  }
  ::close(program.outputFd);
  int status = 0;
  while (::waitpid(program.pid, &status, 0) < 0 && errno == EINTR) {
  }
  RunResult result;
  result.output = program.output;
  result.exitCode = (!killed && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
  return result;
}

RunResult RunTavrin(const std::vector<std::string>& arguments, const RunOptions& options) {
  Started program = StartTavrin(arguments, options);
  return Finish(program, options.timeoutSeconds);
}

}  // namespace fixture
