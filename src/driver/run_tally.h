// What became of every file of a run that goes on past failed files or
// walks a tree: the line that reports a failed file, the summary at the
// end, and the exit code the worst file reached.
#pragma once

#include <string_view>

#include "run/decode_file.h"
#include "platform/run_end.h"

namespace driver {

// Counts a file whose run ended without ending the whole run.
void CountFile(std::string_view inputFullName, const run::FileOutcome& outcome);

// One console line naming the file and the reason; the file is counted as
// failed and its exit code kept.
void ReportFailedFile(std::string_view inputFullName, const platform::RunEnded& end);

// Counts a file specification that matched nothing; only a run that has
// some is given their group in the summary.
void CountNotFound(std::string_view searchSpec);

// The summary, written when the run goes on past failed files or walks a
// tree: files decoded, those with decoding errors, those recognised but not
// decoded with their verdicts, and those that failed with the reason.
void WriteRunSummary();

// The highest exit code a failed file reached; 0 when none failed.
int WorstFileExitCode();

// Forgets every count (a run starts; tests).
void ResetRunTally();

}  // namespace driver
