// The per-file run: identification, the version line, the header, the
// outputs, the main block and every procedure, the error summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "decode/decode_context.h"
#include "platform/run_end.h"

namespace output {
struct AheadRun;
struct TextOutput;
}  // namespace output
namespace settings {
struct Settings;
}  // namespace settings

namespace run {

// A member of an application whose run ended only itself (--keep-going).
struct MemberFailure {
  std::string name;  // the member's stored name
  platform::RunEnded end;
};

// How a file's run ended when it did not end the whole run.
struct FileOutcome {
  bool decoded = false;         // its output was written to the end
  bool decodingErrors = false;  // the output lists lines with decoding problems
  std::string verdict;          // not decoded: what the file is
  std::vector<MemberFailure> failedMembers;  // an application's members that failed
};

// Decodes the found file (input path + name) with the process-wide settings
// and outputs. The input file is closed when the run of the file ends, also
// when it ends the whole run.
FileOutcome DecodeFile(std::string_view foundName);

// The same per-file run over bytes in memory, with the decoded text and the
// information file collected in strings instead of opened on a device (tests,
// the fuzzer and the benchmarks). Screen messages still go to the console.
// Ends like DecodeFile: a run end is raised as platform::RunEnded.
void DecodeMemory(std::string_view foundName, const std::uint8_t* data, std::size_t size,
                  std::string* decoded, std::string* information);

// The per-file run over a complete compiled file in memory (a program
// member of an application, wrapped), its outputs on the run's device in
// outputPath (which ends in the separator or is empty), named after
// fileName; displayName is what the console and any end name as the input.
FileOutcome DecodeProgramBytes(std::string_view displayName, std::string_view fileName,
                               std::span<const std::uint8_t> bytes, std::string_view outputPath);

// The same per-file run on a helper thread, ahead of the file's turn: the
// outputs are Deferred ones of the run, and the input's identity is noted
// in the run as soon as it is open.
FileOutcome DecodeFileAhead(std::string_view foundName, output::TextOutput& decoded,
                            output::TextOutput& information, output::AheadRun& run);

// The error summary at the end of a decoded text (and its console line).
void WriteErrorSummary(decode::DecodeContext& context, const std::string& inputFullName);

// Puts the "." before the output extension, as every per-file run does first.
void NormalizeOutputExtension(settings::Settings& settings);

}  // namespace run
