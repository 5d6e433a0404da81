// The per-file run of a form (.SCX with its .SCT memo) or class library
// (.VCX with its .VCT): decoded into class code, one output named after the
// table with the output extension behind its whole name (X.SCX.TVP), and the
// information file beside it with -I. A memo file is part of its table and
// is never decoded on its own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "run/decode_file.h"

namespace decode {
struct DecodeContext;
}  // namespace decode

namespace run {

// Decodes a form or class library held in memory into outputDirectory +
// outputBaseName + the output extension (and the information file beside
// it with -I), exactly as a loose file of that name would be: the same
// console lines (naming displayName as the input), the overwrite question,
// the protection of outputs this run wrote, the summary; it ends as the
// per-file run ends (a run end is raised as platform::RunEnded). The outputs
// are the process-wide ones, as for DecodeFile. outputDirectory is empty or
// ends with the host separator; table and memo must outlive the call.
FileOutcome DecodeFormMemory(std::string_view displayName, std::span<const std::uint8_t> table,
                             std::span<const std::uint8_t> memo, std::string_view outputDirectory,
                             std::string_view outputBaseName);

// The same on a helper thread, ahead of the file's turn, into the Deferred
// outputs of the run (as DecodeFileAhead).
FileOutcome DecodeFormMemoryAhead(std::string_view displayName, std::span<const std::uint8_t> table,
                                  std::span<const std::uint8_t> memo, std::string_view outputDirectory,
                                  std::string_view outputBaseName, output::TextOutput& decoded,
                                  output::TextOutput& information, output::AheadRun& run);

// The same, the decoded text and the information file collected in strings
// (tests, the fuzzer).
FileOutcome DecodeFormToStrings(std::string_view displayName, std::span<const std::uint8_t> table,
                                std::span<const std::uint8_t> memo, std::string* decoded, std::string* information);

// Whether a file name is a form or class library table (.SCX, .VCX), or
// the memo file of one (.SCT, .VCT), whatever its case.
bool IsFormTableName(std::string_view name);
bool IsFormMemoName(std::string_view name);
// The memo file's name for a table's name: X.SCX -> X.SCT, X.vcx -> X.vct.
std::string FormMemoName(std::string_view tableName);

// The table's name for a memo file's name: X.SCT -> X.SCX.
std::string FormTableName(std::string_view memoName);

// The run of a form once the per-file run has set up its context (inputs,
// outputs, settings): reads the pair, opens the outputs at outputPath +
// baseName, writes the class code, the information file and the summary.
// `inputFullName` is what the console lines name as the input.
FileOutcome RunFormDecode(decode::DecodeContext& context, std::span<const std::uint8_t> table,
                          std::span<const std::uint8_t> memo, std::string_view inputFullName,
                          std::string_view outputPath, std::string_view baseName);

}  // namespace run
