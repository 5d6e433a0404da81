#include "fxp/decode_file.h"

#include <memory>
#include <string>

#include "decode/line_decoder.h"
#include "decode/name_table.h"
#include "decode/string_utils.h"
#include "driver/output.h"
#include "driver/outputs.h"
#include "driver/path_check.h"
#include "driver/settings.h"
#include "fxp/identify.h"
#include "fxp/reader.h"
#include "platform/console.h"
#include "platform/run_end.h"
#include "report/info_file.h"

namespace fxp {
namespace {

constexpr std::uint8_t kSignature0 = 0xFE;
constexpr std::uint8_t kSignature1 = 0x2B;
constexpr std::int64_t kProcTableField = 6;
constexpr std::int64_t kDebugField = 10;
constexpr std::int64_t kLineCountField = 14;
constexpr std::int64_t kMainBlock = 34;
constexpr std::int64_t kEntrySize = 14;
constexpr std::size_t kStoredNameSize = 10;
constexpr const char* kInfoExtension = ".MAP";

// Where the run's input comes from and its outputs go.
struct RunTarget {
  const std::uint8_t* data = nullptr;  // in memory when set
  std::size_t size = 0;
  std::string* decoded = nullptr;
  std::string* information = nullptr;
};

bool OnScreen(const driver::Settings& settings) { return settings.device == driver::OutputDevice::Screen; }

// Major number in decimal ("0" shown as "1"), ".", the minor number two
// digits wide; cut to four characters.
decode::FixedText<4> VersionText(std::uint8_t major, std::uint8_t minor) {
  std::string text = std::to_string(major);
  if (text < "1") text = "1";
  text += ".";
  if (minor < 10) text += "0";
  text += std::to_string(minor);
  return decode::FixedText<4>(text);
}

std::string_view CutAtNul(std::string_view text) {
  std::size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

void ReadProcedureEntry(DecodeContext& context) {
  FxpReader& reader = *context.reader;
  std::int64_t entry = static_cast<std::int64_t>(context.procTableOffset) + kEntrySize * context.procEntriesRead;
  if (entry + kEntrySize > context.areaLimit) {
    context.procOffset = 0;
    return;
  }
  Seek(reader, entry);
  char stored[kStoredNameSize];
  for (char& c : stored) c = static_cast<char>(ReadByte(reader));
  decode::NameText name = decode::CutAtBlank(std::string_view(stored, kStoredNameSize));
  decode::LowerCaseAscii(name.chars.data(), name.Length());
  context.procName = name;
  context.procOffset = ReadLong(reader);
  ++context.procEntriesRead;
}

void DecodeLines(DecodeContext& context, std::int64_t end) {
  while (Position(*context.reader) < end - 1) decode::DecodeLine(context);
}

void DecodeProcedure(DecodeContext& context) {
  if (context.procOffset >= context.areaLimit) return;
  FxpReader& reader = *context.reader;
  Seek(reader, context.procOffset);
  driver::WriteLine(*context.output, "********************");
  driver::WriteLine(*context.output, "PROCEDURE " + context.procName.Str());
  context.lineCount = static_cast<std::int16_t>(context.lineCount + 2);
  std::int64_t end = static_cast<std::int64_t>(ReadWord(reader)) + context.procOffset;
  DecodeLines(context, end);
  driver::WriteLine(*context.output, "* EOP " + context.procName.Str());
  driver::WriteLine(*context.output, "*");
  context.lineCount = static_cast<std::int16_t>(context.lineCount + 2);
}

void WriteSummary(DecodeContext& context, const std::string& inputFullName) {
  if (context.errorCount <= 0) return;
  const char* plural = context.errorCount > 1 ? "s" : "";
  driver::WriteLine(*context.output, "* This File Contained " + std::to_string(context.errorCount) +
                                         " Possible Error" + plural + ". Check Before Use!");
  std::string list = "* Errors by Line Number : ";
  for (int i = 1; i <= context.errorCount; ++i) {
    if (i > 1) list += ", ";
    list += std::to_string(context.errorLines[static_cast<std::size_t>(i)]);
  }
  driver::WriteLine(*context.output, list);
  platform::ConsoleWrite("\a");
  platform::ConsoleWriteLine("*** " + inputFullName + " Contained Decoding Error" + plural +
                             ". Please Check Last Line.");
}

void RunDecode(std::string_view foundName, const RunTarget& target) {
  driver::Settings& settings = driver::TheSettings();
  // Only the fields' initializers run: clearing the whole name table and the
  // texts' unused room for every file cost more than decoding a small one.
  auto context = std::make_unique_for_overwrite<DecodeContext>();
  FxpReader reader;
  driver::TextOutput decodedCapture;
  driver::TextOutput informationCapture;
  context->reader = &reader;
  context->settings = &settings;
  if (target.data != nullptr) {
    driver::OpenCapture(decodedCapture, target.decoded);
    driver::OpenCapture(informationCapture, target.information);
    context->output = &decodedCapture;
    context->infoFile = &informationCapture;
  } else {
    context->output = &driver::DecodedOutput();
    context->infoFile = &driver::InformationOutput();
  }

  // A host name may hold spaces; only a NUL ends it.
  context->inputName = CutAtNul(foundName);

  decode::FixedText<4>& extension = settings.outputExtension;
  if (!extension.Empty() && extension[0] != '.') extension = "." + extension.Str();

  std::string outputPath = settings.outputPath.Str();
  std::string checkedName = context->inputName.Str();
  driver::CheckPathAndName(outputPath, checkedName);
  std::size_t dot = checkedName.find('.');
  context->baseName = dot == std::string::npos ? std::string_view() : std::string_view(checkedName).substr(0, dot);

  std::string inputFullName = settings.inputPath.Str() + context->inputName.Str();
  if (target.data != nullptr) {
    OpenMemory(reader, target.data, target.size);
  } else {
    Open(reader, inputFullName);
  }

  platform::ConsoleWriteLine();
  std::uint8_t b0 = ReadByte(reader);
  std::uint8_t b1 = ReadByte(reader);
  if (b0 != kSignature0 || b1 != kSignature1) {
    std::uint8_t b2 = ReadByte(reader);
    IdentifyFile(context->inputName.View(), b0, b1, b2);
    return;
  }

  std::uint8_t major = ReadByte(reader);
  std::uint8_t minor = ReadByte(reader);
  context->versionText = VersionText(major, minor);
  platform::ConsoleWriteLine(context->inputName.Str() + " was complied with version " +
                             context->versionText.Str() + " of FOXPRO");
  if (context->versionText.View() > std::string_view("1.01")) {
    platform::ConsoleWriteLine("A newer version of FOXPRO may have been used");
  }

  Seek(reader, kProcTableField);
  context->procTableOffset = ReadLong(reader);
  Seek(reader, kDebugField);
  context->debugOffset = ReadLong(reader);
  context->noDebug = context->debugOffset == 0;
  if (!context->noDebug) {
    context->areaLimit = context->debugOffset;
    Seek(reader, kLineCountField);
    context->sourceLineCount = static_cast<std::int16_t>(ReadWord(reader) - 1);
  } else {
    context->areaLimit = Size(reader);
  }
  Seek(reader, kMainBlock);
  context->blockEnd = static_cast<std::int64_t>(ReadWord(reader)) + kMainBlock;

  std::string baseName = context->baseName.Str();
  driver::OpenOutput(*context, outputPath, baseName, extension.View());
  platform::ConsoleWriteLine("Tavrining: " + inputFullName);
  platform::ConsoleWriteLine("       TO: " + outputPath + baseName + extension.Str());

  if (settings.informationFile) {
    if (!OnScreen(settings)) {
      platform::ConsoleWriteLine(" Creating: " + outputPath + baseName + kInfoExtension + " Information File");
    }
    driver::OpenInformationFile(*context, outputPath, baseName, kInfoExtension);
  }

  context->procName = "MAIN";
  decode::LoadNameTable(*context);
  if (!OnScreen(settings)) platform::ConsoleWrite("- Recovering ");
  Seek(reader, kMainBlock + 2);
  DecodeLines(*context, context->blockEnd);
  report::WriteInformationHeader(*context);

  if (context->procTableOffset > 0) {
    ReadProcedureEntry(*context);
    while (context->procOffset > 0) {
      platform::CheckUserBreak();
      if (static_cast<std::int64_t>(context->procOffset) + 2 < context->areaLimit) {
        Seek(reader, context->procOffset);
        context->blockEnd = static_cast<std::int64_t>(ReadWord(reader)) + context->procOffset;
        if (!OnScreen(settings)) platform::ConsoleWriteLine();
        decode::LoadNameTable(*context);
        if (!OnScreen(settings)) platform::ConsoleWrite("- Recovering ");
        DecodeProcedure(*context);
        report::WriteProcedureNames(*context);
      }
      ReadProcedureEntry(*context);
    }
  }
  if (!OnScreen(settings)) platform::ConsoleWriteLine();

  WriteSummary(*context, inputFullName);
  driver::CloseInformationFile(*context);
  driver::WriteOutputTrailer(*context);
}

}  // namespace

void DecodeFile(std::string_view foundName) { RunDecode(foundName, RunTarget{}); }

void DecodeMemory(std::string_view foundName, const std::uint8_t* data, std::size_t size, std::string* decoded,
                  std::string* information) {
  static const std::uint8_t kNoBytes = 0;
  RunTarget target;
  target.data = data != nullptr ? data : &kNoBytes;
  target.size = data != nullptr ? size : 0;
  std::string decodedSink, informationSink;
  target.decoded = decoded != nullptr ? decoded : &decodedSink;
  target.information = information != nullptr ? information : &informationSink;
  RunDecode(foundName, target);
}

}  // namespace fxp
