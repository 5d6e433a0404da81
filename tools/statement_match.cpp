// statement_match: how many statements of a decoded text say what the
// original source says, in order.
//
//   statement_match [-v] [--tsv] [-c COMPILED] [--in-order] [-I DIR]... [-H HEADER]... [--name NAME] SOURCE DECODED
//
// -c names the compiled file: its line table then decides whether SOURCE is
// the text that was compiled (if not, the file is reported as excluded and
// not scored) and guides the pairing; a Visual FoxPro file also tells how
// both texts are read. --in-order aligns in order all the same. -I names a
// folder where the headers SOURCE #INCLUDEs are looked for, by file name.
// -H names a header the compilation included without SOURCE saying so (the
// include file of a form or class library, whose METHODS have no #INCLUDE);
// one that cannot be read leaves its names unknown, as a missing #INCLUDE.
// -v lists every statement that is not an exact match; --tsv writes the
// same as tab-separated rows for scripts.
#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "compiled_lines.h"
#include "statement_align.h"
#include "statement_compare.h"
#include "statement_text.h"

namespace {

bool ReadAll(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

std::string Clean(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

int Usage() {
  std::cerr << "usage: statement_match [-v] [--tsv] [-c COMPILED] [--in-order] [-I DIR]... [-H HEADER]... [--name NAME] "
               "SOURCE DECODED\n";
  return 2;
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A header by its file name, whatever the case, in one of `dirs`; the
// path an #INCLUDE writes is the compiling machine's.
std::string FindHeader(const std::string& written, const std::vector<std::string>& dirs) {
  std::string name = written;
  size_t slash = name.find_last_of("/\\:");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  name = UpperAscii(name);
  std::error_code ec;
  for (const std::string& dir : dirs)
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.is_regular_file(ec) && UpperAscii(entry.path().filename().string()) == name)
        return entry.path().string();
  return "";
}

// The #DEFINEs of every header `source` includes, and of the headers those
// include; `source.includes` stays set while one of them is not found.
void ReadHeaders(match::SourceText& source, const std::vector<std::string>& extraHeaders, const std::vector<std::string>& dirs,
                 const match::Dialect& dialect) {
  std::vector<std::string> pending = source.includeFiles;
  pending.insert(pending.end(), extraHeaders.begin(), extraHeaders.end());
  std::set<std::string> seen;
  bool missing = false;
  for (size_t k = 0; k < pending.size() && k < 64; ++k) {
    // A header given with -H is a path; the ones a text #INCLUDEs are
    // looked for by name.
    bool given = k >= source.includeFiles.size() && k < source.includeFiles.size() + extraHeaders.size();
    std::error_code ec;
    std::string path = given ? (std::filesystem::is_regular_file(pending[k], ec) ? pending[k] : FindHeader(pending[k], dirs))
                             : FindHeader(pending[k], dirs);
    std::string bytes;
    if (path.empty() || !ReadAll(path, &bytes)) {
      missing = true;
      continue;
    }
    if (!seen.insert(path).second) continue;
    match::SourceText header = match::ReadSource(bytes, dialect);
    match::AddIncludedDefines(source, header);
    pending.insert(pending.end(), header.includeFiles.begin(), header.includeFiles.end());
  }
  source.includes = missing;
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false, tsv = false, inOrder = false;
  std::string compiledPath, name, sourcePath, decodedPath;
  std::vector<std::string> includeDirs, extraHeaders;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-v") verbose = true;
    else if (a == "--tsv") tsv = true;
    else if (a == "-c" && i + 1 < argc) compiledPath = argv[++i];
    else if (a == "--name" && i + 1 < argc) name = argv[++i];
    else if (a == "--in-order") inOrder = true;
    else if (a == "-I" && i + 1 < argc) includeDirs.push_back(argv[++i]);
    else if (a == "-H" && i + 1 < argc) extraHeaders.push_back(argv[++i]);
    else if (!a.empty() && a[0] == '-') return Usage();
    else if (sourcePath.empty()) sourcePath = a;
    else if (decodedPath.empty()) decodedPath = a;
    else return Usage();
  }
  if (decodedPath.empty()) return Usage();
  if (name.empty()) name = decodedPath;

  std::string sourceBytes, decodedBytes, compiledBytes;
  if (!ReadAll(sourcePath, &sourceBytes)) {
    std::cerr << "cannot read " << sourcePath << "\n";
    return 2;
  }
  if (!ReadAll(decodedPath, &decodedBytes)) {
    std::cerr << "cannot read " << decodedPath << "\n";
    return 2;
  }
  match::CompiledLines compiled;
  if (!compiledPath.empty()) {
    if (!ReadAll(compiledPath, &compiledBytes)) {
      std::cerr << "cannot read " << compiledPath << "\n";
      return 2;
    }
    compiled = match::ReadCompiledLines(compiledBytes);
  }
  match::Dialect dialect;
  dialect.visual = compiled.visual;
  dialect.names = &compiled.names;
  match::SourceText source = match::ReadSource(sourceBytes, dialect);
  if (!source.includeFiles.empty() || !extraHeaders.empty()) ReadHeaders(source, extraHeaders, includeDirs, dialect);
  source.nameTables = dialect.visual && !compiled.names.empty();
  match::DecodedText decoded = match::ReadDecoded(decodedBytes, dialect);

  match::FileResult result;
  if (!compiledPath.empty() && !inOrder) {
    std::string why = match::WhyNotCompiledFrom(compiled, source);
    if (!why.empty()) {
      if (tsv) std::cout << "EXCLUDED\t" << name << "\t" << Clean(why) << "\n";
      else std::cout << name << ": excluded: " << why << "\n";
      return 0;
    }
    result = match::AlignByLineTable(source, decoded, compiled);
  } else {
    result = match::AlignInOrder(source, decoded);
  }

  const int total = result.scored;
  const int agreed = result.exact + result.folded;
  // Clauses in another order that the language accepts are a match; a
  // decoded order it rejects is not, whatever the clauses say.
  int reordered = 0, rejected = 0;
  for (const match::Item& item : result.items) {
    if (item.verdict.how == "reordered") ++reordered;
    if (item.verdict.how == "rejected order") ++rejected;
  }
  for (const match::Item& item : result.items) {
    if (item.verdict.outcome == match::Outcome::Exact || !item.scored) continue;
    const match::Statement& d = decoded.statements[static_cast<size_t>(item.decoded)];
    const match::Statement* s = item.source >= 0 ? &source.statements[static_cast<size_t>(item.source)] : nullptr;
    std::string kind = s != nullptr ? match::CommandKind(s->tokens, &d.tokens) : match::CommandKind(d.tokens);
    if (tsv) {
      std::cout << "ITEM\t" << name << "\t" << match::OutcomeName(item.verdict.outcome) << "\t" << item.verdict.how
                << "\t" << kind << "\t" << (s != nullptr ? s->lastLine : 0) << "\t" << d.firstLine << "\t"
                << (s != nullptr ? Clean(s->text) : "") << "\t" << Clean(d.text) << "\n";
    } else if (verbose) {
      std::cout << "  " << match::OutcomeName(item.verdict.outcome);
      if (!item.verdict.how.empty()) std::cout << " (" << item.verdict.how << ")";
      std::cout << " [" << kind << "]\n";
      if (s != nullptr) std::cout << "    source  " << s->lastLine << ": " << s->text << "\n";
      else std::cout << "    source    (none)\n";
      std::cout << "    decoded " << d.firstLine << ": " << d.text << "\n";
    }
  }
  for (int m : result.missingStatements) {
    const match::Statement& s = source.statements[static_cast<size_t>(m)];
    if (tsv)
      std::cout << "MISSING\t" << name << "\t" << match::CommandKind(s.tokens) << "\t" << s.lastLine << "\t"
                << Clean(s.text) << "\n";
    else if (verbose)
      std::cout << "  missing [" << match::CommandKind(s.tokens) << "]\n    source  " << s.lastLine << ": " << s.text
                << "\n";
  }
  if (tsv) {
    std::cout << "FILE\t" << name << "\t" << total << "\t" << result.exact << "\t" << result.folded << "\t"
              << result.compilerChanged << "\t" << result.mismatch << "\t"
              << (result.lineTableGuided ? "line-table" : "in-order") << "\t" << result.missing << "\t" << reordered
              << "\t" << rejected << "\n";
  } else {
    char share[32];
    std::snprintf(share, sizeof share, "%.1f%%", total > 0 ? 100.0 * agreed / total : 100.0);
    std::cout << name << ": " << total << " decoded statements, " << result.exact << " exact, " << reordered
              << " accepted reorders, " << result.folded - reordered << " other folds, " << result.compilerChanged
              << " compiler-changed, " << result.mismatch << " mismatched (" << rejected
              << " in an order the language rejects): " << share << " match";
    if (result.lineTableGuided) std::cout << "; " << result.missing << " compiled statements not decoded";
    std::cout << "\n";
  }
  return 0;
}
