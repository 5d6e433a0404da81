#include "report/info_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "output/output.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "text/string_utils.h"

namespace report {
namespace {

// The sort moves raw records: each name is copied into one, with a key that
// orders as CompareText does. Every byte is flipped at its top bit, so that
// the signed order of the bytes becomes the order of the key's unsigned
// digits, and the unused places hold 0; the key is read most significant
// byte first. A name that begins another one has the smaller key (the other
// one's next byte is at least 0) or the same key, and then the smaller
// length. Names hold neither NUL nor space, so the key gives back the name.
struct SortedName {
  std::uint64_t high;   // bytes 0 to 7
  std::uint16_t low;    // bytes 8 and 9
  std::uint8_t length;
};
static_assert(std::is_trivially_copyable_v<SortedName>);
static_assert(text::NameText::capacity == 10);

constexpr std::uint8_t kSignFlip = 0x80;

SortedName SortRecordOf(const decode::NameEntry& entry) {
  std::string_view name = entry.View();
  if constexpr (std::endian::native == std::endian::little) {
    // The first eight bytes as one word: flipped, those past the name
    // cleared, and turned so that the first byte is the most significant.
    // The entry's room past its name is read but masked away.
    std::uint64_t word;
    std::memcpy(&word, entry.chars.data(), 8);
    word ^= 0x8080808080808080u;
    if (name.size() < 8) word &= (std::uint64_t{1} << (8 * name.size())) - 1;
    SortedName record{__builtin_bswap64(word), 0, static_cast<std::uint8_t>(name.size())};
    std::uint16_t eighth = name.size() > 8 ? static_cast<std::uint8_t>(name[8]) ^ kSignFlip : 0;
    std::uint16_t ninth = name.size() > 9 ? static_cast<std::uint8_t>(name[9]) ^ kSignFlip : 0;
    record.low = static_cast<std::uint16_t>((eighth << 8) | ninth);
    return record;
  }
  std::array<std::uint8_t, 10> key{};
  for (std::size_t i = 0; i < name.size(); ++i) key[i] = static_cast<std::uint8_t>(name[i]) ^ kSignFlip;
  SortedName record{0, 0, static_cast<std::uint8_t>(name.size())};
  for (std::size_t i = 0; i < 8; ++i) record.high = (record.high << 8) | key[i];
  record.low = static_cast<std::uint16_t>((key[8] << 8) | key[9]);
  return record;
}

// The name of a record after "   ", as the paragraph writes it.
std::string_view NameLine(const SortedName& record, std::array<char, 13>& line) {
  line[0] = line[1] = line[2] = ' ';
  if constexpr (std::endian::native == std::endian::little) {
    // All ten places are written back in two steps; only the name's are shown.
    std::uint64_t word = __builtin_bswap64(record.high) ^ 0x8080808080808080u;
    std::memcpy(line.data() + 3, &word, 8);
    line[11] = static_cast<char>((record.low >> 8) ^ kSignFlip);
    line[12] = static_cast<char>((record.low & 0xFF) ^ kSignFlip);
    return std::string_view(line.data(), 3 + record.length);
  }
  for (std::size_t i = 0; i < record.length; ++i) {
    std::uint8_t byte = i < 8 ? static_cast<std::uint8_t>(record.high >> (8 * (7 - i)))
                              : static_cast<std::uint8_t>(record.low >> (8 * (9 - i)));
    line[3 + i] = static_cast<char>(byte ^ kSignFlip);
  }
  return std::string_view(line.data(), 3 + record.length);
}

// Records that are equal hold equal names, so any sort gives the same
// paragraph; the standard one compares the keys inline.
bool NameBefore(const SortedName& x, const SortedName& y) {
  if (x.high != y.high) return x.high < y.high;
  if (x.low != y.low) return x.low < y.low;
  return x.length < y.length;
}

bool Wanted(const decode::DecodeContext& context) {
  return context.settings != nullptr && context.settings->informationFile && context.infoFile != nullptr;
}

// A paragraph's title line: the block, and whether its names follow.
void WriteListTitle(output::TextOutput& out, bool mainProgram, std::string_view block, bool hasNames) {
  std::string title = "> ";
  title += mainProgram ? std::string("The main program") : text::UpperCaseText(block).Str();
  title += hasNames ? " contained the following variable names:" : " contained no variable names.";
  output::WriteLine(out, title);
}

// One paragraph: the block's title line, its names in sorted order, an empty line.
void WriteNameList(decode::DecodeContext& context, bool mainProgram) {
  output::TextOutput& out = *context.infoFile;
  decode::NameTable& names = context.names;
  WriteListTitle(out, mainProgram, context.procName.View(), names.lastIndex >= 0);
  if (names.lastIndex >= 0) {
    // One buffer for every block of this thread: the table holds at most
    // kNameCapacity names.
    static thread_local std::array<SortedName, decode::kNameCapacity> sorted;
    std::size_t count = static_cast<std::size_t>(names.lastIndex) + 1;
    for (std::size_t i = 0; i < count; ++i) sorted[i] = SortRecordOf(names.entries[i]);
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(count), NameBefore);
    std::array<char, 13> line;
    for (std::size_t i = 0; i < count; ++i) output::WriteLine(out, NameLine(sorted[i], line));
  }
  output::WriteLine(out, "");
}

}  // namespace

