// form_match: how many decoded method statements of the forms and class
// libraries under a folder say what their METHODS memo says. Each object
// whose OBJCODE and METHODS are both kept is decoded as the program it is
// and measured as statement_match measures a program against its source,
// with METHODS as the source and OBJCODE's line table guiding the pairing.
//
//   form_match [-v] [--kinds N] [--headers DIR] FOLDER
//
// The #DEFINEs of the headers a form includes (RESERVED8) are looked for by
// file name below the repository's folder, or below DIR/<repository> when
// --headers is given (the study folders keep no headers).
// Prints one line per repository (the first folder below FOLDER), the
// total, and the most common kinds of mismatch by command word with an
// example each; -v lists every mismatch.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "compiled_lines.h"
#include "decode/decode_context.h"
#include "decode/vfp_program.h"
#include "form/form_file.h"
#include "format/formats.h"
#include "output/output.h"
#include "platform/console.h"
#include "platform/run_end.h"
#include "run/decode_file.h"
#include "settings/settings.h"
#include "statement_align.h"
#include "statement_compare.h"
#include "statement_text.h"

namespace {

struct Tally {
  long forms = 0, objects = 0, excluded = 0, unread = 0;
  long statements = 0, agreed = 0, missing = 0;
};

struct Kind {
  long count = 0;
  std::string example;
};

bool ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Clean(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

// The memo beside a table, whatever its case.
std::filesystem::path MemoBeside(const std::filesystem::path& table) {
  std::string want = Upper(table.filename().string());
  want.back() = 'T';
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(table.parent_path(), ec)) {
    if (entry.is_regular_file(ec) && Upper(entry.path().filename().string()) == want) return entry.path();
  }
  return {};
}

// The object decoded as a program, framed as a decoded file frames its
// blocks; as the form decoder reads OBJCODE, every release the layout
// reads is taken (also 1B, which no loose file is taken as).
std::string DecodeObject(std::span<const std::uint8_t> code) {
  format::VfpObject object = format::ReadVfpObject(code, 0, format::VfpWrapping::FullFile);
  if (!object.read) return {};
  std::string decoded, screen;
  auto context = std::make_unique<decode::DecodeContext>();
  output::TextOutput capture;
  output::OpenCapture(capture, &decoded);
  context->output = &capture;
  context->settings = &settings::TheSettings();
  context->rules = format::RulesOf(format::CompiledFormat::VisualFoxPro);
  platform::ConsoleCapture(&screen);
  for (const decode::VfpUnit& unit : decode::VfpSourceOrder(object)) decode::DecodeVfpUnit(*context, code, object, unit);
  output::CloseOutput(capture);
  platform::ConsoleCapture(nullptr);
  return decoded;
}

// Every header below the repository's folder by its upper-case file name:
// the path a form's #INCLUDE names is the compiling machine's.
std::map<std::string, std::filesystem::path> HeadersBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::filesystem::path> headers;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (Upper(it->path().extension().string()) == ".H") headers.emplace(Upper(it->path().filename().string()), it->path());
  }
  return headers;
}

