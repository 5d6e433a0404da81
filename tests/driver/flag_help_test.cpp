// The help, the manual page and the README list the same flags with the
// same texts, in the same order: the list in the program is the one source.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/flag_help.h"
#include "platform/console.h"
#include "support/decode_harness.h"

namespace {

struct Entry {
  std::string flags;
  std::string text;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
  return out << "{" << entry.flags << " | " << entry.text << "}";
}

std::vector<std::string> SourceLines(const std::string& relative) {
  std::ifstream in(std::string(TAVRIN_SOURCE_DIR) + "/" + relative);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Entry> ProgramList() {
  std::vector<Entry> entries;
  for (const driver::FlagHelp& flag : driver::FlagHelpList()) entries.push_back({std::string(flag.flags), std::string(flag.text)});
  return entries;
}

// A roff tag line such as `.BI \-E ext` or `.BR \-? ", " ?`: its words
// joined, quotes dropped, "\-" read as "-".
std::string RoffTag(const std::string& line) {
  std::string words = line.substr(line.find(' ') + 1);
  std::string tag;
  bool quoted = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    char c = words[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\' && i + 1 < words.size() && words[i + 1] == '-') {
      tag += '-';
      ++i;
    } else if (c != ' ' || quoted) {
      tag += c;
    }
  }
  return tag;
}

// The tag and the first line of every entry of the OPTIONS section.
std::vector<Entry> ManualList() {
  std::vector<std::string> lines = SourceLines("docs/tavrin.1");
  std::vector<Entry> entries;
  bool inOptions = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(".SH")) inOptions = lines[i] == ".SH OPTIONS";
    if (!inOptions || lines[i] != ".TP" || i + 2 >= lines.size()) continue;
    entries.push_back({RoffTag(lines[i + 1]), lines[i + 2]});
  }
  return entries;
}

// The rows of the README's flag table: | `-Eext` | text |.
std::vector<Entry> ReadmeList() {
  std::vector<Entry> entries;
  for (const std::string& line : SourceLines("README.md")) {
    if (!line.starts_with("| `-") && !line.starts_with("| `?")) continue;
    std::size_t split = line.find(" | ", 2);
    std::string flags = line.substr(2, split - 2);
    std::string text = line.substr(split + 3);
    if (text.ends_with(" |")) text.resize(text.size() - 2);
    std::erase(flags, '`');
    entries.push_back({flags, text});
  }
  return entries;
}

TEST(FlagHelp, ManualPageAndReadmeListWhatTheProgramLists) {
  std::vector<Entry> program = ProgramList();
  ASSERT_FALSE(program.empty());
  // A failure prints the entry the document lacks, ready to copy.
  EXPECT_EQ(ManualList(), program) << "docs/tavrin.1, OPTIONS: .TP / tag / text";
  EXPECT_EQ(ReadmeList(), program) << "README.md, the flag table";
}

TEST(FlagHelp, ManualPageNamesVisualFoxProFromItsNameLine) {
  std::vector<std::string> lines = SourceLines("docs/tavrin.1");
  auto name = std::find(lines.begin(), lines.end(), ".SH NAME");
  ASSERT_NE(name, lines.end());
  ASSERT_NE(name + 1, lines.end());
  EXPECT_NE(name[1].find("Visual FoxPro"), std::string::npos) << name[1];
}

// The test command is described by what it runs.
TEST(Readme, TheTestCommandSaysWhatItRunsAndHowLong) {
  std::vector<std::string> lines = SourceLines("README.md");
  auto marker = std::find(lines.begin(), lines.end(), "<!-- test-command -->");
  ASSERT_NE(marker, lines.end());
  std::string before;
  for (auto it = lines.begin(); it != marker; ++it) before += *it + " ";
  std::string description = before.substr(before.rfind("Build and run all tests"));
  for (const char* named : {"sanitizer", "fuzz", "60 seconds", "minutes"}) {
    EXPECT_NE(description.find(named), std::string::npos) << named << ": " << description;
  }
}

TEST(FlagHelp, HelpNamesTheCompiledTypesTheDefaultExtensionAndEveryFlag) {
  std::string screen;
  platform::ConsoleCapture(&screen);
  int code = testing_support::RunEndCode([] { driver::ShowHelp(); });
  platform::ConsoleCapture(nullptr);
  EXPECT_EQ(code, 0);
  for (const char* named : {".FXP", ".SPX", ".MPX", ".QPX", "Visual FoxPro", "without \".\" gets \".FXP\""}) {
    EXPECT_NE(screen.find(named), std::string::npos) << named;
  }
  // Every flag begins a line; its text follows, wrapped within 79 columns.
  std::string unwrapped;
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 79u) << line;
    std::size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos) unwrapped += line.substr(start) + " ";
  }
  for (const driver::FlagHelp& flag : driver::FlagHelpList()) {
    // A flag too long for its column stands on a line of its own.
    std::string head = "\n  " + std::string(flag.flags);
    EXPECT_TRUE(screen.find(head + " ") != std::string::npos || screen.find(head + "\n") != std::string::npos)
        << flag.flags;
    EXPECT_NE(unwrapped.find(std::string(flag.text)), std::string::npos) << flag.text;
  }
}

// The help's first paragraph, the manual page's DESCRIPTION and the
// README's opening paragraph each name every kind of file that is decoded
// (the flag texts name some of them too, so only those paragraphs count).
TEST(FlagHelp, HelpManualAndReadmeOpeningsNameEveryDecodedKind) {
  std::string screen;
  platform::ConsoleCapture(&screen);
  testing_support::RunEndCode([] { driver::ShowHelp(); });
  platform::ConsoleCapture(nullptr);
  std::size_t start = screen.find("\n\n", screen.find("Usage:"));
  std::string help = screen.substr(start, screen.find("\n\n", start + 2) - start);

  auto paragraph = [](const std::string& file, const std::string& first, const std::string& until) {
    std::string text;
    bool inside = false;
    for (const std::string& line : SourceLines(file)) {
      if (!inside && line.starts_with(first)) inside = true;
      else if (inside && line.starts_with(until)) break;
      if (inside) text += line + "\n";
    }
    return text;
  };
  const std::pair<const char*, std::string> documents[] = {
      {"help", help},
      {"docs/tavrin.1", paragraph("docs/tavrin.1", ".SH DESCRIPTION", ".PP")},
      {"README.md", paragraph("README.md", "Tavrin turns compiled", "## ")},
  };
  for (const auto& [where, text] : documents) {
    ASSERT_GT(text.size(), 200u) << where;
    for (const char* kind : {".FXP", ".SPX", ".MPX", ".QPX", ".SCX", ".VCX", ".APP", ".EXE", "Visual FoxPro",
                             "class libraries"}) {
      EXPECT_NE(text.find(kind), std::string::npos) << where << " lacks " << kind << ":\n" << text;
    }
  }
}

}  // namespace
