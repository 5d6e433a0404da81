// Statements of a FoxPro source or of a decoded text, reduced to tokens that
// compare alike whenever the two spellings compile alike.
#pragma once

#include <map>
#include <set>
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
  // Visual FoxPro: names compare whole, and a source word equals a keyword
  // it abbreviates to four letters or more.
  bool visual = false;
  bool named = false;  // Visual FoxPro: a word the compiled file's name tables hold
};

// How a text is read: as FoxPro 2.x unless told otherwise.
struct Dialect {
  bool visual = false;
  // Visual FoxPro decoded texts write names in upper case too; the compiled
  // file's name tables tell which words are names.
  const std::set<std::string>* names = nullptr;
};

struct Statement {
  std::vector<Token> tokens;
  std::string text;    // the statement as written, lines joined
  int firstLine = 0;   // 1-based source line (decoded: output line)
  int lastLine = 0;
  int block = 0;       // decoded: 0 main program, k the k-th procedure
  bool frame = false;  // decoded: a PROCEDURE line the decoder writes itself
  // decoded: an ENDPROC or ENDDEFINE the decoder writes to close a block;
  // the compiler stores nothing for it.
  bool frameEnd = false;
};

// What a source line is, as far as a compiled record may land on it.
enum class LineKind { Blank, Comment, Directive, Continued, StatementEnd };

struct SourceText {
  std::vector<Statement> statements;
  std::vector<LineKind> lines;  // index 0 is line 1
  std::map<std::string, std::vector<Token>> defines;  // #DEFINE name -> value
  std::map<std::string, std::string> defineTexts;    // #DEFINE name -> value as written
  bool includes = false;                             // has an #INCLUDE whose defines are not known
  // Visual FoxPro: the compiled file's name tables are known, so a source
  // word they do not hold is no variable, field or property of the code:
  // where the decoded text has a value in its place, it was a #DEFINE name.
  bool nameTables = false;
  std::vector<std::string> includeFiles;             // the files #INCLUDE names, as written
};

struct DecodedText {
  std::vector<Statement> statements;
  int blocks = 1;
};

// Splits one statement into tokens and applies the spellings that compile
// alike (! and .NOT., <> != #, ** ^, -> ., a[i] a(i), GO GOTO, DECLARE
// DIMENSION, FUNCTION PROCEDURE, NOT/AND/OR without dots).
std::vector<Token> Tokenise(const std::string& text, bool decodedSide, const Dialect& dialect = {});

// Parentheses that do not change how an expression parses compile to the
// same code; the decoder writes only the ones it needs.
void DropRedundantParens(std::vector<Token>& tokens);

SourceText ReadSource(const std::string& bytes, const Dialect& dialect = {});
DecodedText ReadDecoded(const std::string& bytes, const Dialect& dialect = {});

// The #DEFINEs of a header file that `source` #INCLUDEs, as the compiler
// sees them: a name the source defines itself keeps its own value.
void AddIncludedDefines(SourceText& source, const SourceText& header);

// The statement's command word(s), for grouping mismatches: the first word
// on its first four letters, with the second one for commands that are
// families (SET TALK, ON KEY, DEFINE WINDOW ...).
// `spelled`, the decoded statement, gives abbreviated words in full.
std::string CommandKind(const std::vector<Token>& tokens, const std::vector<Token>* spelled = nullptr);

std::string JoinTokens(const std::vector<Token>& tokens);

// PROCEDURE or FUNCTION, also PROTECTED or HIDDEN, opens the statement.
bool DeclaresProcedure(const std::vector<Token>& tokens);

}  // namespace match
