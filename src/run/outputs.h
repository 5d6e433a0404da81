// Opening and closing the two outputs of a per-file run (the decoded text
// and the information file) on the chosen device, with the protection of
// the input file and the question before an existing file is replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "decode/decode_context.h"
#include "output/output.h"

namespace run {

// The process-wide information file, so the exit handler can close it.
output::TextOutput& InformationOutput();

// Opens context.output on the device and writes its first line. An output
// already opened as a capture (an in-memory run) only gets the first line.
void OpenOutput(decode::DecodeContext& context, std::string_view path, std::string_view name,
                std::string_view extension);
// The same for context.infoFile; nothing unless the information file is
// wanted. Does not count lines.
void OpenInformationFile(decode::DecodeContext& context, std::string_view path, std::string_view name,
                         std::string_view extension);

// Opens the output as a disk file: path + name + extension, never the input
// (by its full name or its identity), replaced only after the question.
void OpenDiskOutput(output::TextOutput& output, std::string_view inputFullName, const platform::FileIdentity& input,
                    std::string_view path, std::string_view name, std::string_view extension);

// Creates path + fileName for bytes written whole (a restored table or
// memo) with the same protections as OpenDiskOutput, and notes it among the
// file's outputs; ends the run on failure.
void CreateWholeOutput(platform::HostFile& file, std::string_view inputFullName, const platform::FileIdentity& input,
                       std::string_view path, std::string_view fileName);

// The disk outputs of one input file: what it opened is forgotten when the
// next file begins, and removed (both outputs dropped first) when a run that
// goes on past a failed file takes its partial outputs away. A disk file
// that this run created is never replaced by a later file of the run: that
// file ends with code 302, naming the output.
void BeginFileOutputs();
void RemoveFileOutputs();
// The outputs of the file so far, and the removal of those opened since
// (one member of an application that failed on its own).
std::size_t FileOutputsMark();
void RemoveFileOutputsSince(std::size_t mark);

// Writes the bytes as a disk file of this run (path + name), with the same
// protection as a decoded output: never the input, never a file this run
// wrote, an existing one only after the question.
void WriteDiskFile(const platform::FileIdentity& input, std::string_view path, std::string_view name,
                   std::span<const std::uint8_t> bytes);
// True when the file is a disk output this run created and still keeps.
bool WrittenByThisRun(const platform::FileIdentity& identity);

// Returns when the file may be written; ends the run normally when the user
// declines to replace an existing one.
void ConfirmOverwrite(std::string_view directory, std::string_view fileName);
bool FileExists(std::string_view directory, std::string_view fileName);

void WriteOutputTrailer(decode::DecodeContext& context);
void CloseInformationFile(decode::DecodeContext& context);

// The exit handler: writes what is buffered and closes both outputs,
// ignoring any failure, without trailer lines.
void CloseOutputsQuietly();

}  // namespace run
