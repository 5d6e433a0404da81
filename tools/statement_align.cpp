#include "statement_align.h"

#include <algorithm>

namespace match {
namespace {

// Beyond this many cells the back-pointers would take more memory than a
// tool should; such a pair of lists is paired in order instead.
constexpr size_t kMaxCells = size_t{256} << 20;

struct Aligner {
  const SourceText& source;
  const DecodedText& decoded;
  std::vector<FoldedForms> sourceFolds, decodedFolds;
  FileResult result;

  Aligner(const SourceText& s, const DecodedText& d) : source(s), decoded(d) {
    for (const Statement& st : s.statements) sourceFolds.push_back(FoldSource(st, s));
    for (const Statement& st : d.statements) decodedFolds.push_back(FoldDecoded(st));
    result.items.resize(d.statements.size());
    for (size_t j = 0; j < result.items.size(); ++j) result.items[j].decoded = static_cast<int>(j);
  }

  Verdict Judge(int s, int d) const {
    return Classify(source.statements[static_cast<size_t>(s)], sourceFolds[static_cast<size_t>(s)],
                    decoded.statements[static_cast<size_t>(d)], decodedFolds[static_cast<size_t>(d)], source);
  }

  bool Agree(int s, int d) const {
    const Statement& a = source.statements[static_cast<size_t>(s)];
    const Statement& b = decoded.statements[static_cast<size_t>(d)];
    const std::vector<Token>& fa = sourceFolds[static_cast<size_t>(s)].folded;
    const std::vector<Token>& fb = decodedFolds[static_cast<size_t>(d)].folded;
    // The command word survives every fold, so it filters cheaply.
    if (!SameToken(a.tokens[0], b.tokens[0]) && (fa.empty() || fb.empty() || !SameToken(fa[0], fb[0])))
      return false;
    return Judge(s, d).outcome != Outcome::Mismatch;
  }

  void Pair(int s, int d) {
    Item& item = result.items[static_cast<size_t>(d)];
    item.source = s;
    if (s >= 0) item.verdict = Judge(s, d);
  }

  void PairGap(const std::vector<int>& S, size_t s0, size_t s1, const std::vector<int>& D, size_t d0, size_t d1) {
    for (size_t k = 0; d0 + k < d1; ++k) Pair(s0 + k < s1 ? S[s0 + k] : -1, D[d0 + k]);
  }

  void AlignLists(const std::vector<int>& S, const std::vector<int>& D) {
    if (S.size() * D.size() > kMaxCells) {
      PairGap(S, 0, S.size(), D, 0, D.size());
      return;
    }
    auto pairs = CommonSubsequence(S.size(), D.size(), [&](size_t a, size_t b) {
      return Agree(S[a], D[b]);
    });
    size_t s = 0, d = 0;
    for (const auto& p : pairs) {
      PairGap(S, s, static_cast<size_t>(p.first), D, d, static_cast<size_t>(p.second));
      Pair(S[static_cast<size_t>(p.first)], D[static_cast<size_t>(p.second)]);
      s = static_cast<size_t>(p.first) + 1;
      d = static_cast<size_t>(p.second) + 1;
    }
    PairGap(S, s, S.size(), D, d, D.size());
  }

