// statement_match: how many statements of a decoded text say what the
// original source says, in order.
//
//   statement_match [-v] [--tsv] [-c COMPILED] [--name NAME] SOURCE DECODED
//
// -c names the compiled file: its line table then decides whether SOURCE is
// the text that was compiled (if not, the file is reported as excluded and
// not scored) and guides the pairing. -v lists every statement that is not
// an exact match; --tsv writes the same as tab-separated rows for scripts.
#include <cstdio>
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
  std::cerr << "usage: statement_match [-v] [--tsv] [-c COMPILED] [--name NAME] SOURCE DECODED\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false, tsv = false;
  std::string compiledPath, name, sourcePath, decodedPath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-v") verbose = true;
    else if (a == "--tsv") tsv = true;
    else if (a == "-c" && i + 1 < argc) compiledPath = argv[++i];
    else if (a == "--name" && i + 1 < argc) name = argv[++i];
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
  match::SourceText source = match::ReadSource(sourceBytes);
  match::DecodedText decoded = match::ReadDecoded(decodedBytes);

  match::FileResult result;
  if (!compiledPath.empty()) {
    if (!ReadAll(compiledPath, &compiledBytes)) {
      std::cerr << "cannot read " << compiledPath << "\n";
      return 2;
    }
    match::CompiledLines compiled = match::ReadCompiledLines(compiledBytes);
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

  const int total = static_cast<int>(result.items.size());
  const int agreed = result.exact + result.folded;
  // Clauses in another order that the language accepts are a match; a
  // decoded order it rejects is not, whatever the clauses say.
  int reordered = 0, rejected = 0;
  for (const match::Item& item : result.items) {
    if (item.verdict.how == "reordered") ++reordered;
    if (item.verdict.how == "rejected order") ++rejected;
  }
  for (const match::Item& item : result.items) {
    if (item.verdict.outcome == match::Outcome::Exact) continue;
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
