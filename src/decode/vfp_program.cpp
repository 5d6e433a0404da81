#include "decode/vfp_program.h"

#include <algorithm>

#include "decode/indent.h"
#include "decode/vfp_record.h"
#include "output/output.h"
#include "platform/console.h"
#include "settings/settings.h"
#include "text/string_utils.h"

namespace decode {
namespace {

constexpr int kProgressColumn = 12;
constexpr std::string_view kSeparator = "********************";


void WriteProgramLine(DecodeContext& context, std::string_view line, bool error) {
  output::WriteLine(*context.output, line);
  ++context.lineCount;
  if (error) RecordErrorLine(context);
}

// The progress line of a block, as every format shows it off the screen.
void ShowProgress(DecodeContext& context, std::string_view title) {
  if (context.settings == nullptr || context.settings->device == settings::OutputDevice::Screen) return;
  text::ShortText shown = text::UpperCaseText(title);
  platform::ConsoleWrite(shown.View());
  // A name as long as the column or longer keeps a blank before the words.
  if (shown.Length() + 1 >= static_cast<std::size_t>(kProgressColumn)) platform::ConsoleWrite(" ");
  platform::ConsoleGotoColumn(kProgressColumn);
  platform::ConsoleWrite("Loading Variables - Recovering ");
  platform::ConsoleWriteLine();
}

std::span<const std::uint8_t> RecordAt(std::span<const std::uint8_t> buffer, std::size_t at) {
  return buffer.subspan(at, format::VfpWordAt(buffer, at));
}

// The records of a block, in order; the layout reader checked their chain.
template <typename Visit>
void ForEachRecord(std::span<const std::uint8_t> buffer, const format::VfpBlock& block, Visit visit) {
  for (std::size_t at = block.records; at < block.end;) {
    std::span<const std::uint8_t> record = RecordAt(buffer, at);
    visit(record);
    at += record.size();
  }
}

void WriteStatement(DecodeContext& context, std::span<const std::uint8_t> record,
                    std::span<const std::string_view> names, std::vector<std::string>* written = nullptr) {
  VfpStatement statement = DecodeVfpRecord(record, names);
  if (!statement.note.empty()) statement.text += " && " + statement.note;
  if (written != nullptr) written->push_back(statement.text);
  int level = context.settings != nullptr && context.settings->indent && record.size() > 2
                  ? IndentLevel(context.indent, record[2], statement.text)
                  : 0;
  if (level > 0) statement.text.insert(0, static_cast<std::size_t>(level), '\t');
  WriteProgramLine(context, statement.text, statement.error);
}

// Each block starts at the left margin, so that a block a damaged file
// never closes cannot push the lines after it to the right.
void WriteBlock(DecodeContext& context, std::span<const std::uint8_t> buffer, const format::VfpBlock& block,
                std::vector<std::string>* written = nullptr) {
  StartIndentBlock(context.indent, true);
  ForEachRecord(buffer, block,
                [&](std::span<const std::uint8_t> record) { WriteStatement(context, record, block.names, written); });
}

std::vector<VfpBlockNames> WriteProcedure(DecodeContext& context, std::span<const std::uint8_t> buffer,
                                          const format::VfpProcedure& procedure, std::string_view visibility,
                                          std::string title) {
  ShowProgress(context, title);
  WriteProgramLine(context, std::string(visibility) + "PROCEDURE " + std::string(procedure.name), false);
  WriteBlock(context, buffer, procedure.block);
  WriteProgramLine(context, "ENDPROC", false);
  return {VfpBlockNames{std::move(title), procedure.block.names}};
}

std::string_view Visibility(std::uint8_t command) {
  if (command == kVfpProtectedMethodEntry) return "PROTECTED ";
  if (command == kVfpHiddenMethodEntry) return "HIDDEN ";
  return {};
}

std::vector<VfpBlockNames> WriteClass(DecodeContext& context, std::span<const std::uint8_t> buffer,
                                      const format::VfpObject& object, std::size_t index) {
  const format::VfpClass& entry = object.classes[index];
  std::vector<VfpBlockNames> written;
  std::string title(entry.name);
  ShowProgress(context, title);
  // A parent from a class library is stored as class:library, the library
  // as the compiler found it; no class name holds a colon.
  std::string_view parent = entry.parent;
  std::size_t colon = parent.find(':');
  std::string head = "DEFINE CLASS " + std::string(entry.name) + " AS " + std::string(parent.substr(0, colon));
  if (colon != std::string_view::npos) head += " OF " + std::string(parent.substr(colon + 1));
  if (entry.OlePublic()) head += " OLEPUBLIC";
  WriteProgramLine(context, kSeparator, false);
  WriteProgramLine(context, head, false);

  // The body's statements; the method entries at its end say how each
  // method was declared.
  std::vector<std::uint8_t> declared(object.procedures.size(), 0);
  StartIndentBlock(context.indent, true);
  ForEachRecord(buffer, entry.block, [&](std::span<const std::uint8_t> record) {
    std::uint32_t method = VfpMethodEntryIndex(record);
    if (method >= 1 && method <= object.procedures.size() && object.procedures[method - 1].classIndex == index &&
        object.procedures[method - 1].kind == format::VfpProcedureKind::Method) {
      declared[method - 1] = record[2];
      return;
    }
    WriteStatement(context, record, entry.block.names);
  });
  written.push_back({title, entry.block.names});

  for (std::size_t i = 0; i < object.procedures.size(); ++i) {
    const format::VfpProcedure& procedure = object.procedures[i];
    if (procedure.kind != format::VfpProcedureKind::Method || procedure.classIndex != index) continue;
    std::vector<VfpBlockNames> method = WriteProcedure(context, buffer, procedure, Visibility(declared[i]),
                                                       title + "." + std::string(procedure.name));
    written.insert(written.end(), method.begin(), method.end());
  }
  WriteProgramLine(context, "ENDDEFINE", false);
  WriteProgramLine(context, "*", false);
  return written;
}

}  // namespace

std::vector<VfpUnit> VfpSourceOrder(const format::VfpObject& object) {
  std::vector<VfpUnit> order{{VfpUnitKind::Main, 0}};
  std::size_t nextClass = 0;
  for (std::size_t i = 0; i < object.procedures.size(); ++i) {
    const format::VfpProcedure& procedure = object.procedures[i];
    if (procedure.kind == format::VfpProcedureKind::Procedure) {
      order.push_back({VfpUnitKind::Procedure, i});
      continue;
    }
    // A method's class, and the classes before it not yet written.
    for (; nextClass <= procedure.classIndex && nextClass < object.classes.size(); ++nextClass) {
      order.push_back({VfpUnitKind::Class, nextClass});
    }
  }
  for (; nextClass < object.classes.size(); ++nextClass) order.push_back({VfpUnitKind::Class, nextClass});
  return order;
}

std::vector<VfpBlockNames> DecodeVfpUnit(DecodeContext& context, std::span<const std::uint8_t> buffer,
                                         const format::VfpObject& object, const VfpUnit& unit) {
  switch (unit.kind) {
    case VfpUnitKind::Main:
      ShowProgress(context, "MAIN");
      WriteBlock(context, buffer, object.main);
      return {VfpBlockNames{{}, object.main.names}};
    case VfpUnitKind::Procedure: {
      WriteProgramLine(context, kSeparator, false);
      const format::VfpProcedure& procedure = object.procedures[unit.index];
      std::vector<VfpBlockNames> written =
          WriteProcedure(context, buffer, procedure, {}, std::string(procedure.name));
      WriteProgramLine(context, "*", false);
      return written;
    }
    case VfpUnitKind::Class:
      return WriteClass(context, buffer, object, unit.index);
  }
  return {};
}

void WriteVfpLine(DecodeContext& context, std::string_view line, bool error) { WriteProgramLine(context, line, error); }

void WriteVfpStatements(DecodeContext& context, std::span<const std::uint8_t> buffer, const format::VfpBlock& block,
                        std::vector<std::string>* written) {
  WriteBlock(context, buffer, block, written);
}

std::uint32_t VfpSourceLines(std::span<const std::uint8_t> buffer, const format::VfpObject& object) {
  std::uint32_t last = 0;
  format::ForEachVfpBlock(object, [&](const format::VfpBlock& block) {
    for (std::uint32_t line : format::VfpRecordLines(buffer, object, block)) last = std::max(last, line);
  });
  return last;
}

}  // namespace decode