  FileResult Finish() {
    for (Item& item : result.items) {
      const Statement& d = decoded.statements[static_cast<size_t>(item.decoded)];
      if (d.frameEnd && (item.source < 0 || item.verdict.outcome == Outcome::Mismatch)) {
        item.scored = false;
        continue;
      }
      ++result.scored;
      switch (item.verdict.outcome) {
        case Outcome::Exact: ++result.exact; break;
        case Outcome::Folded: ++result.folded; break;
        case Outcome::CompilerChanged: ++result.compilerChanged; break;
        case Outcome::Mismatch: ++result.mismatch; break;
      }
    }
    return result;
  }
};

}  // namespace

FileResult AlignInOrder(const SourceText& source, const DecodedText& decoded) {
  Aligner a(source, decoded);
  std::vector<int> S, D;
  for (size_t i = 0; i < source.statements.size(); ++i) S.push_back(static_cast<int>(i));
  for (size_t j = 0; j < decoded.statements.size(); ++j) D.push_back(static_cast<int>(j));
  a.AlignLists(S, D);
  return a.Finish();
}

FileResult AlignByLineTable(const SourceText& source, const DecodedText& decoded, const CompiledLines& compiled) {
  Aligner a(source, decoded);
  a.result.lineTableGuided = true;
  std::vector<int> byLastLine(source.lines.size() + 2, -1);
  for (size_t i = 0; i < source.statements.size(); ++i) {
    int last = source.statements[i].lastLine;
    if (last >= 0 && static_cast<size_t>(last) < byLastLine.size()) byLastLine[static_cast<size_t>(last)] = static_cast<int>(i);
  }
  auto statementOn = [&](int line) {
    return line >= 0 && static_cast<size_t>(line) < byLastLine.size() ? byLastLine[static_cast<size_t>(line)] : -1;
  };
  std::vector<std::vector<int>> blockStatements(static_cast<size_t>(decoded.blocks));
  std::vector<int> frames(static_cast<size_t>(decoded.blocks), -1), frameEnds(frames);
  for (size_t j = 0; j < decoded.statements.size(); ++j) {
    const Statement& s = decoded.statements[j];
    if (s.frame) frames[static_cast<size_t>(s.block)] = static_cast<int>(j);
    else if (s.frameEnd) frameEnds[static_cast<size_t>(s.block)] = static_cast<int>(j);
    else blockStatements[static_cast<size_t>(s.block)].push_back(static_cast<int>(j));
  }
  auto firstWord = [&](int s, const char* word) {
    if (s < 0 || static_cast<size_t>(s) >= source.statements.size()) return false;
    const std::vector<Token>& t = source.statements[static_cast<size_t>(s)].tokens;
    return !t.empty() && t[0].kind == TokenKind::Word && t[0].text == word;
  };
  std::vector<int> compiledStatements;
  for (size_t b = 0; b < compiled.blocks.size(); ++b) {
    const CompiledBlock& block = compiled.blocks[b];
    std::vector<int> S;
    // A class block holds a record on each of its methods' PROCEDURE lines;
    // those statements are the methods' own.
    for (const CompiledRecord& r : block.records) {
      int s = statementOn(r.line);
      if (block.kind == BlockKind::Class && s >= 0 && DeclaresProcedure(source.statements[static_cast<size_t>(s)].tokens))
        continue;
      if (s >= 0 && (S.empty() || S.back() != s)) S.push_back(s);
    }
    compiledStatements.insert(compiledStatements.end(), S.begin(), S.end());
    if (b >= blockStatements.size()) continue;
    int opening = statementOn(block.procedureLine);
    // PROCEDURE f(a, b) keeps its parameters in a record on its own line,
    // so the count starts a line above it.
    if (compiled.visual && !S.empty() && (block.kind == BlockKind::Procedure || block.kind == BlockKind::Method) &&
        (opening < 0 || !DeclaresProcedure(source.statements[static_cast<size_t>(opening)].tokens)) &&
        DeclaresProcedure(source.statements[static_cast<size_t>(S[0])].tokens))
      opening = S[0];
    if (frames[b] >= 0) a.Pair(opening, frames[b]);
    a.AlignLists(S, blockStatements[b]);
    // The source's ENDPROC follows the block's last statement; its
    // ENDDEFINE is the first after DEFINE CLASS.
    if (frameEnds[b] < 0 || opening < 0) continue;
    int closing = -1;
    if (block.kind == BlockKind::Class) {
      for (size_t s = static_cast<size_t>(opening) + 1; s < source.statements.size() && closing < 0; ++s)
        if (firstWord(static_cast<int>(s), "ENDDEFINE")) closing = static_cast<int>(s);
    } else {
      int last = S.empty() ? opening : std::max(opening, S.back());
      if (firstWord(last + 1, "ENDPROC")) closing = last + 1;
    }
    a.Pair(closing, frameEnds[b]);
  }
  // A compiled statement that no decoded statement stands for: the decoder
  // left it out.
  std::vector<bool> paired(source.statements.size(), false);
  for (const Item& item : a.result.items)
    if (item.source >= 0) paired[static_cast<size_t>(item.source)] = true;
  for (int s : compiledStatements) {
    if (!paired[static_cast<size_t>(s)]) {
      ++a.result.missing;
      a.result.missingStatements.push_back(s);
    }
  }
  return a.Finish();
}

}  // namespace match
