// The FE F2 word tables against the readings that compiled statements
// settle (tests/decode/evidence/foxpro2_codes.tsv): in the context a code
// was seen in, its lookup gives the word the source has there or a marker,
// never another word.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "decode/decode_context.h"
#include "decode/keyword_tables.h"
#include "format/format.h"

namespace {

using decode::DecodeContext;

struct EvidenceRow {
  int line = 0;
  std::string table, command, before, code, word;
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::uint8_t Hex(const std::string& text) { return static_cast<std::uint8_t>(std::stoi(text, nullptr, 16)); }

std::vector<EvidenceRow> ReadEvidence() {
  std::ifstream in(std::string(TAVRIN_SOURCE_DIR) + "/tests/decode/evidence/foxpro2_codes.tsv");
  std::vector<EvidenceRow> rows;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells = Split(line, '\t');
    if (cells.size() < 5) {
      ADD_FAILURE() << "evidence line " << number << " has " << cells.size() << " cells";
      continue;
    }
    rows.push_back({number, cells[0], cells[1], cells[2], cells[3], cells[4]});
  }
  return rows;
}

bool IsMarker(const std::string& word) { return word.find("UNK_") != std::string::npos; }

DecodeContext FoxPro2Context() {
  DecodeContext context;
  context.rules = format::RulesOf(format::CompiledFormat::FoxPro2);
  return context;
}

// Reads a clause row's line as the line decoder does: the command word, then
// the clauses before the code in turn. An empty text: the context read as
// the row says; otherwise what read differently.
std::string ReadClauseRow(const EvidenceRow& row, std::string& word) {
  DecodeContext context = FoxPro2Context();
  context.lineCommand = Hex(row.command);
  std::string line = decode::CommandWord(context, context.lineCommand).Str();
  context.lineText = line;
  if (row.before != "-") {
    for (const std::string& step : Split(row.before, ' ')) {
      std::size_t equals = step.find('=');
      std::string code = step.substr(0, equals);
      std::string expected = step.substr(equals + 1);
      std::string read;
      if (code == "SET") {
        context.setKeyword = Hex(expected);
        read = decode::SetWord(context, context.setKeyword).Str();
      } else {
        read = decode::ClauseWord(context, Hex(code)).Str();
        if (read != expected) return "before it, " + code + " reads " + read + ", not " + expected;
      }
      line += " " + read;
      context.lineText = line;
    }
  }
  word = decode::ClauseWord(context, Hex(row.code)).Str();
  return "";
}

TEST(FoxPro2Evidence, NoCodeReadsAWordItsEvidenceContradicts) {
  std::vector<EvidenceRow> rows = ReadEvidence();
  ASSERT_FALSE(rows.empty());
  for (const EvidenceRow& row : rows) {
    DecodeContext context = FoxPro2Context();
    std::string word;
    std::string problem;
    if (row.table == "clause") {
      problem = ReadClauseRow(row, word);
    } else if (row.table == "function2") {
      word = decode::SecondPageFunctionWord(context, Hex(row.code)).Str();
    } else if (row.table == "command") {
      word = decode::CommandWord(context, Hex(row.code)).Str();
    } else if (row.table == "set") {
      word = decode::SetWord(context, Hex(row.code)).Str();
    } else if (row.table == "sysvar") {
      word = decode::SystemVariableWord(context, Hex(row.code)).Str();
    } else {
      problem = "an unknown table " + row.table;
    }
    // Words are compared as the decoded text has them, without the space a
    // marker or a word may carry in front.
    std::size_t start = word.find_first_not_of(' ');
    word = start == std::string::npos ? "" : word.substr(start);
    EXPECT_EQ(problem, "") << "evidence line " << row.line;
    EXPECT_TRUE(word == row.word || IsMarker(word))
        << "evidence line " << row.line << ": " << row.table << " " << row.code << " reads " << word
        << ", the source has " << row.word;
  }
}

}  // namespace
