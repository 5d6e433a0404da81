#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "compiled_lines.h"
#include "form_objects.h"
#include "statement_align.h"
#include "statement_compare.h"
#include "statement_text.h"

namespace {

using match::Outcome;

// One source statement (any spelling a programmer might use) against the
// line a decoder writes for it.
struct PairCase {
  const char* source;
  const char* decoded;
  Outcome outcome;
  const char* how;
};

Outcome Judge(const std::string& source, const std::string& decoded, std::string* how,
              const std::string& prelude = "", const match::Dialect& dialect = {}) {
  match::SourceText s = match::ReadSource(prelude + source + "\n", dialect);
  match::DecodedText d = match::ReadDecoded(decoded + "\n", dialect);
  EXPECT_FALSE(s.statements.empty()) << source;
  EXPECT_EQ(d.statements.size(), 1u) << decoded;
  if (s.statements.empty() || d.statements.size() != 1) return Outcome::Mismatch;
  match::Verdict v = match::Classify(s.statements.back(), d.statements[0], s);
  *how = v.how;
  return v.outcome;
}

template <size_t N>
void ExpectAll(const PairCase (&cases)[N], const match::Dialect& dialect = {}) {
  for (const PairCase& c : cases) {
    std::string how;
    EXPECT_EQ(Judge(c.source, c.decoded, &how, "", dialect), c.outcome) << c.source << "  vs  " << c.decoded;
    EXPECT_EQ(how, c.how) << c.source << "  vs  " << c.decoded;
  }
}

TEST(StatementMatch, SpellingsThatCompileAlike) {
  const PairCase cases[] = {
      {"set talk off", "SET TALK OFF", Outcome::Exact, ""},
      {"  Set   Talk Off  && quiet", "SET TALK OFF", Outcome::Exact, ""},
      {"dime arr(10)", "DIMENSION arr(10)", Outcome::Exact, ""},
      {"declare arr[10]", "DIMENSION arr(10)", Outcome::Exact, ""},
      {"go top", "GOTO TOP", Outcome::Exact, ""},
      {"if !eof() and x # 1", "IF .NOT.EOF().AND.x<>1", Outcome::Exact, ""},
      {"IF NOT x != y OR z", "IF .NOT.x<>y.OR.z", Outcome::Exact, ""},
      {"y = x ** 2", "y = x^2", Outcome::Exact, ""},
      {"? cust->name", "? cust.name", Outcome::Exact, ""},
      {"x = 'it''s'", "x = \"it\"", Outcome::Mismatch, ""},
      {"x = [a \"b\"]", "x = 'a \"b\"'", Outcome::Exact, ""},
      {"x = a[i, 2]", "x = a(i,2)", Outcome::Exact, ""},
      {"return []", "RETURN \"\"", Outcome::Exact, ""},
      {"@ 1,1 SAY [a b]", "@ 1, 1 SAY \"a b\"", Outcome::Exact, ""},
      // A name written apart from its subscript: an operand, or the name an
      // assignment starts with, takes it as its subscript.
      {"laObj [1,1] = x", "laobj( 1, 1) = x", Outcome::Exact, ""},
      {"n = n + laSize [i,1] + 4", "n = n+lasize(i,1)+4", Outcome::Exact, ""},
      {"IF EMPTY(laFiles [1,1])", "IF EMPTY(lafiles(1,1))", Outcome::Exact, ""},
      {"IF [a] = x", "IF \"a\"=x", Outcome::Exact, ""},
      {"WAIT WINDOW [a] NOWAIT", "WAIT WINDOW \"a\" NOWAIT", Outcome::Exact, ""},
      {"!pause", "RUN pause", Outcome::Exact, ""},
      {"select b", "SELECT 2", Outcome::Exact, ""},
      {"select k", "SELECT 11", Outcome::Mismatch, ""},
      {"IF !(a AND !b(1)))", "IF .NOT.(a.AND..NOT.b(1))", Outcome::Exact, ""},
      {"public array v  [20]", "PUBLIC v(20)", Outcome::Exact, ""},
      {"x = 1.50 + 010", "x = 1.5+10", Outcome::Exact, ""},
      {"x = .5", "x = 0.5", Outcome::Exact, ""},
      {"verylongname_one = 1", "verylongna = 1", Outcome::Exact, ""},
      {"FUNCTION check", "PROCEDURE check", Outcome::Exact, ""},
      {"wait window 'Hello'", "WAIT WINDOW \"Hello\"", Outcome::Exact, ""},
      {"x = {01/02/93}", "x = { 01/02/93 }", Outcome::Exact, ""},
      {"x = y * (-1)", "x = y*-1", Outcome::Exact, ""},
      {"return(0)", "RETURN 0", Outcome::Exact, ""},
      {"DO WHILE (a > 1)", "DO WHILE a>1", Outcome::Exact, ""},
      {"USE (f)", "USE f", Outcome::Mismatch, ""},
      {"PUBLIC ARRAY v(5)", "PUBLIC v(5)", Outcome::Exact, ""},
      {"IF (a = 1) .AND. (b > 2)", "IF a=1.AND.b>2", Outcome::Exact, ""},
      {"x = (a - b) - c", "x = a-b-c", Outcome::Exact, ""},
      {"? +total", "? total", Outcome::Exact, ""},
      {"FOR i = 0 TO 9 STEP +.3", "FOR i = 0 TO 9 STEP 0.3", Outcome::Exact, ""},
      {"x = y + 3", "x = y 3", Outcome::Mismatch, ""},
      {"d = {  .  .  }", "d = {  /  /  }", Outcome::Exact, ""},
      {"d = {01.01.80}", "d = {01/01/1980}", Outcome::Exact, ""},
      {"d = {01/02/80}", "d = {02/01/1980}", Outcome::Mismatch, ""},
      {"ENDIF not found", "ENDIF", Outcome::Exact, ""},
      {"NEXT i", "ENDFOR", Outcome::Exact, ""},
      {"EXIT DO", "EXIT", Outcome::Exact, ""},
      {"IF a = 1 THEN", "IF a=1", Outcome::Exact, ""},
      {"k = readkey() % 256", "k = MOD(READKEY(),256)", Outcome::Exact, ""},
      {"IF (p - VAL(x)) % n != 0", "IF MOD(p-VAL(x),n)#0", Outcome::Exact, ""},
      {"y = a.b % 16 + 1", "y = MOD(a.b,16)+1", Outcome::Exact, ""},
      {"GOTO RECORD n", "GOTO n", Outcome::Exact, ""},
      {"SET COMPATIBLE FOXPLUS", "SET COMPATIBLE OFF", Outcome::Exact, ""},
      {"USE t ORDER TAG k", "USE t ORDER k", Outcome::Exact, ""},
      {"SET ORDER TO TAG k", "SET ORDER TO k", Outcome::Exact, ""},
      {"REGIONAL m.a", "PRIVATE M.a", Outcome::Exact, ""},
      {"LIST MEMORY TO (f)", "LIST MEMORY TO FILE (f)", Outcome::Exact, ""},
      {"MODIFY FILE f IN WIND w", "MODIFY FILE f IN w", Outcome::Exact, ""},
      {"RELE WIND 'w_one'", "RELEASE WINDOW w_one", Outcome::Exact, ""},
      {"x = 'w_one'", "x = w_one", Outcome::Mismatch, ""},
      {"WAIT 'two words'", "WAIT two", Outcome::Mismatch, ""},
      // what still differs
      {"x = a - (b - c)", "x = a-b-c", Outcome::Mismatch, ""},
      {"IF .NOT. (a .AND. b)", "IF .NOT.a.AND.b", Outcome::Mismatch, ""},
      {"x = STR(n)", "x = STR n", Outcome::Mismatch, ""},
      {"x = 'Hello'", "x = \"hello\"", Outcome::Mismatch, ""},
      {"x = 1.5", "x = 1.6", Outcome::Mismatch, ""},
      {"x = shortname", "x = shortnam", Outcome::Mismatch, ""},
      {"SET TALK OFF", "SET ECHO OFF", Outcome::Mismatch, ""},
      {"x = a - b", "x = b-a", Outcome::Mismatch, ""},
      {"@ 1,2 SAY x", "@ 1, 2 SAY UNK_C:$8F x", Outcome::Mismatch, ""},
      // what the compiler folds
      {"@ 1,2 SAY x COLOR B/W+", "@ 1, 2 SAY x COLOR B+/W", Outcome::Folded, "colour"},
      {"SET COLOR TO RB/W*, w+/n", "SET COLOR TO BR/W*, W+/N", Outcome::Folded, "colour"},
      {"set color of message to B*/W", "SET COLOR OF MESSAGE TO B/W*", Outcome::Folded, "colour"},
      {"set color to w*+/r", "SET COLOR TO W+/R*", Outcome::Folded, "colour"},
      {"x = (10000/360)", "x = 28", Outcome::Folded, "constant"},
      {"x = y * (2 + 3)", "x = y*5", Outcome::Folded, "constant"},
      {"x = y * 2 + 3", "x = y*5", Outcome::Mismatch, ""},
      {"x = INT(7/2)", "x = INT(3.5)", Outcome::Folded, "constant"},
      {"n = n * v + 10^8", "n = n*v+100000000", Outcome::Folded, "constant"},
      {"n = 2 ^ 3 ^ x", "n = 8^x", Outcome::Mismatch, ""},
      // screens generated again since they were compiled
      {"IF NOT WEXIST('_s2t14y48o')", "IF .NOT.WEXIST(\"_ruc124u9r\")", Outcome::CompilerChanged, "generated name"},
      {"REPLACE ALL a WITH 1", "REPLACE a WITH 1 ALL", Outcome::Folded, "reordered"},
      {"use cust alias c in 2", "USE cust IN 2 ALIAS c", Outcome::Folded, "reordered"},
      {"use cust alias c in 2", "USE cust IN 3 ALIAS c", Outcome::Mismatch, ""},
      {"WAIT WINDOW 'x' NOWAIT", "WAIT WINDOW NOWAIT \"x\"", Outcome::Folded, "reordered"},
      {"ACTIVATE WINDOW w SAME", "ACTIVATE WINDOW SAME w", Outcome::Mismatch, "rejected order"},
      {"ACTIVATE WINDOW w SAME", "ACTIVATE WINDOW w SAME", Outcome::Exact, ""},
      {"@ 1,2 SAY x GET y", "@ 1, 2 GET x SAY y", Outcome::Mismatch, ""},
      {"WAIT WIND 'x' TIME 2", "WAIT WINDOW TIMEOUT 2 \"x\"", Outcome::Mismatch, "rejected order"},
      {"WAIT WIND 'x' TIME 2", "WAIT WINDOW \"x\" TIMEOUT 2", Outcome::Exact, ""},
      {"WAIT 'x' TO c WINDOW", "WAIT WINDOW \"x\" TO c", Outcome::Folded, "reordered"},
      {"SUM cas REST WHILE c = 1 TO x", "SUM REST WHILE c=1 TO x cas", Outcome::Mismatch, "rejected order"},
      {"SUM cas REST WHILE c = 1 TO x", "SUM cas TO x REST WHILE c=1", Outcome::Folded, "reordered"},
      {"sum all a to b", "SUM ALL a TO b", Outcome::Exact, ""},
      {"sum all a to b", "SUM a ALL TO b", Outcome::Folded, "reordered"},
      {"SUM cas REST WHILE c = 1 TO x", "SUM REST WHILE c=1 TO cas x", Outcome::Mismatch, ""},
      {"wait 'x' wind time .4", "WAIT WINDOW TIMEOUT 0.4 \"x\"", Outcome::Mismatch, "rejected order"},
      {"ACTIVATE WINDOW (w) SAME", "ACTIVATE WINDOW SAME (w)", Outcome::Mismatch, "rejected order"},
      {"USE (f) EXCL ALIAS a", "USE EXCLUSIVE (f) ALIAS a", Outcome::Mismatch, "rejected order"},
      {"USE (f) EXCL ALIAS a", "USE (f) ALIAS a EXCLUSIVE", Outcome::Folded, "reordered"},
      {"use (f) in 0 alias a", "USE IN 0 (f) ALIAS a", Outcome::Folded, "reordered"},
      {"REPLACE a WITH 1, b WITH 2", "REPLACE a WITH 2, b WITH 1", Outcome::Mismatch, ""},
      {"REPL ALL FOR x=1 a WITH 2", "REPLACE a WITH 2 ALL FOR x=1", Outcome::Folded, "reordered"},
      {"REPL ALL FOR x=1 a WITH 2", "REPLACE b WITH 2 ALL FOR x=1", Outcome::Mismatch, ""},
      // The operand of its own comes first, or after what sources put before it.
      {"go top in f", "GOTO IN f TOP", Outcome::Mismatch, "rejected order"},
      {"go top in f", "GOTO TOP IN f", Outcome::Exact, ""},
      {"go (r) in f", "GOTO IN f (r)", Outcome::Mismatch, "rejected order"},
      {"skip -1 in f", "SKIP IN f -1", Outcome::Mismatch, "rejected order"},
      {"skip -1 in f", "SKIP -1 IN f", Outcome::Exact, ""},
      {"calc sum(a) to t for b", "CALCULATE FOR b TO t SUM( a)", Outcome::Mismatch, "rejected order"},
      {"calc sum(a) to t for b", "CALCULATE SUM( a) FOR b TO t", Outcome::Folded, "reordered"},
      {"show wind (w) refresh", "SHOW WINDOW REFRESH (w)", Outcome::Mismatch, "rejected order"},
      {"hide window h in window w", "HIDE WINDOW IN w h", Outcome::Mismatch, "rejected order"},
      {"save windows all to memo m", "SAVE WINDOW TO MEMO m ALL", Outcome::Mismatch, "rejected order"},
      {"list a, b all off to printer", "LIST ALL TO PRINTER OFF a, b", Outcome::Mismatch, "rejected order"},
      {"list a, b all off to printer", "LIST a, b ALL TO PRINTER OFF", Outcome::Folded, "reordered"},
  };
  ExpectAll(cases);
}

TEST(StatementMatch, DefinedNamesAreReplacedByTheirValues) {
  std::string how;
  EXPECT_EQ(Judge("x = MAXROWS + 1", "x = 25+1", &how, "#DEFINE MAXROWS 25 && rows\n"), Outcome::Folded);
  EXPECT_EQ(how, "#DEFINE");
  EXPECT_EQ(Judge("x = HALF * 2", "x = 20", &how, "#define HALF (WHOLE/2)\n#define WHOLE 20\n"), Outcome::Folded);
  EXPECT_EQ(how, "constant");
  // Without the header the value cannot be checked: counted apart, not as a match.
  EXPECT_EQ(Judge("x = K_ESCAPE", "x = 27", &how, "#INCLUDE keys.h\n"), Outcome::CompilerChanged);
  EXPECT_EQ(Judge("x = K_ESCAPE", "x = 27", &how), Outcome::Mismatch);
}

TEST(StatementMatch, SourceLinesAreClassifiedForTheLineTable) {
  match::SourceText s = match::ReadSource(
      "* heading ;\n"
      "  still the comment\n"
      "\n"
      "NOTE another\n"
      "#DEFINE ONE 1\n"
      "x = 1 + ;  && part\n"
      "    2\n"
      "TEXT\n"
      "  literal 'text ; && kept\n"
      "ENDTEXT\n"
      "y = [&&] + x && tail\n"
      "w = 'a, ;\n"
      "\tb' && more\x1a"
      "garbage after the end mark\n");
  using K = match::LineKind;
  std::vector<K> want = {K::Comment,      K::Comment,      K::Blank,        K::Comment,      K::Directive,
                         K::Continued,    K::StatementEnd, K::StatementEnd, K::StatementEnd, K::StatementEnd,
                         K::StatementEnd, K::Continued,    K::StatementEnd};
  EXPECT_EQ(s.lines, want);
  ASSERT_EQ(s.statements.size(), 6u);
  EXPECT_EQ(match::JoinTokens(s.statements[0].tokens), "X = 1 + 2");
  EXPECT_EQ(s.statements[0].firstLine, 6);
  EXPECT_EQ(s.statements[0].lastLine, 7);
  EXPECT_EQ(match::JoinTokens(s.statements[2].tokens), "\"literal 'text ; && kept\"");
  EXPECT_EQ(match::JoinTokens(s.statements[4].tokens), "Y = \"&&\" + X");
  // A string continued onto the next line: its quote carries over (the
  // "&&" after it is a comment), one space stands for the line break.
  EXPECT_EQ(match::JoinTokens(s.statements[5].tokens), "W = \"a,  b\"");
}

TEST(StatementMatch, DecodedFramesAndNotesAreRecognised) {
  match::DecodedText d = match::ReadDecoded(
      "* PROG.TVP\n"
      "x = 1 && UNKNOWN CLAUSE\n"
      "********************\n"
      "PROCEDURE one\n"
      "RETURN\n"
      "* EOP one\n"
      "*\n"
      "* This File Contained 1 Possible Error. Check Before Use!\n"
      "* EOF PROG.TVP\n");
  ASSERT_EQ(d.statements.size(), 3u);
  EXPECT_EQ(d.blocks, 2);
  EXPECT_EQ(match::JoinTokens(d.statements[0].tokens), "X = 1");
  EXPECT_TRUE(d.statements[1].frame);
  EXPECT_EQ(d.statements[2].block, 1);
}

TEST(StatementMatch, InOrderAlignmentSkipsWhatOneSideLacks) {
  match::SourceText s = match::ReadSource(
      "SET TALK OFF\nx = 1\nIF x > 0\n  ? 'yes'\nENDIF\ny = 2\nRETURN\n");
  match::DecodedText d = match::ReadDecoded("SET TALK OFF\nIF x>0\n? \"no\"\nENDIF\nz = 3\ny = 2\nRETURN\n");
  match::FileResult r = match::AlignInOrder(s, d);
  ASSERT_EQ(r.items.size(), 7u);
  EXPECT_EQ(r.exact, 5);
  EXPECT_EQ(r.mismatch, 2);
  // The changed string is paired with its source line, the extra line with nothing.
  EXPECT_EQ(r.items[2].source, 3);
  EXPECT_EQ(r.items[2].verdict.outcome, Outcome::Mismatch);
  EXPECT_EQ(r.items[4].source, -1);
  EXPECT_EQ(r.items[5].source, 5);
}

// Little-endian fields of a fixture, growing it as needed.
void Put16(std::string& b, size_t at, unsigned v) {
  if (b.size() < at + 2) b.resize(at + 2, '\0');
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

void Put32(std::string& b, size_t at, unsigned v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// A compiled file with just the parts the line table needs: header, one
// main block of two records and one procedure of one record.
std::string CompiledFixture(int mainFirstLine) {
  std::string b(0x48, '\0');
  auto put16 = [&](size_t at, unsigned v) { Put16(b, at, v); };
  auto put32 = [&](size_t at, unsigned v) { Put32(b, at, v); };
  b[0] = static_cast<char>(0xFE);
  b[1] = static_cast<char>(0xF2);
  // main block at 0x48: length word, records of 5 and 6 bytes, end byte
  put16(0x48, 2 + 5 + 6 + 1);
  put16(0x4A, 5);
  put16(0x4F, 6);
  b.resize(0x48 + 14, '\x03');
  size_t proc = b.size();
  put16(proc, 2 + 4 + 1);
  put16(proc + 2, 4);
  b.resize(proc + 7, '\x03');
  size_t table = b.size();
  b += std::string("ONE\0\0\0\0\0\0\0\0", 11);
  put32(table + 11, static_cast<unsigned>(proc - 0x2A));
  size_t lines = b.size();
  // main: skip to the first line, records on it and two lines further, end;
  // procedure (PROCEDURE on line 6): a record on line 7, end.
  const unsigned entries[] = {static_cast<unsigned>((mainFirstLine - 1) << 4), 5u << 4 | 1, 6u << 4 | 2,
                              3u << 4 | 1, 4u << 4 | 1, 3u << 4 | 1};
  for (unsigned i = 0; i < 6; ++i) put16(lines + 2 * i, entries[i]);
  size_t info = b.size();
  put32(info + 0, 0);
  put32(info + 8, 0);
  put32(info + 12, 4);
  put32(info + 20, 6);
  put16(0x2A, 1);
  put32(0x30, static_cast<unsigned>(table - 0x2A));
  put32(0x34, static_cast<unsigned>(info - 0x2A));
  put32(0x38, 6);
  put32(0x3C, static_cast<unsigned>(lines - 0x2A));
  return b;
}

const char* const kCompiledSource =
    "* one\n"
    "x = 1\n"
    "y = 2 + ;\n"
    "  3\n"
    "\n"
    "PROCEDURE one\n"
    "RETURN\n";

TEST(StatementMatch, LineTableDecidesWhetherTheSourceWasCompiled) {
  match::SourceText s = match::ReadSource(kCompiledSource);
  match::CompiledLines c = match::ReadCompiledLines(CompiledFixture(2));
  ASSERT_EQ(c.error, "");
  ASSERT_EQ(c.blocks.size(), 2u);
  EXPECT_EQ(c.blocks[0].records.size(), 2u);
  EXPECT_EQ(c.blocks[1].records[0].line, 7);
  EXPECT_EQ(match::WhyNotCompiledFrom(c, s), "");

  // One line off: the first record would stand for the comment.
  std::string why = match::WhyNotCompiledFrom(match::ReadCompiledLines(CompiledFixture(1)), s);
  EXPECT_NE(why.find("comment"), std::string::npos) << why;
  why = match::WhyNotCompiledFrom(match::ReadCompiledLines(CompiledFixture(3)), s);
  EXPECT_NE(why.find("continued"), std::string::npos) << why;
  std::string cut = CompiledFixture(2);
  cut.resize(0x60);
  EXPECT_NE(match::ReadCompiledLines(cut).error, "");
}

TEST(StatementMatch, LineTableGuidesThePairing) {
  match::SourceText s = match::ReadSource(kCompiledSource);
  match::CompiledLines c = match::ReadCompiledLines(CompiledFixture(2));
  match::DecodedText d = match::ReadDecoded("x = 1\ny = 5\n********************\nPROCEDURE one\nRETURN\n");
  match::FileResult r = match::AlignByLineTable(s, d, c);
  ASSERT_EQ(r.items.size(), 4u);
  EXPECT_EQ(r.exact, 3);
  EXPECT_EQ(r.folded, 1);
  EXPECT_EQ(r.items[1].verdict.how, "constant");
  EXPECT_EQ(r.items[2].source, 2);  // the frame pairs with the PROCEDURE statement
  EXPECT_EQ(r.missing, 0);

  // A statement the decoder left out is not among the decoded ones, but it
  // is counted.
  d = match::ReadDecoded("x = 1\n********************\nPROCEDURE one\nRETURN\n");
  r = match::AlignByLineTable(s, d, c);
  EXPECT_EQ(r.exact, 3);
  EXPECT_EQ(r.missing, 1);
  ASSERT_EQ(r.missingStatements.size(), 1u);
  EXPECT_EQ(s.statements[static_cast<size_t>(r.missingStatements[0])].lastLine, 4);
}

// Visual FoxPro: the compiled file's names tell names from keywords.
const std::set<std::string> kVisualNames = {"TCX", "CUST", "CUSTOMER", "CUSTOMERS", "DECIMALS", "TYPE", "A", "B", "LAX", "LCY", "LO", "C", "PHONES",
                                            "\xC4\xD7", "N", "THIS", "D", "X", "PARENT", "TXTNAME", "VALUE", "CAPTION"};

match::Dialect VisualDialect() {
  match::Dialect d;
  d.visual = true;
  d.names = &kVisualNames;
  return d;
}

TEST(StatementMatch, VisualFoxProSpellingsThatCompileAlike) {
  const PairCase cases[] = {
      {"Lpara tcX", "LPARAMETERS TCX", Outcome::Exact, ""},
      {"Lpa tcX", "LPARAMETERS TCX", Outcome::Mismatch, ""},
      {"RELEASE WINDOWS", "RELEASE WINDOW", Outcome::Exact, ""},
      {"SET DECI TO 4", "SET DECIMALS TO 4", Outcome::Exact, ""},
      {"CLEAR TYPE", "CLEAR TYPEAHEAD", Outcome::Exact, ""},
      {"use t alias 'DIVH'", "USE t ALIAS DIVH", Outcome::Exact, ""},
      {"customers = 1", "CUSTOMER = 1", Outcome::Mismatch, ""},
      {"lcVeryLongVariableName1 = 1", "LCVERYLONGVARIABLENAME2 = 1", Outcome::Mismatch, ""},
      {"cust = 1", "CUSTOMER = 1", Outcome::Mismatch, ""},
      {"THIS.Parent.txtName.Value = 1  && set it", "THIS.PARENT.TXTNAME.VALUE = 1", Outcome::Exact, ""},
      {".Caption = 'x'", ".CAPTION = 'x'", Outcome::Exact, ""},
      {"ENDFUNC", "ENDPROC", Outcome::Exact, ""},
      {"ENDPROC report.fxp", "ENDPROC", Outcome::Exact, ""},
      {"ENDWITH loForm", "ENDWITH", Outcome::Exact, ""},
      {"PROTECTED FUNCTION Init", "PROTECTED PROCEDURE Init", Outcome::Exact, ""},
      {"FUNCTION f(a, b) AS String", "PROCEDURE f", Outcome::Exact, ""},
      {"FUNCTION f(a, b) AS String", "LPARAMETERS A, B", Outcome::Exact, ""},
      {"FUNCTION f(a, b)", "LPARAMETERS A", Outcome::Mismatch, ""},
      {"FUNCTION f AS String", "PROCEDURE f", Outcome::Exact, ""},
      {"DO e WITH LINENO()", "DO e WITH 1", Outcome::Folded, "constant"},
      {"DO e WITH LINENO()", "DO e WITH 2", Outcome::Mismatch, ""},
      {"DECLARE INTEGER GetTickCount IN kernel32 INTEGER nX, STRING @cBuf",
       "DECLARE INTEGER GetTickCount IN kernel32 INTEGER, STRING @", Outcome::Folded, "DECLARE names"},
      {"DECLARE INTEGER GetTickCount IN kernel32 INTEGER nX", "DECLARE INTEGER GetTickCount IN kernel32 STRING",
       Outcome::Mismatch, ""},
      {"Local laX[1], lcY", "LOCAL ARRAY LAX(1), LCY", Outcome::Exact, ""},
      {"Local lo As 'wscript.shell'", "LOCAL LO AS wscript.shell", Outcome::Exact, ""},
      {"Local lo As 'wscript shell'", "LOCAL LO AS wscript.shell", Outcome::Mismatch, ""},
      {"n = 0x1F", "N = 31", Outcome::Exact, ""},
      {"MD (c)", "MKDIR (C)", Outcome::Exact, ""},
      {"EXTERNAL ARRAY a()", "EXTERNAL ARRAY A", Outcome::Exact, ""},
      {"n = phones.\xE4\xF7", "N = PHONES.\xC4\xD7", Outcome::Exact, ""},
      {"d = {^2200-12-31}", "D = {12/31/2200}", Outcome::Exact, ""},
      {"d = {^2200-12-31}", "D = {31/12/2200}", Outcome::Mismatch, ""},
      // Datetimes: the time's parts not written are 0; PM adds twelve hours.
      {"t = {^1900-01-01 00:00}", "T = {^1900-01-01 00:00:00}", Outcome::Exact, ""},
      {"t = {^1970-1-1 :}", "T = {^1970-01-01 00:00:00}", Outcome::Exact, ""},
      {"t = {^2001/01/01 2:30 PM}", "T = {^2001-01-01 14:30:00}", Outcome::Exact, ""},
      {"t = {^2001-01-01 2:30}", "T = {^2001-01-01 14:30:00}", Outcome::Mismatch, ""},
      {"t = {^2001-01-01 00:00}", "T = {^2001-01-01}", Outcome::Mismatch, ""},
      {"n = $0.0000", "N = $0", Outcome::Exact, ""},
      {"calculate count() to n", "CALCULATE CNT() TO N", Outcome::Exact, ""},
      // CAST names a type by its letter or its name; JOIN is INNER JOIN.
      {"x = CAST(a AS Numeric(5,2))", "X = CAST(A AS N(5,2))", Outcome::Exact, ""},
      {"x = CAST('' AS char(10))", "X = CAST('' AS C(10))", Outcome::Exact, ""},
      {"x = CAST(a AS Memo)", "X = CAST(A AS C)", Outcome::Mismatch, ""},
      {"select * from a join b on a.k = b.k into table t", "SELECT * FROM a INNER JOIN b ON A.K=B.K INTO DBF t",
       Outcome::Exact, ""},
      {"select * from a left join b on a.k = b.k", "SELECT * FROM a INNER JOIN b ON A.K=B.K", Outcome::Mismatch, ""},
      {"select a.x n from tcx a", "SELECT A.X AS N FROM tcx AS A", Outcome::Exact, ""},
      {"select a.x n from tcx a", "SELECT A.X AS C FROM tcx AS A", Outcome::Mismatch, ""},
      {"x = NULL", "X = .NULL.", Outcome::Exact, ""},
      {"x = o.null", "X = O..NULL.", Outcome::Mismatch, ""},
      {"SELECT a FROM t INTO CURSOR c WHERE b = 1", "SELECT A FROM t WHERE B=1 INTO CURSOR c", Outcome::Folded,
       "reordered"},
      {"SELECT a FROM t ORDER BY a ASC, b DESC", "SELECT A FROM t ORDER BY A, B DESC", Outcome::Exact, ""},
      {"WAIT WINDOW TIMEOUT 2 c + 'x'", "WAIT WINDOW C+'x' TIMEOUT 2", Outcome::Folded, "reordered"},
      {"WAIT WINDOW c + 'x' TIMEOUT 2", "WAIT TIMEOUT 2 WINDOW C+'x'", Outcome::Mismatch, "rejected order"},
  };
  ExpectAll(cases, VisualDialect());
  // Read as FoxPro 2.x, the same words keep the 2.x rules: ten characters of
  // a name, a hexadecimal number not read as one.
  std::string how;
  EXPECT_EQ(Judge("lcVeryLongVariableName1 = 1", "lcverylongvariablename2 = 1", &how), Outcome::Exact);
  EXPECT_EQ(Judge("n = 0x1F", "n = 31", &how), Outcome::Mismatch);
}

TEST(StatementMatch, VisualFoxProKeepsAContinuedStringAsWritten) {
  const std::string source = "x = \"a, ;\n    b\" + ;\n  c\n";
  match::SourceText visual = match::ReadSource(source, VisualDialect());
  ASSERT_EQ(visual.statements.size(), 1u);
  EXPECT_EQ(visual.statements[0].tokens[2].text, "a,     b");
  match::SourceText old = match::ReadSource(source);
  EXPECT_EQ(old.statements[0].tokens[2].text, "a,  b");
}

TEST(StatementMatch, IncludedHeadersDefineConstants) {
  match::Dialect visual = VisualDialect();
  match::SourceText s = match::ReadSource(
      "#INCLUDE \"common\\cryptor.h\"  && the codes\n#DEFINE CR_OWN 7\nIF n = CR_ENCODE OR n = CR_OWN\n", visual);
  ASSERT_EQ(s.includeFiles.size(), 1u);
  EXPECT_EQ(s.includeFiles[0], "common\\cryptor.h");
  match::SourceText header = match::ReadSource("#DEFINE CR_ENCODE 0x01\n#DEFINE CR_OWN 8\n", visual);
  match::AddIncludedDefines(s, header);
  match::DecodedText d = match::ReadDecoded("IF N=1 OR N=7\n", visual);
  ASSERT_EQ(d.statements.size(), 1u);
  match::Verdict v = match::Classify(s.statements[0], d.statements[0], s);
  EXPECT_EQ(v.outcome, Outcome::Folded);
  EXPECT_EQ(v.how, "#DEFINE");
}

// A form's methods name their include file's constants without an
// #INCLUDE: a word no name table of the object holds, where the decoded
// text has a value, is such a constant; a name of the tables never is.
TEST(StatementMatch, VisualFoxProWordsOutsideTheNameTablesAreDefinedConstants) {
  match::Dialect visual = VisualDialect();
  auto judge = [&](const std::string& source, const std::string& decoded, bool nameTables, std::string* how) {
    match::SourceText s = match::ReadSource(source + "\n", visual);
    s.nameTables = nameTables;
    match::DecodedText d = match::ReadDecoded(decoded + "\n", visual);
    match::Verdict v = match::Classify(s.statements.back(), d.statements[0], s);
    *how = v.how;
    return v.outcome;
  };
  std::string how;
  EXPECT_EQ(judge("This.Caption = c_Title_Loc", "THIS.CAPTION = \"Customers\"", true, &how), Outcome::CompilerChanged);
  EXPECT_EQ(how, "#INCLUDE constant");
  EXPECT_EQ(judge("x = MessageBox(lcy, MB_OK)", "X = MESSAGEBOX(LCY,0)", true, &how), Outcome::CompilerChanged);
  // A name of the tables written where the decoder put a value is a fault.
  EXPECT_EQ(judge("This.Value = lcy", "THIS.VALUE = 5", true, &how), Outcome::Mismatch);
  // Without the tables nothing tells a constant from a variable.
  EXPECT_EQ(judge("This.Caption = c_Title_Loc", "THIS.CAPTION = \"Customers\"", false, &how), Outcome::Mismatch);
}

// Between TEXT and ENDTEXT the compiler writes a #DEFINE name's value as
// written in its place.
TEST(StatementMatch, TextLinesGetTheirDefinedValues) {
  match::Dialect visual = VisualDialect();
  match::SourceText s =
      match::ReadSource("#DEFINE ccCR chr(13)\nTEXT TO x NOSHOW\nline + ccCR + [end]\nENDTEXT\n", visual);
  match::DecodedText d = match::ReadDecoded("TEXT TO X NOSHOW\nline + chr(13) + [end]\nENDTEXT\n", visual);
  ASSERT_EQ(s.statements.size(), 3u);
  ASSERT_EQ(d.statements.size(), 3u);
  match::Verdict v = match::Classify(s.statements[1], d.statements[1], s);
  EXPECT_EQ(v.outcome, Outcome::Folded);
  EXPECT_EQ(v.how, "#DEFINE");
  match::DecodedText other = match::ReadDecoded("TEXT TO X NOSHOW\nline + chr(10) + [end]\nENDTEXT\n", visual);
  EXPECT_EQ(match::Classify(s.statements[1], other.statements[1], s).outcome, Outcome::Mismatch);
}

TEST(StatementMatch, AGivenHeaderDefinesConstantsOfASourceWithoutInclude) {
  match::Dialect visual = VisualDialect();
  match::SourceText s = match::ReadSource("This.Caption = C_TITLE\n", visual);
  match::SourceText header = match::ReadSource("#DEFINE C_TITLE \"Customers\"\n", visual);
  match::AddIncludedDefines(s, header);
  match::DecodedText d = match::ReadDecoded("THIS.CAPTION = \"Customers\"\n", visual);
  match::Verdict v = match::Classify(s.statements[0], d.statements[0], s);
  EXPECT_EQ(v.outcome, Outcome::Folded);
  EXPECT_EQ(v.how, "#DEFINE");
}

// A Visual FoxPro object with a procedure that declares its parameters on
// its PROCEDURE line, and a class with a property and a protected method.
std::string VisualFixture() {
  std::string b(0x29 + 0x25, '\0');
  auto put16 = [&](size_t at, unsigned v) { Put16(b, at, v); };
  auto put32 = [&](size_t at, unsigned v) { Put32(b, at, v); };
  auto counted = [&](const std::string& text) {
    put16(b.size(), static_cast<unsigned>(text.size()));
    b += text;
  };
  // A block of records of the given lengths, its end byte, then its names.
  auto block = [&](std::vector<unsigned> records, std::vector<std::string> names) {
    size_t start = b.size();
    unsigned length = 3;
    for (unsigned r : records) length += r;
    put16(start, length);
    for (unsigned r : records) {
      size_t at = b.size();
      put16(at, r);
      b.resize(at + r, '\xFE');
    }
    b += '\x03';
    b += std::string("\x00\x55", 2);
    put16(b.size(), static_cast<unsigned>(names.size()));
    for (const std::string& n : names) counted(n);
    return static_cast<unsigned>(start - 0x29);
  };
  b.replace(0, 8, std::string("\xFE\xF2\xFF\x20\x02\x01\x00\x00", 8));
  unsigned mainAt = block({}, {});
  unsigned addAt = block({8, 9}, {"A", "B"});
  unsigned initAt = block({11}, {"THIS", "NSIZE"});
  unsigned boxAt = block({12, 10}, {"NSIZE"});
  unsigned procTable = static_cast<unsigned>(b.size() - 0x29);
  counted("add");
  put32(b.size(), addAt);
  put16(b.size(), 0);
  put16(b.size(), 0xFFFF);
  counted("Init");
  put32(b.size(), initAt);
  put16(b.size(), 1);
  put16(b.size(), 0);
  unsigned classTable = static_cast<unsigned>(b.size() - 0x29);
  counted("box");
  counted("Custom");
  put32(b.size(), boxAt);
  put16(b.size(), 0);
  unsigned lineTable = static_cast<unsigned>(b.size() - 0x29);
  // main: its end; add, counted from the line above PROCEDURE: records on
  // lines 2 and 3, end; Init from line 7: a record on 8, end; box from line
  // 5: the property on 6, the method's marker on 7, end.
  const unsigned entries[] = {3u << 4 | 1, 8u << 4 | 1, 9u << 4 | 1, 3u << 4 | 1, 11u << 4 | 1,
                              3u << 4 | 1, 12u << 4 | 1, 10u << 4 | 1, 3u << 4 | 1};
  for (unsigned e : entries) put16(b.size(), e);
  unsigned blockInfo = static_cast<unsigned>(b.size() - 0x29);
  const unsigned info[][2] = {{0, 0}, {1, 1}, {4, 7}, {6, 5}};  // first entry, line
  for (const auto& i : info) {
    put32(b.size(), i[0]);
    put32(b.size(), 0);
    put32(b.size(), 0);
    put32(b.size(), i[1]);
  }
  put16(0x29, 2);
  put16(0x2B, 1);
  put32(0x2D, mainAt);
  put32(0x31, procTable);
  put32(0x35, classTable);
  put32(0x39, blockInfo);
  put32(0x3D, sizeof entries / sizeof entries[0]);
  put32(0x41, lineTable);
  return b;
}

const char* const kVisualDecoded =
    "* demo.TVP\n"
    "********************\n"
    "PROCEDURE add\n"
    "LPARAMETERS A, B\n"
    "RETURN A+B\n"
    "ENDPROC\n"
    "********************\n"
    "DEFINE CLASS box AS Custom\n"
    "NSIZE = 1\n"
    "PROTECTED PROCEDURE Init\n"
    "THIS.NSIZE = 2\n"
    "ENDPROC\n"
    "ENDDEFINE\n";

TEST(StatementMatch, VisualLineTablePairsProceduresAndClasses) {
  match::CompiledLines c = match::ReadCompiledLines(VisualFixture());
  ASSERT_EQ(c.error, "");
  EXPECT_TRUE(c.visual);
  ASSERT_EQ(c.blocks.size(), 4u);
  EXPECT_EQ(c.blocks[1].kind, match::BlockKind::Procedure);
  EXPECT_EQ(c.blocks[2].kind, match::BlockKind::Method);
  EXPECT_EQ(c.blocks[3].kind, match::BlockKind::Class);
  EXPECT_EQ(c.names, (std::set<std::string>{"A", "B", "THIS", "NSIZE"}));
  ASSERT_EQ(c.blocks[3].records.size(), 2u);
  EXPECT_EQ(c.blocks[3].records[1].line, 7);

  const std::string withEnd =
      "* demo\n"
      "PROCEDURE add(a, b)\n"
      "  RETURN a + b\n"
      "ENDPROC\n"
      "DEFINE CLASS box AS Custom\n"
      "  nSize = 1\n"
      "  PROTECTED FUNCTION Init\n"
      "    this.nSize = 2\n"
      "  ENDFUNC\n"
      "ENDDEFINE\n";
  match::Dialect dialect;
  dialect.visual = true;
  dialect.names = &c.names;
  match::SourceText s = match::ReadSource(withEnd, dialect);
  EXPECT_EQ(match::WhyNotCompiledFrom(c, s), "");
  match::DecodedText d = match::ReadDecoded(kVisualDecoded, dialect);
  EXPECT_EQ(d.blocks, 4);
  match::FileResult r = match::AlignByLineTable(s, d, c);
  EXPECT_EQ(r.scored, 10);
  EXPECT_EQ(r.exact, 10);
  EXPECT_EQ(r.missing, 0);
  // The decoded PROCEDURE and its LPARAMETERS both stand for line 2.
  EXPECT_EQ(r.items[0].source, r.items[1].source);

  // A procedure the source closes without ENDPROC: the decoder's ENDPROC is
  // not counted; nor is a block it closes where the source goes on.
  std::string noEnd = withEnd;
  noEnd.replace(noEnd.find("ENDPROC"), 7, "");
  match::SourceText s2 = match::ReadSource(noEnd, dialect);
  match::FileResult r2 = match::AlignByLineTable(s2, d, c);
  EXPECT_EQ(r2.scored, 9);
  EXPECT_EQ(r2.exact, 9);
  EXPECT_FALSE(r2.items[3].scored);

  // Records on lines the source does not end a statement on.
  std::string moved = "\n" + withEnd;
  EXPECT_NE(match::WhyNotCompiledFrom(c, match::ReadSource(moved, dialect)), "");
  // Tables that point past the end are refused, not read.
  std::string cut = VisualFixture();
  cut.resize(cut.size() - 20);
  EXPECT_NE(match::ReadCompiledLines(cut).error, "");
}

}  // namespace

namespace {

// A Visual FoxPro table of memo fields and its memo file, built by hand: the
// fields named, one row of memo texts per record ("" none).
struct FormFixture {
  std::string table, memo;
};

FormFixture BuildForm(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& rows,
                      const std::vector<bool>& deleted = {}) {
  FormFixture f;
  f.memo.assign(512, '\0');
  f.memo[6] = 0;
  f.memo[7] = 64;  // block size 64
  auto block = [&](const std::string& text) -> uint32_t {
    if (text.empty()) return 0;
    while (f.memo.size() % 64 != 0) f.memo += '\0';
    uint32_t number = static_cast<uint32_t>(f.memo.size() / 64);
    f.memo += std::string{'\0', '\0', '\0', '\1'};
    uint32_t n = static_cast<uint32_t>(text.size());
    f.memo += std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                          static_cast<char>(n)};
    f.memo += text;
    return number;
  };
  const uint32_t headerLength = static_cast<uint32_t>(32 + 32 * names.size() + 1 + 263);
  const uint32_t recordLength = static_cast<uint32_t>(1 + 4 * names.size());
  f.table.assign(32, '\0');
  f.table[0] = 0x30;
  Put32(f.table, 4, static_cast<unsigned>(rows.size()));
  Put16(f.table, 8, headerLength);
  Put16(f.table, 10, recordLength);
  for (size_t k = 0; k < names.size(); ++k) {
    std::string d(32, '\0');
    d.replace(0, names[k].size(), names[k]);
    d[11] = 'M';
    Put32(d, 12, static_cast<unsigned>(1 + 4 * k));
    d[16] = 4;
    f.table += d;
  }
  f.table += '\x0D';
  f.table += std::string(263, '\0');
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string record(1, r < deleted.size() && deleted[r] ? '*' : ' ');
    for (const std::string& text : rows[r]) {
      std::string pointer(4, '\0');
      Put32(pointer, 0, block(text));
      record += pointer;
    }
    f.table += record;
  }
  return f;
}

const std::vector<std::string> kFormFields = {"OBJNAME", "PARENT", "RESERVED1", "RESERVED8", "METHODS", "OBJCODE"};

}  // namespace

