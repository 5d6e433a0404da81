// Deciding whether a decoded statement says what its source statement says.
#pragma once

#include <string>
#include <vector>

#include "statement_text.h"

namespace match {

enum class Outcome {
  Exact,            // equal after the spellings that compile alike
  Folded,           // equal once what the compiler folds is folded on both sides
  CompilerChanged,  // differs only where the compiler put a value we cannot see
  Mismatch
};

struct Verdict {
  Outcome outcome = Outcome::Mismatch;
  std::string how;  // which fold made them agree ("colour", "constant" ...)
};

// `tolerant`: a number the matcher folded itself equals a decoded number that
// rounds to it at the decoded number's own decimals.
bool SameToken(const Token& a, const Token& b, bool tolerant = false);
bool SameTokens(const std::vector<Token>& a, const std::vector<Token>& b, bool tolerant = false);

std::vector<Token> SubstituteDefines(const std::vector<Token>& tokens, const SourceText& source);
// Colour pairs after COLOR as the compiler stores them: "+" on the
// foreground, "*" on the background, colour letters in a fixed order.
std::vector<Token> FoldColours(const std::vector<Token>& tokens);
// Arithmetic on numbers alone, evaluated as the compiler does before it
// stores the expression.
std::vector<Token> FoldConstants(const std::vector<Token>& tokens);
// The same clauses in another order (the compiler reorders some and adds
// commas): the command's own clause first, the rest as a multiset.
bool SameClauses(const std::vector<Token>& source, const std::vector<Token>& decoded);

// Both sides with every fold applied; what Classify compares after the
// plain comparison fails. Worth keeping per statement when aligning.
struct FoldedForms {
  std::vector<Token> defined;  // source: #DEFINE names replaced
  std::vector<Token> folded;   // colours and constants folded
};
FoldedForms FoldSource(const Statement& s, const SourceText& source);
FoldedForms FoldDecoded(const Statement& s);

Verdict Classify(const Statement& source, const FoldedForms& sourceFolds, const Statement& decoded,
                 const FoldedForms& decodedFolds, const SourceText& context);
Verdict Classify(const Statement& source, const Statement& decoded, const SourceText& context);

const char* OutcomeName(Outcome o);

}  // namespace match
