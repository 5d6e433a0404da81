#include "run/outputs.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fxp/reader.h"
#include "output/deferred.h"
#include "platform/directory.h"
#include "platform/file_write.h"
#include "platform/run_end.h"
#include "run/confirm.h"
#include "settings/settings.h"

namespace run {
namespace {

constexpr std::uint16_t kCannotOverwriteInput = 301;
constexpr std::uint16_t kWrittenByThisRun = 302;
constexpr std::uint16_t kAccessDenied = 5;
constexpr std::uint16_t kFileNotFound = 2;
constexpr std::uint16_t kPathNotFound = 3;
constexpr const char* kStandardOutputName = "standard output";

// The disk files this run has created, so that a later input never
// replaces one of them, and those of the file being decoded, so that a run
// that goes on after a failed file can take its partial outputs away.
struct OpenedOutput {
  std::string fullName;
  platform::FileIdentity identity;
};

struct RunOutputs {
  std::set<std::pair<std::uint64_t, std::uint64_t>> written;
  std::vector<OpenedOutput> thisFile;
};

RunOutputs& TheRunOutputs() {
  static RunOutputs outputs;
  return outputs;
}

const settings::Settings& SettingsOf(const decode::DecodeContext& context) {
  return context.settings != nullptr ? *context.settings : settings::TheSettings();
}

std::string InputFullName(const decode::DecodeContext& context) {
  return SettingsOf(context).inputPath.Str() + context.inputName.Str();
}

// The input file is the user's only copy: an existing output that is it by
// the file it names ends the run before anything is written (the same text
// is refused before the output is looked for). The open input is known by
// the identity it was opened with.
void ProtectInput(std::string_view inputFullName, const platform::FileIdentity& input, const std::string& fullName) {
  bool same = input.known ? platform::SameFile(fullName, input) : platform::SameFile(fullName, std::string(inputFullName));
  if (same) platform::Halt(kCannotOverwriteInput, fullName);
}

// The decoded text alone goes to standard output; the information file
// joins the console's lines, now on standard error.
void OpenOnStandardOutput(decode::DecodeContext& context, output::TextOutput& output) {
  if (&output == context.infoFile) {
    output.kind = output::OutputKind::Console;
    return;
  }
  std::uint16_t code = platform::OpenStandardOutput(output.file);
  if (code != 0) platform::RunError(code, kStandardOutputName);
  output.kind = output::OutputKind::Disk;
  output.name = kStandardOutputName;
}

void OpenOn(decode::DecodeContext& context, output::TextOutput& output, std::string_view path, std::string_view name,
            std::string_view extension) {
  output.utf8 = SettingsOf(context).utf8;
  output.crlf = SettingsOf(context).crlf;
  if (output.kind == output::OutputKind::Capture) return;
  platform::FileIdentity input;
  if (context.reader != nullptr) input = context.reader->identity;
  if (output.ahead != nullptr) {
    // Decoded ahead of its turn: the main thread opens it when the turn comes.
    output::PushAheadOpen(*output.ahead, output.information, InputFullName(context), input, path, name, extension);
    output.kind = output::OutputKind::Deferred;
    output.pendingSize = 0;
    return;
  }
  output::DropOutput(output);
  if (SettingsOf(context).toStandardOutput) {
    OpenOnStandardOutput(context, output);
    return;
  }
  switch (SettingsOf(context).device) {
    case settings::OutputDevice::Screen:
      output.kind = output::OutputKind::Console;
      return;
    case settings::OutputDevice::Printer:
      output.kind = output::OutputKind::Printer;
      return;
    case settings::OutputDevice::Disk:
      break;
  }
  OpenDiskOutput(output, InputFullName(context), input, path, name, extension);
}

}  // namespace

namespace {

// Creates path + fileName as an output of this file's run: never the input,
// never a file this run wrote, an existing one only after the question; the
// file is noted so that a failed file's outputs can be taken away.
void CreateOutputFile(platform::HostFile& file, std::string_view inputFullName, const platform::FileIdentity& input,
                      std::string_view path, const std::string& fileName) {
  std::string fullName = std::string(path) + fileName;
  if (fullName == inputFullName) platform::Halt(kCannotOverwriteInput, fullName);
  // Where nothing is at the path yet, the output is neither the input nor a
  // file to confirm: one call creates it. Only an existing entry is checked.
  bool existed = false;
  std::uint16_t code = platform::CreateNewForWriting(file, fullName, existed);
  if ((code == kFileNotFound || code == kPathNotFound) && settings::TheSettings().recursive &&
      !platform::PathExists(std::string(path))) {
    // A folder of the tree below the output folder is made when its first
    // output is.
    code = platform::MakeDirectories(std::string(path));
    if (code == 0) code = platform::CreateNewForWriting(file, fullName, existed);
  }
  if (code == 0 && existed) {
    // A folder cannot become the output: say so before asking to replace it.
    std::uint8_t attribute = 0;
    if (platform::PathAttributes(fullName, attribute) == 0 && attribute == platform::kAttrDirectory) {
      platform::RunError(kAccessDenied, fullName);
    }
    ProtectInput(inputFullName, input, fullName);
    if (WrittenByThisRun(platform::IdentityOfPath(fullName))) platform::Halt(kWrittenByThisRun, fullName);
    ConfirmOverwrite(path, fileName);
    code = platform::CreateForWriting(file, fullName);
  }
  if (code != 0) platform::RunError(code, fullName);
  platform::FileIdentity identity = platform::IdentityOf(file);
  if (identity.known) TheRunOutputs().written.insert({identity.device, identity.inode});
  TheRunOutputs().thisFile.push_back({fullName, identity});
}

}  // namespace

void OpenDiskOutput(output::TextOutput& output, std::string_view inputFullName, const platform::FileIdentity& input,
                    std::string_view path, std::string_view name, std::string_view extension) {
  output::DropOutput(output);
  std::string fileName = std::string(name) + std::string(extension);
  CreateOutputFile(output.file, inputFullName, input, path, fileName);
  output.kind = output::OutputKind::Disk;
  output.name = std::string(path) + fileName;
}

void CreateWholeOutput(platform::HostFile& file, std::string_view inputFullName, const platform::FileIdentity& input,
                       std::string_view path, std::string_view fileName) {
  CreateOutputFile(file, inputFullName, input, path, std::string(fileName));
}

bool WrittenByThisRun(const platform::FileIdentity& identity) {
  return identity.known && TheRunOutputs().written.count({identity.device, identity.inode}) != 0;
}

void BeginFileOutputs() { TheRunOutputs().thisFile.clear(); }

void RemoveFileOutputs() { RemoveFileOutputsSince(0); }

std::size_t FileOutputsMark() { return TheRunOutputs().thisFile.size(); }

void RemoveFileOutputsSince(std::size_t mark) {
  output::DropOutput(output::DecodedOutput());
  output::DropOutput(InformationOutput());
  RunOutputs& outputs = TheRunOutputs();
  if (mark > outputs.thisFile.size()) mark = outputs.thisFile.size();
  for (std::size_t i = mark; i < outputs.thisFile.size(); ++i) {
    const OpenedOutput& opened = outputs.thisFile[i];
    // Only what is still the file this one created is taken away.
    if (!platform::SameFile(opened.fullName, opened.identity)) continue;
    platform::RemoveFile(opened.fullName);
    outputs.written.erase({opened.identity.device, opened.identity.inode});
  }
  outputs.thisFile.resize(mark);
}

void WriteDiskFile(const platform::FileIdentity& input, std::string_view path, std::string_view name,
                   std::span<const std::uint8_t> bytes) {
  std::string fullName = std::string(path) + std::string(name);
  platform::HostFile file;
  bool existed = false;
  std::uint16_t code = platform::CreateNewForWriting(file, fullName, existed);
  if (code == 0 && existed) {
    std::uint8_t attribute = 0;
    if (platform::PathAttributes(fullName, attribute) == 0 && attribute == platform::kAttrDirectory) {
      platform::RunError(kAccessDenied, fullName);
    }
    if (input.known && platform::SameFile(fullName, input)) platform::Halt(kCannotOverwriteInput);
    if (WrittenByThisRun(platform::IdentityOfPath(fullName))) platform::Halt(kWrittenByThisRun, fullName);
    ConfirmOverwrite(path, name);
    code = platform::CreateForWriting(file, fullName);
  }
  if (code != 0) platform::RunError(code, fullName);
  platform::FileIdentity identity = platform::IdentityOf(file);
  if (identity.known) TheRunOutputs().written.insert({identity.device, identity.inode});
  TheRunOutputs().thisFile.push_back({fullName, identity});
  code = platform::WriteAll(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (code != 0) platform::RunError(code, fullName);
}

output::TextOutput& InformationOutput() {
  static output::TextOutput output;
  return output;
}

void OpenOutput(decode::DecodeContext& context, std::string_view path, std::string_view name,
                std::string_view extension) {
  OpenOn(context, *context.output, path, name, extension);
  std::string first = "* " + context.baseName.Str() + SettingsOf(context).outputExtension.Str();
  output::WriteLine(*context.output, first);
  ++context.lineCount;
}

void OpenInformationFile(decode::DecodeContext& context, std::string_view path, std::string_view name,
                         std::string_view extension) {
  if (!SettingsOf(context).informationFile || context.infoFile == nullptr) return;
  OpenOn(context, *context.infoFile, path, name, extension);
  output::WriteLine(*context.infoFile, "* " + std::string(name) + std::string(extension));
}

void ConfirmOverwrite(std::string_view directory, std::string_view fileName) {
  if (!settings::TheSettings().confirmOverwrite) return;
  if (!FileExists(directory, fileName)) return;
  std::string prompt = "OK to overwrite " + std::string(directory) + std::string(fileName);
  if (!AskYesNo(prompt, 'Y')) platform::Halt(0);
}

bool FileExists(std::string_view directory, std::string_view fileName) {
  // Any entry counts, also one this user may not read: replacing it
  // unasked would lose it.
  return platform::PathExists(std::string(directory) + std::string(fileName));
}

void WriteOutputTrailer(decode::DecodeContext& context) {
  output::WriteLine(*context.output, "* EOF " + context.baseName.Str() + SettingsOf(context).outputExtension.Str());
  output::CloseOutput(*context.output);
}

void CloseInformationFile(decode::DecodeContext& context) {
  if (!SettingsOf(context).informationFile || context.infoFile == nullptr) return;
  output::WriteLine(*context.infoFile, "* EOF " + context.baseName.Str() + ".MAP");
  output::CloseOutput(*context.infoFile);
}

void CloseOutputsQuietly() {
  for (output::TextOutput* output : {&output::DecodedOutput(), &InformationOutput()}) {
    try {
      output::FlushOutput(*output);
    } catch (const platform::RunEnded&) {
    }
    output::DropOutput(*output);
  }
}

}  // namespace run