std::string RunDateText(const platform::Date& date) {
  return std::to_string(date.month) + "-" + std::to_string(date.day) + "-" + std::to_string(date.year);
}

// The input and output lines, an empty line, and which compiler it was.
void WriteFileLines(decode::DecodeContext& context, std::string_view compiler) {
  output::TextOutput& out = *context.infoFile;
  output::WriteLine(out, "Input file:  " + context.inputName.Str() + "        Version: " + context.header.versionText.Str());
  output::WriteLine(out, "Output file: " + context.baseName.Str() + context.settings->outputExtension.Str() +
                             "        Date: " + RunDateText(platform::LocalDate()));
  output::WriteLine(out, "");
  output::WriteLine(out, "The program was compiled with " + std::string(compiler) + ".");
}

void WriteInformationHeader(decode::DecodeContext& context) {
  if (!Wanted(context)) return;
  output::TextOutput& out = *context.infoFile;
  WriteFileLines(context, "FOXPRO");
  if (context.header.decrypted) {
    output::WriteLine(out, "The file was scrambled: it was decrypted with key $" +
                               text::HexByte(static_cast<std::uint8_t>(context.header.decryptionKey >> 8)).Str() +
                               text::HexByte(static_cast<std::uint8_t>(context.header.decryptionKey)).Str() +
                               " and its header rebuilt.");
  }
  if (context.header.noDebug) {
    output::WriteLine(out, "The NODEBUG option was selected at compilation.");
  } else {
    output::WriteLine(out, "Debugging info was included in the compiled file.");
    output::WriteLine(out, "There were " + std::to_string(context.header.sourceLineCount) + " original lines of code.");
  }
  output::WriteLine(out, "");
  WriteNameList(context, true);
}

