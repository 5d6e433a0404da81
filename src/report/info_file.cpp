#include "report/info_file.h"

#include <string>
#include <type_traits>

#include "decode/string_utils.h"
#include "driver/output.h"
#include "driver/settings.h"
#include "platform/clock.h"
#include "screen/record_sort.h"

namespace report {
namespace {

// The sort moves the names as raw records.
static_assert(std::is_trivially_copyable_v<decode::NameText>);

bool Wanted(const fxp::DecodeContext& context) {
  return context.settings != nullptr && context.settings->informationFile && context.infoFile != nullptr;
}

int CompareNames(const void* a, const void* b) {
  return screen::CompareText(static_cast<const decode::NameText*>(a)->View(),
                             static_cast<const decode::NameText*>(b)->View());
}


// One paragraph: the block's title line, its names in sorted order, an empty line.
void WriteNameList(fxp::DecodeContext& context, bool mainProgram) {
  driver::TextOutput& out = *context.infoFile;
  std::string title = "> ";
  title += mainProgram ? std::string("The main program") : decode::UpperCaseText(context.procName.View()).Str();
  title += " contained ";
  fxp::NameTable& names = context.names;
  if (names.lastIndex < 0) {
    driver::WriteLine(out, title + "no variable names.");
  } else {
    driver::WriteLine(out, title + "the following variable names:");
    // The block is fully decoded, so its table may be put in order in place.
    std::size_t count = static_cast<std::size_t>(names.lastIndex) + 1;
    screen::SortRecords(names.entries.data(), count, sizeof(decode::NameText), CompareNames);
    for (std::size_t i = 0; i < count; ++i) driver::WriteLine(out, "   " + names.entries[i].Str());
  }
  driver::WriteLine(out, "");
}

}  // namespace

std::string RunDateText(const platform::Date& date) {
  return std::to_string(date.month) + "-" + std::to_string(date.day) + "-" + std::to_string(date.year);
}

void WriteInformationHeader(fxp::DecodeContext& context) {
  if (!Wanted(context)) return;
  driver::TextOutput& out = *context.infoFile;
  driver::WriteLine(out, "Input file:  " + context.inputName.Str() + "        Version: " + context.versionText.Str());
  driver::WriteLine(out, "Output file: " + context.baseName.Str() + context.settings->outputExtension.Str() +
                             "        Date: " + RunDateText(platform::LocalDate()));
  driver::WriteLine(out, "");
  driver::WriteLine(out, "The program was compiled with FOXPRO.");
  if (context.noDebug) {
    driver::WriteLine(out, "The NODEBUG option was selected at compilation.");
  } else {
    driver::WriteLine(out, "Debugging info was included in the compiled file.");
    driver::WriteLine(out, "There were " + std::to_string(context.sourceLineCount) + " original lines of code.");
  }
  driver::WriteLine(out, "");
  WriteNameList(context, true);
}

void WriteProcedureNames(fxp::DecodeContext& context) {
  if (!Wanted(context)) return;
  WriteNameList(context, false);
}

}  // namespace report
