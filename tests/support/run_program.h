// Starting the real tavrin binary in a directory of its own, for the end to
// end tests: its standard output is collected, its standard input is fed
// from a text (or closed at once), and it is killed if it hangs.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace fixture {

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the test.
struct TempDir {
  std::string path;
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

std::string ReadWholeFile(const std::string& path);

struct RunOptions {
  std::string directory;        // working directory of the program
  std::string input;            // written to its standard input, which is then closed
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "TERM=dumb"};
  int timeoutSeconds = 20;
  std::string errorsPath;       // set: standard error goes to this file
  int userId = -1;              // set (by a test run as root): the program runs as this user and group
};

struct RunResult {
  int exitCode = -1;            // -1 when it did not end by itself
  std::string output;           // standard output
};

// A program that runs while the test watches it.
struct Started {
  pid_t pid = -1;
  int outputFd = -1;
  std::string output;
};

Started StartTavrin(const std::vector<std::string>& arguments, const RunOptions& options);
// Reads its output until the text appears or the time is up; true when seen.
bool ReadUntil(Started& program, const std::string& text, int timeoutSeconds);
// Reads the rest of the output and waits for the end (kills it after the
// time is up).
RunResult Finish(Started& program, int timeoutSeconds);

RunResult RunTavrin(const std::vector<std::string>& arguments, const RunOptions& options);

}  // namespace fixture
