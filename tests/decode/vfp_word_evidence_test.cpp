// The Visual FoxPro words checked against the evidence of the study forms
// and programs: each row of the table is a code in its context (the
// command, and the object its first clause names or its SET keyword, or a
// function page, SET keyword, command or system variable) and a word its
// source writes where the code stands, with how often. Where the evidence
// settles a code, the decoder gives that word or its marker, never another
// word; where it is split, the decoder's word is one of the words seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "decode/vfp_words.h"

namespace {

struct Evidence {
  std::string word;
  int count = 0;
};

using Key = std::tuple<std::string, int, int, int>;  // kind or command, object, SET keyword, code

std::map<Key, std::vector<Evidence>> ReadEvidence(int* rows) {
  std::map<Key, std::vector<Evidence>> table;
  std::ifstream in(std::string(TAVRIN_SOURCE_DIR) + "/tests/decode/data/vfp_word_evidence.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, object, setKeyword, code, word, count;
    std::getline(fields, kind, '\t');
    std::getline(fields, object, '\t');
    std::getline(fields, setKeyword, '\t');
    std::getline(fields, code, '\t');
    std::getline(fields, word, '\t');
    std::getline(fields, count, '\t');
    table[{kind, std::stoi(object), std::stoi(setKeyword), std::stoi(code, nullptr, 16)}].push_back(
        {word, std::stoi(count)});
    ++*rows;
  }
  return table;
}

std::string_view WordOf(const Key& key) {
  const auto& [kind, object, setKeyword, code] = key;
  auto byte = static_cast<std::uint8_t>(code);
  if (kind == "C") return decode::VfpCommandWord(byte);
  if (kind == "S") return decode::VfpSetWord(byte);
  if (kind == "F") return decode::VfpFunctionWord(byte);
  if (kind == "G") return decode::VfpSecondPageWord(byte);
  if (kind == "T") return decode::VfpThirdPageWord(byte);
  if (kind == "V") return decode::VfpSystemVariableWord(byte);
  return decode::VfpClauseWord(static_cast<std::uint8_t>(std::stoi(kind, nullptr, 16)), object, setKeyword, byte);
}

// The language reads a word on its first four letters: a source may write
// it shorter (to four) or longer. Some codes have two spellings the
// compiler stores alike.
bool SameWord(std::string_view decoded, std::string_view source) {
  if (decoded == source) return true;
  if (decoded.size() >= 4 && source.size() >= 4 && decoded.substr(0, 4) == source.substr(0, 4)) return true;
  static constexpr std::pair<std::string_view, std::string_view> kSpellings[] = {
      {"CNT", "COUNT"}, {"NOEDIT", "NOMODIFY"}, {"DBF", "TABLE"}};
  for (const auto& [one, other] : kSpellings) {
    if ((decoded == one && source.substr(0, 4) == other.substr(0, 4)) ||
        (decoded == other && source.substr(0, std::min<std::size_t>(source.size(), one.size())) == one)) {
      return true;
    }
  }
  return false;
}

TEST(VfpWordEvidence, NoCodeGivesAWordItsEvidenceContradicts) {
  int rows = 0;
  std::map<Key, std::vector<Evidence>> table = ReadEvidence(&rows);
  ASSERT_GT(rows, 100) << "the evidence table is missing or cut";
  for (const auto& [key, seen] : table) {
    if (std::get<0>(key) == "M") continue;  // menu names are checked whole, below
    std::string_view word = WordOf(key);
    if (word.empty()) continue;  // the marker: never wrong
    int total = 0;
    for (const Evidence& e : seen) total += e.count;
    const Evidence& top = seen.front();  // rows list a key's words by count, most first
    std::ostringstream where;
    where << std::get<0>(key) << " object " << std::get<1>(key) << " SET " << std::get<2>(key) << " code "
          << std::hex << std::get<3>(key) << ": gives " << word;
    if (top.count * 5 >= total * 4 && total >= 3) {
      EXPECT_TRUE(SameWord(word, top.word)) << where.str() << ", the evidence says " << top.word;
    } else {
      bool any = false;
      for (const Evidence& e : seen) any = any || SameWord(word, e.word);
      EXPECT_TRUE(any) << where.str() << ", a word the evidence never shows";
    }
  }
}

// Menu names share their first letters (MED_UNDO, MED_REDO), so they are
// compared whole. Their rows' context is the compiler release of the object
// the evidence comes from; the decoder's name for a code must be the one
// name every object shows for it, across releases, or the marker.
TEST(VfpWordEvidence, MenuNamesAgreeWithEveryObjectOrKeepTheMarker) {
  int rows = 0;
  std::map<Key, std::vector<Evidence>> table = ReadEvidence(&rows);
  std::map<int, std::vector<std::string>> namesByCode;
  for (const auto& [key, seen] : table) {
    if (std::get<0>(key) != "M") continue;
    for (const Evidence& e : seen) namesByCode[std::get<3>(key)].push_back(e.word);
  }
  ASSERT_GT(namesByCode.size(), 50u) << "the menu rows of the evidence table are missing";
  for (const auto& [code, names] : namesByCode) {
    std::string_view word = decode::VfpMenuWord(static_cast<std::uint8_t>(code));
    if (word.empty()) continue;
    for (const std::string& name : names) {
      EXPECT_EQ(word, name) << "menu code " << std::hex << code << " gives " << word << ", an object's source says "
                            << name;
    }
  }
}

}  // namespace
