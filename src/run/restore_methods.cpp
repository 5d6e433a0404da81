#include "run/restore_methods.h"

#include <string>

#include "form/restore.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/file_write.h"
#include "platform/run_end.h"
#include "run/decode_form.h"
#include "run/outputs.h"
#include "settings/settings.h"

namespace run {
namespace {

// Written as every output is: never over the input, never over a file of
// this run, an existing file only after the question, taken away with the
// file's other outputs when a run that goes on drops it.
void WriteWhole(const std::string& directory, const std::string& name, const std::vector<std::uint8_t>& bytes,
                std::string_view inputFullName, const platform::FileIdentity& input) {
  platform::HostFile file;
  CreateWholeOutput(file, inputFullName, input, directory, name);
  std::uint16_t code = platform::WriteAll(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  platform::CloseFile(file);
  if (code != 0) platform::RunError(code, directory + name);
}

}  // namespace

void RestoreMethods(decode::DecodeContext& context, std::span<const std::uint8_t> table,
                    std::span<const std::uint8_t> memo, const form::FormFile& file,
                    const form::ClassCodeResult& result, std::string_view outputPath) {
  if (result.restored.empty()) return;
  const settings::Settings& settings = *context.settings;
  if (settings.device != settings::OutputDevice::Disk || settings.toStandardOutput) {
    platform::ConsoleWriteLine("The restored table and memo are written only to disk.");
    return;
  }
  form::RestoredPair pair = form::BuildRestoredPair(table, memo, file, result.restored);
  if (!pair.built) {
    platform::ConsoleWriteLine("METHODS not restored: " + pair.why + ".");
    return;
  }
  std::string directory = std::string(outputPath) + std::string(kRestoredFolder);
  if (!platform::PathExists(directory)) {
    std::uint16_t code = platform::MakeDirectories(directory);
    if (code != 0) platform::RunError(code, directory);
  }
  std::string tableName = context.baseName.Str();
  platform::FileIdentity input = context.reader != nullptr ? context.reader->identity : platform::FileIdentity{};
  std::string inputFullName = context.settings->inputPath.Str() + context.inputName.Str();
  WriteWhole(directory, tableName, pair.table, inputFullName, input);
  WriteWhole(directory, FormMemoName(tableName), pair.memo, inputFullName, input);
  platform::ConsoleWriteLine("  Restored: " + directory + tableName + " with METHODS for " +
                             std::to_string(pair.objects) + " objects");
}

}  // namespace run
