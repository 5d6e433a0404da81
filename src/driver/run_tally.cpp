#include "driver/run_tally.h"

#include <algorithm>
#include <string>
#include <vector>

#include "driver/exit_report.h"
#include "platform/console.h"

namespace driver {
namespace {

struct NamedFile {
  std::string name;
  std::string reason;  // the verdict or the failure; empty for decoding errors
};

struct RunTally {
  int decoded = 0;
  std::vector<NamedFile> withErrors;
  std::vector<NamedFile> notDecoded;
  std::vector<NamedFile> failed;
  std::vector<NamedFile> notFound;
  int worstExitCode = 0;
};

RunTally& TheTally() {
  static RunTally tally;
  return tally;
}

// The exit report's message, with where the input was read for a run-time
// error, so that the line says what the report would have said.
std::string ReasonFor(const platform::RunEnded& end) {
  std::string reason = EndMessage(end);
  if (end.runTimeError && !end.explained) {
    reason += " at $" + HexWord(end.segment).Str() + ":$" + HexWord(end.offset).Str();
  }
  return reason;
}

void WriteGroup(const char* title, const std::vector<NamedFile>& files) {
  platform::ConsoleWriteLine(std::string(title) + std::to_string(files.size()));
  for (const NamedFile& file : files) {
    platform::ConsoleWriteLine("    " + file.name + (file.reason.empty() ? "" : ": " + file.reason));
  }
}

}  // namespace

void CountFile(std::string_view inputFullName, const run::FileOutcome& outcome) {
  RunTally& tally = TheTally();
  if (!outcome.decoded) {
    tally.notDecoded.push_back({std::string(inputFullName), outcome.verdict});
    return;
  }
  ++tally.decoded;
  if (outcome.decodingErrors) tally.withErrors.push_back({std::string(inputFullName), {}});
}

void ReportFailedFile(std::string_view inputFullName, const platform::RunEnded& end) {
  RunTally& tally = TheTally();
  // The line names the file already; another subject (its output) is said.
  platform::RunEnded reported = end;
  if (reported.subject == inputFullName) reported.subject.clear();
  std::string reason = ReasonFor(reported);
  // The failed file's progress line may still be open.
  platform::ConsoleWriteLine();
  platform::ConsoleWriteLine("\a*** " + std::string(inputFullName) + " Failed: " + reason);
  tally.failed.push_back({std::string(inputFullName), reason});
  tally.worstExitCode = std::max(tally.worstExitCode, ExitCodeFor(end));
}

void CountNotFound(std::string_view searchSpec) { TheTally().notFound.push_back({std::string(searchSpec), {}}); }

void WriteRunSummary() {
  const RunTally& tally = TheTally();
  platform::ConsoleWriteLine();
  platform::ConsoleWriteLine("*** Files decoded: " + std::to_string(tally.decoded));
  WriteGroup("*** Decoded with decoding errors: ", tally.withErrors);
  WriteGroup("*** Recognised, not decoded: ", tally.notDecoded);
  WriteGroup("*** Failed: ", tally.failed);
  if (!tally.notFound.empty()) WriteGroup("*** Not found: ", tally.notFound);
}

int WorstFileExitCode() { return TheTally().worstExitCode; }

void ResetRunTally() { TheTally() = RunTally{}; }

}  // namespace driver
