#include "run/decode_form.h"

#include "decode/decode_context.h"
#include "form/class_code.h"
#include "form/form_file.h"
#include "format/formats.h"
#include "fxp/identify.h"
#include "output/output.h"
#include "platform/console.h"
#include "report/info_file.h"
#include "run/outputs.h"
#include "run/restore_methods.h"
#include "settings/settings.h"
#include "text/string_utils.h"

namespace run {
namespace {

constexpr const char* kInfoExtension = ".MAP";

std::string UpperExtension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(name.substr(dot + 1));
  text::UpperCaseAscii(extension.data(), extension.size());
  return extension;
}

bool OnScreen(const settings::Settings& settings) { return settings.device == settings::OutputDevice::Screen; }

// A FoxPro 2.x screen is a table of the same name whose code the screen
// generator wrote into a program (.SPR, compiled .SPX): it has no OBJCODE.
bool IsFoxPro2Screen(std::span<const std::uint8_t> table) {
  return !table.empty() && (table[0] == 0xF5 || table[0] == 0x03 || table[0] == 0x83);
}

}  // namespace

bool IsFormTableName(std::string_view name) {
  std::string extension = UpperExtension(name);
  return extension == "SCX" || extension == "VCX";
}

bool IsFormMemoName(std::string_view name) {
  std::string extension = UpperExtension(name);
  return extension == "SCT" || extension == "VCT";
}

std::string FormMemoName(std::string_view tableName) {
  std::string memo(tableName);
  if (!memo.empty()) memo.back() = memo.back() == 'x' ? 't' : 'T';
  return memo;
}

std::string FormTableName(std::string_view memoName) {
  std::string table(memoName);
  if (!table.empty()) table.back() = table.back() == 't' ? 'x' : 'X';
  return table;
}

FileOutcome RunFormDecode(decode::DecodeContext& context, std::span<const std::uint8_t> table,
                          std::span<const std::uint8_t> memo, std::string_view inputFullName,
                          std::string_view outputPath, std::string_view baseName) {
  FileOutcome outcome;
  const settings::Settings& settings = *context.settings;
  std::string name = context.inputName.Str();
  bool library = UpperExtension(name) == "VCX";
  form::FormFile file = form::ReadFormFile(table, memo);
  if (!file.read) {
    if (IsFoxPro2Screen(table)) {
      outcome.verdict = fxp::WriteVerdict(name, " FoxPro 2.x screen table: its code is in the generated screen program (.SPX).");
    } else {
      outcome.verdict = fxp::WriteVerdict(name, std::string(library ? " class library" : " form") +
                                                    " that could not be read (" + file.damage + ").");
    }
    return outcome;
  }
  context.rules = format::RulesOf(format::CompiledFormat::VisualFoxPro);
  context.header.versionText = "VFP";
  platform::ConsoleWriteLine(name + " is a Visual FoxPro " + (library ? "class library" : "form") +
                             ": its methods are decoded from their compiled code");

  const text::FixedText<4>& extension = settings.outputExtension;
  run::OpenOutput(context, outputPath, baseName, extension.View());
  platform::ConsoleWriteLine("Tavrining: " + std::string(inputFullName));
  platform::ConsoleWriteLine("       TO: " + std::string(outputPath) + std::string(baseName) + extension.Str());
  if (settings.informationFile) {
    if (!OnScreen(settings)) {
      platform::ConsoleWriteLine(" Creating: " + std::string(outputPath) + std::string(baseName) + kInfoExtension +
                                 " Information File");
    }
    run::OpenInformationFile(context, outputPath, baseName, kInfoExtension);
  }

  form::ClassCodeResult result = form::WriteClassCode(context, file);
  report::WriteFormInformation(context, library, result);
  if (settings.restoreMethods) RestoreMethods(context, table, memo, file, result, outputPath);

  WriteErrorSummary(context, std::string(inputFullName));
  run::CloseInformationFile(context);
  run::WriteOutputTrailer(context);
  outcome.decoded = true;
  outcome.decodingErrors = context.errorCount > 0;
  return outcome;
}

}  // namespace run
