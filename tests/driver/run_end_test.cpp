// End-to-end ends of the real program that no in-process test can show: an
// output that fails while it is written or cannot be created, and user
// breaks by signal while decoding and while waiting for the printer. Each
// must end through the exit report with its designed exit code, leaving the
// input untouched.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/program_generator.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Child {
  pid_t pid = -1;
  int outputFd = -1;  // the child's standard output and error
};

struct Ended {
  int exitCode = -1;  // -1: ended by a signal
  std::string output;
};

// Starts the program with the arguments; standard input is /dev/null and
// standard output and error go to one pipe, or to a terminal (a pseudo
// terminal with TERM=xterm, so the console writes its escape sequences).
// `path` replaces PATH when set.
Child Start(const std::vector<std::string>& arguments, const char* path = nullptr, bool terminal = false) {
  int fds[2] = {-1, -1};
  std::string terminalName;
  if (terminal) {
    fds[0] = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(fds[0], 0);
    EXPECT_EQ(grantpt(fds[0]), 0);
    EXPECT_EQ(unlockpt(fds[0]), 0);
    terminalName = ptsname(fds[0]);
  } else {
    EXPECT_EQ(pipe(fds), 0);
  }
  Child child;
  child.pid = fork();
  if (child.pid == 0) {
    int devNull = ::open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
    if (terminal) {
      setsid();
      fds[1] = ::open(terminalName.c_str(), O_RDWR);
      setenv("TERM", "xterm", 1);
    }
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    ::close(fds[0]);
    ::close(fds[1]);
    if (path != nullptr) setenv("PATH", path, 1);
    std::vector<char*> argv;
    std::string program = TAVRIN_BINARY;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (!terminal) ::close(fds[1]);
  child.outputFd = fds[0];
  return child;
}

Ended Finish(Child& child) {
  Ended ended;
  char chunk[4096];
  for (;;) {
    ssize_t n = ::read(child.outputFd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    ended.output.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(child.outputFd);
  int status = 0;
  waitpid(child.pid, &status, 0);
  if (WIFEXITED(status)) ended.exitCode = WEXITSTATUS(status);
  return ended;
}

Ended RunProgram(const std::vector<std::string>& arguments) {
  Child child = Start(arguments);
  return Finish(child);
}

// True once the process has installed handlers for SIGHUP, SIGINT and SIGTERM.
bool CatchesBreakSignals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
      auto bit = [](int signal) { return 1ull << (signal - 1); };
      unsigned long long wanted = bit(SIGHUP) | bit(SIGINT) | bit(SIGTERM);
      return (mask & wanted) == wanted;
    }
  }
  return false;
}

template <typename Condition>
bool WaitFor(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

// The attribute (SGR) escape sequences in the order they were written.
std::vector<std::string> AttributeSequences(const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
    if (end < text.size() && text[end] == 'm') found.push_back(text.substr(at, end - at + 1));
  }
  return found;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const support::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A scratch directory with in/ holding compiled programs and an empty out/.
struct Scratch {
  fs::path root;
  fs::path in;
  fs::path out;

  Scratch() {
    char pattern[] = "/tmp/tavrin-end-XXXXXX";
    root = mkdtemp(pattern);
    in = root / "in";
    out = root / "out";
    fs::create_directory(in);
    fs::create_directory(out);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  fs::path AddProgram(const std::string& name, std::size_t bytes, std::uint32_t variant = 5) {
    support::ProgramShape shape;
    shape.targetBytes = bytes;
    shape.procedures = 3;
    shape.variant = variant;
    WriteFile(in / name, support::GenerateProgram(shape));
    return in / name;
  }
};

// What an input file looks like, to prove a run left it alone.
struct FileFacts {
  std::string bytes;
  fs::file_time_type modified;
  bool operator==(const FileFacts&) const = default;
};
FileFacts FactsOf(const fs::path& path) { return {ReadFile(path), fs::last_write_time(path)}; }

constexpr const char* kEndLine = " *** END RUN   Tavrin";

TEST(RunEnd, WriteFailureOfTheOutputIsADiskWriteErrorNotASuccess) {
  struct Case {
    const char* name;
    const char* fullDevice;  // which output is a link to /dev/full
    bool information;
  };
  for (const Case& c : {Case{"decoded text", "PROG.TVP", false}, Case{"information file", "PROG.MAP", true}}) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    fs::path input = scratch.AddProgram("PROG.FXP", 20000);
    FileFacts before = FactsOf(input);
    fs::create_symlink("/dev/full", scratch.out / c.fullDevice);
    std::vector<std::string> arguments = {"-W", "-S" + scratch.in.string(), "-O" + scratch.out.string()};
    if (c.information) arguments.push_back("-I");
    arguments.push_back("PROG.FXP");
    Ended ended = RunProgram(arguments);
    EXPECT_EQ(ended.exitCode, 3) << ended.output;
    EXPECT_NE(ended.output.find(" : Disk Write Error"), std::string::npos) << ended.output;
    EXPECT_NE(ended.output.find(kEndLine), std::string::npos) << ended.output;
    EXPECT_TRUE(FactsOf(input) == before);
    EXPECT_TRUE(fs::is_symlink(scratch.out / c.fullDevice));
  }
}

TEST(RunEnd, OutputThatCannotBeCreatedEndsWithTheMatchingMessage) {
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case& c : {Case{"missing directory", "Path not Found"},
                        Case{"a file used as a directory", "Path not Found"},
                        Case{"a directory in place of the output file", "File Access Denied"}}) {
    SCOPED_TRACE(c.name);
    Scratch scratch;
    fs::path input = scratch.AddProgram("PROG.FXP", 3000);
    FileFacts before = FactsOf(input);
    fs::path outputPath = scratch.out;
    std::string which = c.name;
    // With its separator the path is not looked up first, so the create
    // itself meets the missing directory.
    if (which == "missing directory") outputPath = scratch.root / "missing/";
    if (which == "a file used as a directory") {
      outputPath = scratch.root / "plain";
      WriteFile(outputPath, {'x'});
    }
    if (which == "a directory in place of the output file") fs::create_directory(scratch.out / "PROG.TVP");
    Ended ended = RunProgram({"-W", "-S" + scratch.in.string(), "-O" + outputPath.string(), "PROG.FXP"});
    EXPECT_EQ(ended.exitCode, 2) << ended.output;
    EXPECT_NE(ended.output.find(std::string(" : ") + c.message), std::string::npos) << ended.output;
    EXPECT_NE(ended.output.find(kEndLine), std::string::npos) << ended.output;
    EXPECT_TRUE(FactsOf(input) == before);
  }
}