void WriteVfpInformationHeader(decode::DecodeContext& context, std::uint32_t sourceLines) {
  if (!Wanted(context)) return;
  output::TextOutput& out = *context.infoFile;
  const format::FileHeader& header = context.header;
  WriteFileLines(context, "Visual FoxPro");
  if (header.encrypted) {
    output::WriteLine(out, "The file was encrypted: it was decrypted with key $" +
                               text::HexByte(static_cast<std::uint8_t>(header.decryptionKey >> 8)).Str() +
                               text::HexByte(static_cast<std::uint8_t>(header.decryptionKey)).Str() + " and tables of " +
                               std::to_string(header.decryptionLengths[0]) + " and " +
                               std::to_string(header.decryptionLengths[1]) + " bytes, and its header rebuilt (release read as $20).");
  }
  if (!header.object.sourcePath.empty()) {
    output::WriteLine(out, "It was compiled from " + std::string(header.object.sourcePath) + ".");
  }
  if (header.object.noDebug) {
    output::WriteLine(out, "It was compiled without debug information: all the code is there, no line numbers.");
  } else if (header.noDebug) {
    output::WriteLine(out, "The file holds no line numbers.");
  } else {
    output::WriteLine(out, "Debugging info was included in the compiled file.");
    output::WriteLine(out, "There were " + std::to_string(sourceLines) + " original lines of code.");
  }
  output::WriteLine(out, std::to_string(header.object.procedures.size()) + " procedures and methods, " +
                             std::to_string(header.object.classes.size()) + " classes.");
  output::WriteLine(out, "");
}

void WriteVfpBlockNames(decode::DecodeContext& context, const decode::VfpBlockNames& block) {
  if (!Wanted(context)) return;
  output::TextOutput& out = *context.infoFile;
  WriteListTitle(out, block.title.empty(), block.title, !block.names.empty());
  if (!block.names.empty()) {
    // In the order of the other formats' lists: bytes compared as signed.
    std::vector<std::string_view> sorted(block.names.begin(), block.names.end());
    std::sort(sorted.begin(), sorted.end(), [](std::string_view a, std::string_view b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<signed char>(x) < static_cast<signed char>(y);
      });
    });
    for (std::string_view name : sorted) output::WriteLine(out, "   " + std::string(name));
  }
  output::WriteLine(out, "");
}

void WriteFormInformation(decode::DecodeContext& context, bool library, const form::ClassCodeResult& result) {
  if (!Wanted(context)) return;
  output::TextOutput& out = *context.infoFile;
  WriteFileLines(context, std::string("Visual FoxPro, as a ") + (library ? "class library" : "form"));
  std::size_t noDebug = 0, compared = 0, agreeing = 0, statements = 0;
  for (const form::ClassSummary& summary : result.classes) {
    noDebug += summary.noDebugObjects;
    compared += summary.compared;
    agreeing += summary.agreeing;
    statements += summary.statements;
  }
  if (noDebug > 0) {
    output::WriteLine(out, std::to_string(noDebug) +
                               " objects were compiled without debug information: all their code is there, no line numbers.");
  }
  output::WriteLine(out, std::to_string(result.classes.size()) + " classes, " + std::to_string(statements) +
                             " decoded method statements.");
  output::WriteLine(out, "");
  output::WriteLine(out, "Statements that agree with METHODS as written (case, spacing, quotes, operator spellings and command"
                         " words past four letters aside):");
  for (const form::ClassSummary& summary : result.classes) {
    std::string line = "   " + summary.name + ": " + std::to_string(summary.objects) + " objects, " +
                       std::to_string(summary.methods) + " methods, " + std::to_string(summary.statements) +
                       " statements";
    if (summary.compared > 0) {
      line += ", " + std::to_string(summary.agreeing) + " of " + std::to_string(summary.compared) + " agree";
    } else if (summary.statements > 0) {
      line += ", no METHODS to compare with";
    }
    if (summary.unreadObjectCode > 0) line += ", " + std::to_string(summary.unreadObjectCode) + " OBJCODE not read";
    output::WriteLine(out, line);
  }
  if (compared > 0) {
    output::WriteLine(out, "   In all: " + std::to_string(agreeing) + " of " + std::to_string(compared) + " agree.");
  } else {
    output::WriteLine(out, "   No METHODS to compare with.");
  }
  if (!result.restored.empty()) {
    output::WriteLine(out, std::to_string(result.restored.size()) + " objects have compiled methods and empty METHODS.");
  }
  output::WriteLine(out, "");
}

void WriteProcedureNames(decode::DecodeContext& context) {
  if (!Wanted(context)) return;
  WriteNameList(context, false);
}

}  // namespace report
