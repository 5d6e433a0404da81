// Statements of a FoxPro source or of a decoded text, reduced to tokens that
// compare alike whenever the two spellings compile alike.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace match {

enum class TokenKind { Word, Number, String, Date, Op, Colour };

struct Token {
  TokenKind kind = TokenKind::Op;
  std::string text;  // words upper case, numbers canonical, strings their content
  std::string raw;   // as written (numbers keep their decimals)
  // A decoded text writes keywords in upper case and names in lower case, so
  // there a word is known to be a keyword; a source word never is.
  bool keyword = false;
  bool folded = false;  // a value the matcher computed from a constant expression
  bool spaceBefore = false;
  bool quotedName = false;  // a string after a clause word that spells a name  // the decoded text writes a clause's "(" apart, a call's not
};

struct Statement {
  std::vector<Token> tokens;
  std::string text;    // the statement as written, lines joined
  int firstLine = 0;   // 1-based source line (decoded: output line)
  int lastLine = 0;
  int block = 0;       // decoded: 0 main program, k the k-th procedure
  bool frame = false;  // decoded: a PROCEDURE line the decoder writes itself
};

// What a source line is, as far as a compiled record may land on it.
enum class LineKind { Blank, Comment, Directive, Continued, StatementEnd };

struct SourceText {
  std::vector<Statement> statements;
  std::vector<LineKind> lines;  // index 0 is line 1
  std::map<std::string, std::vector<Token>> defines;  // #DEFINE name -> value
  bool includes = false;                             // has an #INCLUDE
};

struct DecodedText {
  std::vector<Statement> statements;
  int blocks = 1;
};

// Splits one statement into tokens and applies the spellings that compile
// alike (! and .NOT., <> != #, ** ^, -> ., a[i] a(i), GO GOTO, DECLARE
// DIMENSION, FUNCTION PROCEDURE, NOT/AND/OR without dots).
std::vector<Token> Tokenise(const std::string& text, bool decodedSide);

// Parentheses that do not change how an expression parses compile to the
// same code; the decoder writes only the ones it needs.
void DropRedundantParens(std::vector<Token>& tokens);

SourceText ReadSource(const std::string& bytes);
DecodedText ReadDecoded(const std::string& bytes);

// The statement's command word(s), for grouping mismatches: the first word
// on its first four letters, with the second one for commands that are
// families (SET TALK, ON KEY, DEFINE WINDOW ...).
// `spelled`, the decoded statement, gives abbreviated words in full.
std::string CommandKind(const std::vector<Token>& tokens, const std::vector<Token>* spelled = nullptr);

std::string JoinTokens(const std::vector<Token>& tokens);

}  // namespace match
