#include "report/info_file.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "decode/string_utils.h"
#include "driver/output.h"
#include "driver/settings.h"
#include "platform/clock.h"
#include "screen/record_sort.h"

namespace report {
namespace {

// The sort moves raw records: the names are copied into these for it.
struct SortedName {
  std::array<char, decode::NameText::capacity> chars;
  std::uint8_t length;
};
static_assert(std::is_trivially_copyable_v<SortedName>);

bool Wanted(const fxp::DecodeContext& context) {
  return context.settings != nullptr && context.settings->informationFile && context.infoFile != nullptr;
}

std::string_view NameOf(const SortedName& name) { return std::string_view(name.chars.data(), name.length); }

int CompareNames(const void* a, const void* b) {
  return screen::CompareText(NameOf(*static_cast<const SortedName*>(a)), NameOf(*static_cast<const SortedName*>(b)));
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
    // One buffer for every block: the table holds at most kNameCapacity names.
    static std::array<SortedName, fxp::kNameCapacity> sorted;
    std::size_t count = static_cast<std::size_t>(names.lastIndex) + 1;
    for (std::size_t i = 0; i < count; ++i) {
      const decode::NameText& name = names.entries[i];
      std::char_traits<char>::copy(sorted[i].chars.data(), name.chars.data(), name.Length());
      sorted[i].length = static_cast<std::uint8_t>(name.Length());
    }
    screen::SortRecords(sorted.data(), count, sizeof(SortedName), CompareNames);
    for (std::size_t i = 0; i < count; ++i) driver::WriteLine(out, "   " + std::string(NameOf(sorted[i])));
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