TEST(RunEnd, BreakSignalsWhileDecodingEndAsUserBreak) {
  Scratch scratch;
  constexpr int kFiles = 400;
  for (int i = 0; i < kFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%03d.FXP", i);
    scratch.AddProgram(name, 60000, static_cast<std::uint32_t>(i + 1));
  }
  // One file at a time and side by side: a break ends both the same way.
  const std::pair<int, const char*> breaks[] = {{SIGINT, "1"}, {SIGTERM, "4"}, {SIGHUP, "4"}, {SIGINT, "4"}};
  for (const auto& [signal, threads] : breaks) {
    SCOPED_TRACE(std::to_string(signal) + " with threads " + threads);
    struct ChosenThreads {  // the child inherits it; gone with the case
      explicit ChosenThreads(const char* number) { ::setenv("TAVRIN_THREADS", number, 1); }
      ~ChosenThreads() { ::unsetenv("TAVRIN_THREADS"); }
    } chosen(threads);
    fs::remove_all(scratch.out);
    fs::create_directory(scratch.out);
    // One break arrives while the console is a terminal, to see it restored.
    bool terminal = signal == SIGHUP;
    Child child = Start({"-W", "-I", "-S" + scratch.in.string(), "-O" + scratch.out.string(), "*.FXP"},
                        nullptr, terminal);
    ASSERT_TRUE(WaitFor([&] { return CatchesBreakSignals(child.pid); }));
    // Decoding has begun once the first output exists.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(scratch.out / "P000.TVP"); }));
    kill(child.pid, signal);
    Ended ended = Finish(child);
    EXPECT_EQ(ended.exitCode, 1) << ended.output.substr(ended.output.size() > 400 ? ended.output.size() - 400 : 0);
    EXPECT_NE(ended.output.find("\aUser Break"), std::string::npos);
    EXPECT_NE(ended.output.find(kEndLine), std::string::npos);
    // The run stopped early: the last file was never reached.
    EXPECT_FALSE(fs::exists(scratch.out / "P399.TVP"));
    if (terminal) {
      // The last attribute sent is the reset to the terminal's own colours.
      std::vector<std::string> attributes = AttributeSequences(ended.output);
      ASSERT_FALSE(attributes.empty());
      EXPECT_EQ(attributes.back(), "\x1b[0m");
    }
  }
}

TEST(RunEnd, BreakSignalWhileWaitingForThePrinterEndsAsUserBreak) {
  Scratch scratch;
  scratch.AddProgram("PROG.FXP", 2000);
  fs::path noPrinter = scratch.root / "bin";  // no print command on this PATH
  fs::create_directory(noPrinter);
  Child child = Start({"-P", "-S" + scratch.in.string(), "PROG.FXP"}, noPrinter.c_str());
  ASSERT_TRUE(WaitFor([&] { return CatchesBreakSignals(child.pid); }));
  std::this_thread::sleep_for(100ms);
  kill(child.pid, SIGTERM);
  Ended ended = Finish(child);
  EXPECT_EQ(ended.exitCode, 1) << ended.output;
  EXPECT_NE(ended.output.find("*** Please Make Printer Ready! Press ^C to Abort."), std::string::npos);
  EXPECT_NE(ended.output.find("\aUser Break"), std::string::npos) << ended.output;
  EXPECT_NE(ended.output.find(kEndLine), std::string::npos);
}

}  // namespace