// The #DEFINEs of the headers the form includes, and of those they include;
// a header not found leaves source.includes set, so that a literal standing
// for one of its names counts as compiler-changed.
void ReadHeaders(match::SourceText& source, std::vector<std::string> pending,
                 const std::map<std::string, std::filesystem::path>& headers, const match::Dialect& dialect) {
  bool missing = false;
  std::vector<std::string> seen;
  for (std::size_t k = 0; k < pending.size() && k < 64; ++k) {
    std::string name = pending[k];
    std::size_t slash = name.find_last_of("/\\:");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0' || name.back() == '\r' || name.back() == '\n')) name.pop_back();
    name = Upper(name);
    if (name.empty()) continue;
    auto found = headers.find(name);
    std::vector<std::uint8_t> bytes;
    if (found == headers.end() || !ReadAll(found->second, bytes)) {
      missing = true;
      continue;
    }
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    match::SourceText header = match::ReadSource(std::string(bytes.begin(), bytes.end()), dialect);
    match::AddIncludedDefines(source, header);
    pending.insert(pending.end(), header.includeFiles.begin(), header.includeFiles.end());
  }
  source.includes = missing;
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false;
  std::size_t kinds = 15;
  std::string folder, headerRoot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-v") verbose = true;
    else if (a == "--headers" && i + 1 < argc) headerRoot = argv[++i];
    else if (a == "--kinds" && i + 1 < argc) kinds = static_cast<std::size_t>(std::stoul(argv[++i]));
    else if (folder.empty()) folder = a;
    else {
      std::cerr << "usage: form_match [-v] [--kinds N] FOLDER\n";
      return 2;
    }
  }
  if (folder.empty()) {
    std::cerr << "usage: form_match [-v] [--kinds N] FOLDER\n";
    return 2;
  }
  settings::TheSettings() = settings::Settings{};
  settings::TheSettings().confirmOverwrite = false;

  std::map<std::string, Tally> repositories;
  std::map<std::string, Kind> mismatchKinds;
  std::vector<std::filesystem::path> tables;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string extension = Upper(it->path().extension().string());
    if ((extension == ".SCX" || extension == ".VCX") && it->is_regular_file(ec)) tables.push_back(it->path());
  }
  std::sort(tables.begin(), tables.end());

  for (const std::filesystem::path& path : tables) {
    std::filesystem::path memoPath = MemoBeside(path);
    std::vector<std::uint8_t> tableBytes, memoBytes;
    if (memoPath.empty() || !ReadAll(path, tableBytes) || !ReadAll(memoPath, memoBytes)) continue;
    form::FormFile file = form::ReadFormFile(tableBytes, memoBytes);
    if (!file.read) continue;
    std::string repository = std::filesystem::relative(path, folder).begin()->string();
    static std::map<std::string, std::map<std::string, std::filesystem::path>> headersOf;
    if (!headersOf.contains(repository)) headersOf[repository] = HeadersBelow(std::filesystem::path(headerRoot.empty() ? folder : headerRoot) / repository);
    // The form's and its classes' #INCLUDE files, for every object of it.
    std::vector<std::string> includes;
    for (const form::ObjectRecord& object : file.objects) {
      if (!object.includeFile.empty()) includes.push_back(object.includeFile);
    }
    Tally& tally = repositories[repository];
    ++tally.forms;
    for (const form::ObjectRecord& object : file.objects) {
      if (object.objectCode.empty() || object.methods.empty()) continue;
      ++tally.objects;
      std::string code(reinterpret_cast<const char*>(object.objectCode.data()), object.objectCode.size());
      match::CompiledLines compiled = match::ReadCompiledLines(code);
      std::string decodedBytes = DecodeObject(object.objectCode);
      if (!compiled.error.empty() || decodedBytes.empty()) {
        ++tally.unread;
        continue;
      }
      match::Dialect dialect;
      dialect.visual = compiled.visual;
      dialect.names = &compiled.names;
      match::SourceText source = match::ReadSource(object.methods, dialect);
      if (!includes.empty()) ReadHeaders(source, includes, headersOf[repository], dialect);
      match::DecodedText decoded = match::ReadDecoded(decodedBytes, dialect);
      if (!match::WhyNotCompiledFrom(compiled, source).empty()) {
        ++tally.excluded;
        continue;
      }
      match::FileResult result = match::AlignByLineTable(source, decoded, compiled);
      tally.statements += result.scored;
      tally.agreed += result.exact + result.folded;
      tally.missing += result.missing;
      for (const match::Item& item : result.items) {
        if (!item.scored || item.verdict.outcome == match::Outcome::Exact || item.verdict.outcome == match::Outcome::Folded) continue;
        const match::Statement& d = decoded.statements[static_cast<std::size_t>(item.decoded)];
        const match::Statement* s = item.source >= 0 ? &source.statements[static_cast<std::size_t>(item.source)] : nullptr;
        std::string kind = s != nullptr ? match::CommandKind(s->tokens, &d.tokens) : match::CommandKind(d.tokens);
        Kind& k = mismatchKinds[kind];
        ++k.count;
        std::string example = "source: " + (s != nullptr ? Clean(s->text) : std::string("(none)")) +
                              "  | decoded: " + Clean(d.text);
        if (k.example.empty()) k.example = example;
        if (verbose) std::cout << path.string() << " " << object.objectName << " [" << kind << "] " << example << "\n";
      }
    }
  }

  Tally total;
  std::printf("%-40s %6s %7s %9s %9s %8s\n", "repository", "forms", "objects", "decoded", "agreeing", "share");
  for (const auto& [name, t] : repositories) {
    std::printf("%-40s %6ld %7ld %9ld %9ld %7.2f%%  (%ld excluded, %ld not read, %ld not decoded)\n", name.c_str(),
                t.forms, t.objects, t.statements, t.agreed, t.statements > 0 ? 100.0 * t.agreed / t.statements : 100.0,
                t.excluded, t.unread, t.missing);
    total.forms += t.forms;
    total.objects += t.objects;
    total.statements += t.statements;
    total.agreed += t.agreed;
    total.excluded += t.excluded;
    total.unread += t.unread;
    total.missing += t.missing;
  }
  std::printf("%-40s %6ld %7ld %9ld %9ld %7.2f%%  (%ld excluded, %ld not read, %ld not decoded)\n", "TOTAL",
              total.forms, total.objects, total.statements, total.agreed,
              total.statements > 0 ? 100.0 * total.agreed / total.statements : 100.0, total.excluded, total.unread,
              total.missing);
  std::vector<std::pair<std::string, Kind>> sorted(mismatchKinds.begin(), mismatchKinds.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.count > b.second.count; });
  std::printf("\nMost common mismatches:\n");
  for (std::size_t i = 0; i < sorted.size() && i < kinds; ++i) {
    std::printf("%7ld  %-20s %s\n", sorted[i].second.count, sorted[i].first.c_str(), sorted[i].second.example.substr(0, 200).c_str());
  }
  return 0;
}