// Each object with compiled code and methods is one pair; a class takes the
// include file its head record names, a form object the form's; deleted
// records and memos past the memo file's end are left out.
TEST(FormObjects, PairsEachObjectsCodeWithItsMethods) {
  FormFixture lib = BuildForm(kFormFields, {{"", "", "", "", "", ""},
                                            {"cls", "", "Class", "cls.h", "PROCEDURE Init\nENDPROC\n", "code1"},
                                            {"btn", "cls", "", "", "PROCEDURE Click\nENDPROC\n", "code2"},
                                            {"old", "cls", "", "", "PROCEDURE Gone\nENDPROC\n", "code3"},
                                            {"next", "", "Class", "", "PROCEDURE Init\nENDPROC\n", "code4"}},
                              {false, false, false, true, false});
  std::vector<match::FormObject> objects = match::ReadFormObjects(lib.table, lib.memo);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0].path, "cls");
  EXPECT_EQ(objects[0].objcode, "code1");
  EXPECT_EQ(objects[0].include, "cls.h");
  EXPECT_EQ(objects[1].path, "cls.btn");
  EXPECT_EQ(objects[1].methods, "PROCEDURE Click\nENDPROC\n");
  EXPECT_EQ(objects[1].include, "cls.h");
  EXPECT_EQ(objects[2].path, "next");
  EXPECT_EQ(objects[2].include, "");

  FormFixture form = BuildForm(kFormFields, {{"dataenvironment", "", "", "", "PROCEDURE Init\nENDPROC\n", "de"},
                                             {"frm", "", "", "frm.h", "PROCEDURE Load\nENDPROC\n", "fc"}});
  objects = match::ReadFormObjects(form.table, form.memo);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].include, "frm.h");  // the form's include serves all its objects

  // A memo past the memo file's end, and a cut table, give no object and no fault.
  FormFixture cut = form;
  cut.memo.resize(cut.memo.size() - 3);
  EXPECT_EQ(match::ReadFormObjects(cut.table, cut.memo).size(), 1u);
  for (size_t size = 0; size < form.table.size(); size += 7)
    EXPECT_LE(match::ReadFormObjects(form.table.substr(0, size), form.memo).size(), 2u);
  EXPECT_TRUE(match::ReadFormObjects(form.table, form.memo.substr(0, 100)).empty());
}
