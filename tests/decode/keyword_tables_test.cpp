#include "decode/keyword_tables.h"
#include "decode/vfp_words.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

using text::NameText;
using decode::DecodeContext;

using Lookup = NameText (*)(DecodeContext&, std::uint8_t);

// The FE 2B tables as they were before both formats' tables were generated
// from one list: the generated FE 2B tables must give exactly these words.
constexpr std::array<std::string_view, 144> kShippedCommandWords = {
    /* 00 */ "", "!", "?", "??", "@", "ACCEPT", "APPEND", "ASSIST",
    /* 08 */ "AVERAGE", "BROWSE", "CALL", "CANCEL", "CASE", "CHANGE", "CLEAR", "CLOSE",
    /* 10 */ "CONTINUE", "COPY", "COUNT", "CREATE", "DELETE", "DIMENSION", "DIR", "DISPLAY",
    /* 18 */ "DO", "EDIT", "EJECT", "ELSE", "ENDCASE", "ENDDO", "ENDIF", "ENDTEXT",
    /* 20 */ "ERASE", "EXIT", "FIND", "GOTO", "HELP", "IF", "INDEX", "INPUT",
    /* 28 */ "INSERT", "JOIN", "LABEL", "LIST", "LOAD", "LOCATE", "LOOP", "MODIFY",
    /* 30 */ "NOTE", "ON", "OTHERWISE", "PACK", "PARAMETERS", "PRIVATE", "PROCEDURE", "PUBLIC",
    /* 38 */ "QUIT", "READ", "RECALL", "REINDEX", "RELEASE", "RENAME", "REPLACE", "REPORT",
    /* 40 */ "RESTORE", "RESUME", "RETURN", "RUN", "SAVE", "SEEK", "SELECT", "SET",
    /* 48 */ "SKIP", "SORT", "STORE", "SUM", "SUSPEND", "TEXT", "TOTAL", "TYPE",
    /* 50 */ "UPDATE", "USE", "WAIT", "ZAP", "", "", "EXPORT", "IMPORT",
    /* 58 */ "RETRY", "LOGOUT", "UNLOCK", "FLUSH", "KEYBOARD", "MENU", "SCATTER", "GATHER",
    /* 60 */ "SCROLL", "FOXCODE", "FOXDOC", "FOXGEN", "FOXGRAPH", "FOXVIEW", "CENTRAL", "PKXARC",
    /* 68 */ "", "", "", "", "", "", "", "",
    /* 70 */ "", "", "", "DEFINE", "ACTIVATE", "DEACTIVATE", "PRINTJOB", "ENDPRINTJO",
    /* 78 */ "", "???", "MOVE", "ON", "", "CALCULATE", "SCAN", "ENDSCAN",
    /* 80 */ "SHOW", "PLAY", "GETEXPR", "COMPILE", "FOR", "ENDFOR", "=", "HIDE",
    /* 88 */ "FILER", "", "", "", "", "", "", "",
};
constexpr std::array<std::string_view, 240> kShippedClauseWords = {
    /* 00 */ "", "$", "(", "(", "*", "^", "+", ",",
    /* 08 */ "-", ".AND.", ".NOT.", ".OR.", "/", "<", "<=", "#",
    /* 10 */ "=", ">", ">=", "$", "==", "$", ")", "",
    /* 18 */ "", "", "ADDITIVE", "ALIAS", "ALL", "ALTERNATE", "ASCENDING", "AT",
    /* 20 */ "BAR", "BEFORE", "BLANK", "BOTTOM", "BOX", "CASE", "CLEAR", "",
    /* 28 */ "COMMAND", "DATABASES", "DEFAULT", "DELIMITED", "DESCENDING", "", "DOUBLE", "ENVIRONMEN",
    /* 30 */ "ERROR", "ESCAPE", "EXCEPT", "EXCLUSIVE", "EXTENDED", "FIELDS", "FILE", "FOR",
    /* 38 */ "FORM", "FREEZE", "FROM", "FUNCTION", "GET", "GETS", "HEADING", "HISTORY",
    /* 40 */ "INDEX", "INTO", "KEY", "LABEL", "LAST", "LIKE", "LOCK", "MASTER",
    /* 48 */ "MEMO", "MENU", "MESSAGE", "MODULE", "NEXT", "NOAPPEND", "NOEDIT", "NOEJECT",
    /* 50 */ "NOFOLLOW", "NOMENU", "NOUPDATE", "OFF", "ON", "PFS", "PICTURE", "PLAIN",
    /* 58 */ "", "PRINT", "PROCEDURE", "PROGRAM", "PROMPT", "", "RANDOM", "RANGE",
    /* 60 */ "RECORD", "REPLACE", "REPORT", "REST", "", "SAMPLE", "SAVE", "SAY",
    /* 68 */ "SCREEN", "SDF", "SECONDS", "STATUS", "STRUCTURE", "SUMMARY", "", "TITLES",
    /* 70 */ "TO", "TOP", "TYPE", "UNIQUE", "USERS", "", "VALID", "VIEW",
    /* 78 */ "WHILE", "WIDTH", "WITH", "", "", "", "", "",
    /* 80 */ "", "BY", "", "LEFT", "RIGHT", "", "SET", "",
    /* 88 */ "", "", "", "", "WHEN", "COLOR", "WINDOW", "OPEN",
    /* 90 */ "FILL", "PANEL", "NONE", "PAD", "POPUP", "OF", "SKIP", "",
    /* 98 */ "HEIGHT", "SINGLE", "LINE", "?", "", "", "NODELETE", "NOCLEAR",
    /* A0 */ "", "", "", "", "ACTIVATE", "PAGE", "SELECTION", "READERROR",
    /* A8 */ "NORMAL", "", "HIGHLIGHT", "INFO", "ARRAY", "AVG", "CNT", "MAX",
    /* B0 */ "MIN", "NPV", "STD", "SUM", "VAR", "MONO", "CGA", "EGA43",
    /* B8 */ "MONO43", "", ":R", ":", "", "", "IN", "VGA50",
    /* C0 */ "OVERWRITE", "FOXPLUS", "SAME", "GROW", "NOGROW", "FLOAT", "NOFLOAT", "CLOSE",
    /* C8 */ "NOCLOSE", "SCHEME", "SHADOW", "ZOOM", "NOZOOM", "MACRO", "", "NUMBER",
    /* D0 */ "STEP", "TAB", "PREFERENCE", "NOWAIT", "MEMVAR", "NOSHOW", ":F", "CENTER",
    /* D8 */ "NOMODIFY", "TIMEOUT", "NOSHADOW", "SYSTEM", "NOMOUSE", "", "", "NOSAVE",
    /* E0 */ "ENCRYPT", "NODEBUG", "WK1", "XLS", "AUTOMATIC", "", "", "",
    /* E8 */ "", "", "", "", "", "", "", "",
};
constexpr std::array<std::string_view, 112> kShippedSetWords = {
    /* 00 */ "", "ALTERNATE", "BELL", "CARRY", "CATALOG", "CENTURY", "CLEAR", "COLOR",
    /* 08 */ "", "CONFIRM", "CONSOLE", "DATE", "DEBUG", "DECIMALS", "DEFAULT", "DELETED",
    /* 10 */ "DELIMITERS", "DEVICE", "DOHISTORY", "ECHO", "ENCRYPTION", "ESCAPE", "EXACT", "EXCLUSIVE",
    /* 18 */ "FIELDS", "", "FILTER", "FIXED", "FORMAT", "FUNCTION", "HEADING", "HELP",
    /* 20 */ "HISTORY", "INDEX", "INTENSITY", "MARGIN", "MEMOWIDTH", "MENU", "MESSAGE", "ODOMETER",
    /* 28 */ "ORDER", "PATH", "PRINT", "PROCEDURE", "", "RELATION", "SAFETY", "SCOREBOARD",
    /* 30 */ "STATUS", "STEP", "TALK", "", "TITLE", "TYPEAHEAD", "UNIQUE", "VIEW",
    /* 38 */ "CURRENCY", "HOURS", "MARK", "POINT", "SEPARATOR", "BORDER", "CLOCK", "",
    /* 40 */ "SPACE", "COMPATIBLE", "AUTOSAVE", "BLOCKSIZE", "", "DEVELOPMEN", "NEAR", "PRECISION",
    /* 48 */ "REFRESH", "LOCK", "TRAP", "", "WINDOW", "REPROCESS", "", "DISPLAY",
    /* 50 */ "", "FULLPATH", "SHADOWS", "MOUSE", "RESOURCE", "TOPIC", "BLINK", "LOGERRORS",
    /* 58 */ "STICKY", "SYSMENU", "NOTIFY", "BRSTATUS", "MACKEY", "CURSOR", "UDFPARMS", "MULTILOCKS",
    /* 60 */ "", "", "", "", "", "", "", "",
    /* 68 */ "", "", "", "", "", "", "", "",
};
constexpr std::array<std::string_view, 240> kShippedFunctionWords = {
    /* 00 */ "", "", "", "", "", "", "", "",
    /* 08 */ "", "", "", "", "", "", "", "",
    /* 10 */ "", "", "", "", "", "", "", "",
    /* 18 */ "", "ABS", "ACCESS", "ALIAS", "ASC", "AT", "BOF", "CDOW",
    /* 20 */ "CHR", "CMONTH", "COL", "CTOD", "DATE", "DAY", "DBF", "DELETED",
    /* 28 */ "DIFFERENCE", "DISKSPACE", "DOW", "DTOC", "EOF", "ERROR", "EXP", ".F.",
    /* 30 */ "FCOUNT", "FIELD", "FILE", "FKLABEL", "FKMAX", "FLOCK", "FOUND", "GETENV",
    /* 38 */ "IIF", "INKEY", "INT", "ISALPHA", "ISCOLOR", "ISLOWER", "ISUPPER", "LEFT",
    /* 40 */ "LEN", "LOCK", "LOG", "LOWER", "LTRIM", "LUPDATE", "", "MAX",
    /* 48 */ "MESSAGE", "MIN", "MOD", "MONTH", "NDX", "OS", "PCOL", "PROW",
    /* 50 */ "READKEY", "RECCOUNT", "RECNO", "RECSIZE", "REPLICATE", "RIGHT", "RLOCK", "ROUND",
    /* 58 */ "ROW", "RTRIM", "SELECT", "SOUNDEX", "SPACE", "SQRT", "STR", "STUFF",
    /* 60 */ "SUBSTR", "SYS", "TIME", "TRANSFORM", "TRIM", ".T.", "TYPE", "-",
    /* 68 */ "UPDATED", "", "UPPER", "VAL", "VERSION", "YEAR", "DMY", "MDY",
    /* 70 */ "BAR", "KEY", "LINENO", "MEMORY", "MENU", "NETWORK", "PAD", "POPUP",
    /* 78 */ "PROGRAM", "PV", "SET", "ACOS", "ASIN", "ATAN", "ATN2", "",
    /* 80 */ "CEILING", "CHANGE", "COMPLETED", "COS", "", "", "FLOOR", "FV",
    /* 88 */ "ISMARKED", "LASTKEY", "LIKE", "LKSYS", "LOG10", "LOOKUP", "", "MEMLINES",
    /* 90 */ "MLINE", "ORDER", "PAYMENT", "PI", "PRINTSTATU", "PROMPT", "RAND", "VARREAD",
    /* 98 */ "ROLLBACK", "RTOD", "SEEK", "SIGN", "SIN", "TAG", "TAN", "",
    /* A0 */ "DTOR", "DTOS", "", "SCHEME", "FOPEN", "FCLOSE", "FREAD", "FWRITE",
    /* A8 */ "FERROR", "FCREATE", "FSEEK", "FGETS", "FFLUSH", "FPUTS", "", "ALLTRIM",
    /* B0 */ "ATLINE", "CHRTRAN", "FILTER", "RELATION", "TARGET", "EMPTY", "FEOF", "HEADER",
    /* B8 */ "", "RAT", "RATLINE", "INSMODE", "SECONDS", "STRTRAN", "UNPACK", "USED",
    /* C0 */ "BETWEEN", "CHRSAW", "INLIST", "ISDIGIT", "OCCURS", "PADC", "PADL", "PADR",
    /* C8 */ "FSIZE", "SROWS", "SCOLS", "WCOLS", "WROWS", "ATC", "ATCLINE", "CURDIR",
    /* D0 */ "FULLPATH", "PROPER", "WEXIST", "WONTOP", "WOUTPUT", "WVISIBLE", "GETFILE", "PUTFILE",
    /* D8 */ "CAPSLOCK", "GOMONTH", "NUMLOCK", "PARAMETERS", "MCOL", "MDOWN", "MROW", "WLCOL",
    /* E0 */ "WLROW", "", "FCHSIZE", "", "", "", "", "",
    /* E8 */ "", "", "", "", "", "", "", "",
};
constexpr std::array<std::string_view, 32> kShippedSystemVariableWords = {
    /* 00 */ "ALIGNMENT", "BOX", "INDENT", "LMARGIN", "PADVANCE", "PAGENO", "PBPAGE", "PCOLNO",
    /* 08 */ "PCOPIES", "PDRIVER", "PECODE", "PEJECT", "PEPAGE", "PFORM", "PLENGTH", "PLINENO",
    /* 10 */ "PLOFFSET", "PPITCH", "PQUALITY", "PSCODE", "PSPACING", "PWAIT", "RMARGIN", "TABS",
    /* 18 */ "WRAP", "DBLCLICK", "CALCVALUE", "CALCMEM", "DIARYDATE", "CLIPTEXT", "", "",
};

struct ShippedTable {
  const char* name;
  Lookup lookup;
  const std::string_view* words;
  std::size_t size;
  std::string_view markerPrefix;
};

TEST(KeywordTables, FoxPro1TablesAreTheShippedTablesEntryByEntry) {
  const ShippedTable tables[] = {
      {"command", decode::CommandWord, kShippedCommandWords.data(), kShippedCommandWords.size(), " UNK_C:$"},
      {"clause", decode::ClauseWord, kShippedClauseWords.data(), kShippedClauseWords.size(), " UNK_E:$"},
      {"set", decode::SetWord, kShippedSetWords.data(), kShippedSetWords.size(), " UNK_S:$"},
      {"function", decode::FunctionWord, kShippedFunctionWords.data(), kShippedFunctionWords.size(), " UNK_F:$"},
      {"sysvar", decode::SystemVariableWord, kShippedSystemVariableWords.data(),
       kShippedSystemVariableWords.size(), "UNK_V:$"},
  };
  const char* digits = "0123456789ABCDEF";
  for (const ShippedTable& table : tables) {
    for (int code = 0; code < 256; ++code) {
      DecodeContext context;
      context.lineCommand = 0x44;  // SAVE: MACRO is a plain word there
      std::string expected;
      if (static_cast<std::size_t>(code) < table.size && !table.words[code].empty()) {
        expected = table.words[code];
      } else {
        expected = std::string(table.markerPrefix) + digits[code >> 4] + digits[code & 15];
      }
      EXPECT_EQ(table.lookup(context, static_cast<std::uint8_t>(code)).Str(), expected)
          << table.name << " " << std::hex << code;
    }
  }
}

struct WordCase {
  const char* table;
  Lookup lookup;
  int code;
  std::string word;
  bool error;
};

TEST(KeywordTables, WordsMarkersAndTheirErrorFlag) {
  const WordCase cases[] = {
      {"command", decode::CommandWord, 0x00, " UNK_C:$00", true},
      {"command", decode::CommandWord, 0x01, "!", false},
      {"command", decode::CommandWord, 0x31, "ON", false},
      {"command", decode::CommandWord, 0x7B, "ON", false},
      {"command", decode::CommandWord, 0x77, "ENDPRINTJO", false},
      {"command", decode::CommandWord, 0x88, "FILER", false},
      {"command", decode::CommandWord, 0x54, " UNK_C:$54", true},
      {"command", decode::CommandWord, 0x8F, " UNK_C:$8F", true},
      {"command", decode::CommandWord, 0xFF, " UNK_C:$FF", true},
      {"clause", decode::ClauseWord, 0x00, " UNK_E:$00", true},
      {"clause", decode::ClauseWord, 0x02, "(", false},
      {"clause", decode::ClauseWord, 0x03, "(", false},
      {"clause", decode::ClauseWord, 0x01, "$", false},
      {"clause", decode::ClauseWord, 0x13, "$", false},
      {"clause", decode::ClauseWord, 0x15, "$", false},
      {"clause", decode::ClauseWord, 0x2F, "ENVIRONMEN", false},
      {"clause", decode::ClauseWord, 0xE4, "AUTOMATIC", false},
      {"clause", decode::ClauseWord, 0xAB, "INFO", false},
      {"clause", decode::ClauseWord, 0xE5, " UNK_E:$E5", true},
      {"clause", decode::ClauseWord, 0xF3, " UNK_E:$F3", true},
      {"set", decode::SetWord, 0x00, " UNK_S:$00", true},
      {"set", decode::SetWord, 0x07, "COLOR", false},
      {"set", decode::SetWord, 0x45, "DEVELOPMEN", false},
      {"set", decode::SetWord, 0x5F, "MULTILOCKS", false},
      {"set", decode::SetWord, 0x60, " UNK_S:$60", true},
      {"set", decode::SetWord, 0x70, " UNK_S:$70", true},
      {"function", decode::FunctionWord, 0x00, " UNK_F:$00", true},
      {"function", decode::FunctionWord, 0x18, " UNK_F:$18", true},
      {"function", decode::FunctionWord, 0x19, "ABS", false},
      {"function", decode::FunctionWord, 0x2F, ".F.", false},
      {"function", decode::FunctionWord, 0x65, ".T.", false},
      {"function", decode::FunctionWord, 0x67, "-", false},
      {"function", decode::FunctionWord, 0x94, "PRINTSTATU", false},
      {"function", decode::FunctionWord, 0xE2, "FCHSIZE", false},
      {"function", decode::FunctionWord, 0xAE, " UNK_F:$AE", true},
      {"function", decode::FunctionWord, 0xF0, " UNK_F:$F0", true},
      {"sysvar", decode::SystemVariableWord, 0x00, "ALIGNMENT", false},
      {"sysvar", decode::SystemVariableWord, 0x1D, "CLIPTEXT", false},
      {"sysvar", decode::SystemVariableWord, 0x1E, "UNK_V:$1E", true},
      {"sysvar", decode::SystemVariableWord, 0x20, "UNK_V:$20", true},
      {"sysvar", decode::SystemVariableWord, 0x2A, "UNK_V:$2A", true},
      {"sysvar", decode::SystemVariableWord, 0xAB, "UNK_V:$AB", true},
  };
  for (const WordCase& c : cases) {
    DecodeContext context;
    NameText word = c.lookup(context, static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(word.Str(), c.word) << c.table << " " << std::hex << c.code;
    EXPECT_EQ(context.lineError, c.error) << c.table << " " << std::hex << c.code;
  }
}

TEST(KeywordTables, EveryWordFitsTenCharactersAndEveryCodeAnswers) {
  // Markers and words alike fit a name text; no code of any byte value
  // leaves a lookup without a result.
  for (int code = 0; code < 256; ++code) {
    DecodeContext context;
    for (Lookup lookup : {decode::CommandWord, decode::ClauseWord, decode::SetWord,
                          decode::FunctionWord, decode::SystemVariableWord}) {
      context.lineError = false;
      NameText word = lookup(context, static_cast<std::uint8_t>(code));
      // MACRO outside SAVE, RESTORE and PLAY is empty by design.
      if (code == 0xCD && lookup == decode::ClauseWord) continue;
      EXPECT_FALSE(word.Empty()) << std::hex << code;
      EXPECT_EQ(context.lineError, word.View().find("UNK_") != std::string_view::npos)
          << std::hex << code;
    }
  }
}

struct ClauseCase {
  std::uint8_t command;
  std::uint8_t setKeyword;
  std::uint8_t code;
  std::string word;
  bool colour;
  bool noDelimiters;
  bool note;
};

TEST(KeywordTables, ClauseContextRules) {
  const ClauseCase cases[] = {
      // BROWSE field options become their short forms in BROWSE only.
      {0x09, 0, 0x3E, ":H", false, false, false},
      {0x09, 0, 0x5F, ":B", false, false, false},
      {0x09, 0, 0x30, ":E", false, false, false},
      {0x09, 0, 0x56, ":P", false, false, false},
      {0x09, 0, 0x76, ":V", false, false, false},
      {0x09, 0, 0x8C, ":W", false, false, false},
      {0x09, 0, 0x35, "FIELDS", false, false, false},
      {0x17, 0, 0x3E, "HEADING", false, false, false},
      {0x17, 0, 0x5F, "RANGE", false, false, false},
      // MACRO is a keyword only in SAVE, RESTORE and PLAY.
      {0x44, 0, 0xCD, "MACRO", false, false, false},
      {0x40, 0, 0xCD, "MACRO", false, false, false},
      {0x81, 0, 0xCD, "MACRO", false, false, false},
      {0x51, 0, 0xCD, "", false, true, false},
      // Colour context: COLOR anywhere, TO only in SET COLOR.
      {0x04, 0, 0x8D, "COLOR", true, false, false},
      {0x47, 0x07, 0x70, "TO", true, false, false},
      {0x47, 0x0B, 0x70, "TO", false, false, false},
      {0x4A, 0, 0x70, "TO", false, false, false},
      // Syntax notes: the word is still returned.
      {0x4B, 0, 0x03, "(", false, false, true},
      {0x08, 0, 0x03, "(", false, false, true},
      {0x7D, 0, 0x78, "WHILE", false, false, true},
      {0x4B, 0, 0x78, "WHILE", false, false, false},
      {0x7D, 0, 0x03, "(", false, false, false},
  };
  for (const ClauseCase& c : cases) {
    DecodeContext context;
    context.lineCommand = c.command;
    context.setKeyword = c.setKeyword;
    NameText word = decode::ClauseWord(context, c.code);
    std::string label = "command " + std::to_string(c.command) + " code " + std::to_string(c.code);
    EXPECT_EQ(word.Str(), c.word) << label;
    EXPECT_EQ(context.colourContext, c.colour) << label;
    EXPECT_EQ(context.noDelimiters, c.noDelimiters) << label;
    EXPECT_EQ(context.lineError, c.note) << label;
    EXPECT_EQ(context.lineNote.Str(),
              c.note ? "&& PROBABLE ERROR: Verify syntactical sequence!" : "")
        << label;
  }
}

TEST(KeywordTables, ColourContextLastsUntilTheNextClauseLookup) {
  DecodeContext context;
  context.lineCommand = 0x04;
  decode::ClauseWord(context, 0x8D);
  EXPECT_TRUE(context.colourContext);
  decode::CommandWord(context, 0x04);
  decode::FunctionWord(context, 0x19);
  EXPECT_TRUE(context.colourContext);
  decode::ClauseWord(context, 0x07);
  EXPECT_FALSE(context.colourContext);

  context.noDelimiters = true;
  decode::ClauseWord(context, 0x56);
  EXPECT_TRUE(context.noDelimiters) << "only the expression decoder clears it";
}

TEST(KeywordTables, FoxPro2OnlyLookups) {
  const WordCase cases[] = {
      {"second page", decode::SecondPageFunctionWord, 0x09, "OBJNUM", false},
      {"second page", decode::SecondPageFunctionWord, 0x16, "LOCFILE", false},
      {"second page", decode::SecondPageFunctionWord, 0x46, "DESCENDING", false},
      {"second page", decode::SecondPageFunctionWord, 0x00, " UNK_G:$00", true},
      {"second page", decode::SecondPageFunctionWord, 0xF0, " UNK_G:$F0", true},
      {"menu", decode::MenuNameWord, 0x02, "MSYSMENU", false},
      {"menu", decode::MenuNameWord, 0x87, "MST_SP300", false},
      {"menu", decode::MenuNameWord, 0x40, "UNK_M:$40", true},
      {"menu", decode::MenuNameWord, 0x88, "UNK_M:$88", true},
  };
  for (const WordCase& c : cases) {
    DecodeContext context;
    context.rules = format::RulesOf(format::CompiledFormat::FoxPro2);
    NameText word = c.lookup(context, static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(word.Str(), c.word) << c.table << " " << std::hex << c.code;
    EXPECT_EQ(context.lineError, c.error) << c.table << " " << std::hex << c.code;
  }
}

TEST(KeywordTables, OperatorWordsInBothFormats) {
  // FE 2B operator words are clause words with their side effects; FE F2
  // keeps the operator codes but has no other clause word inside
  // expressions.
  for (format::CompiledFormat compiled : {format::CompiledFormat::FoxPro1, format::CompiledFormat::FoxPro2}) {
    DecodeContext context;
    context.rules = format::RulesOf(compiled);
    context.colourContext = true;
    EXPECT_EQ(decode::OperatorWord(context, 0x06).Str(), "+");
    EXPECT_EQ(decode::OperatorWord(context, 0x14).Str(), "==");
    EXPECT_EQ(decode::OperatorWord(context, 0x0A).Str(), ".NOT.");
    EXPECT_FALSE(context.colourContext);
    EXPECT_FALSE(context.lineError);
    context.lineCommand = 0x4B;
    EXPECT_EQ(decode::OperatorWord(context, 0x03).Str(), "(");
    EXPECT_EQ(context.lineNote.Str(), "&& PROBABLE ERROR: Verify syntactical sequence!");
  }
  DecodeContext fe2b;
  EXPECT_EQ(decode::OperatorWord(fe2b, 0x8D).Str(), "COLOR");
  EXPECT_TRUE(fe2b.colourContext);
  DecodeContext fe2;
  fe2.rules = format::RulesOf(format::CompiledFormat::FoxPro2);
  EXPECT_EQ(decode::OperatorWord(fe2, 0x8D).Str(), " UNK_E:$8D");
  EXPECT_TRUE(fe2.lineError);
}

}  // namespace

namespace {

using format::CompiledFormat;

struct FormatCase {
  const char* table;
  Lookup lookup;
  CompiledFormat format;
  int code;
  std::string word;
};

TEST(KeywordTables, PlainLookupsByFormat) {
  // Codes FE F2 added give markers in FE 2B files; codes both know keep
  // their word in both.
  const FormatCase cases[] = {
      {"command", decode::CommandWord, CompiledFormat::FoxPro2, 0x25, "IF"},
      {"command", decode::CommandWord, CompiledFormat::FoxPro2, 0x72, "INSERT"},
      {"command", decode::CommandWord, CompiledFormat::FoxPro1, 0x72, " UNK_C:$72"},
      {"command", decode::CommandWord, CompiledFormat::FoxPro2, 0x8A, "PUSH"},
      {"command", decode::CommandWord, CompiledFormat::FoxPro2, 0x8D, "\\"},
      {"command", decode::CommandWord, CompiledFormat::FoxPro2, 0x90, "EXTERNAL"},
      {"command", decode::CommandWord, CompiledFormat::FoxPro1, 0x90, " UNK_C:$90"},
      {"command", decode::CommandWord, CompiledFormat::FoxPro2, 0x8F, " UNK_C:$8F"},
      {"command", decode::CommandWord, CompiledFormat::FoxPro2, 0x91, " UNK_C:$91"},
      {"set", decode::SetWord, CompiledFormat::FoxPro2, 0x07, "COLOR"},
      {"set", decode::SetWord, CompiledFormat::FoxPro2, 0x60, "TEXTMERGE"},
      {"set", decode::SetWord, CompiledFormat::FoxPro1, 0x60, " UNK_S:$60"},
      {"set", decode::SetWord, CompiledFormat::FoxPro2, 0x7A, "CPDIALOG"},
      {"set", decode::SetWord, CompiledFormat::FoxPro2, 0x7B, " UNK_S:$7B"},
      {"function", decode::FunctionWord, CompiledFormat::FoxPro2, 0x19, "ABS"},
      {"function", decode::FunctionWord, CompiledFormat::FoxPro2, 0x8E, "CDX"},
      {"function", decode::FunctionWord, CompiledFormat::FoxPro1, 0x8E, " UNK_F:$8E"},
      {"function", decode::FunctionWord, CompiledFormat::FoxPro2, 0xE5, "EVALUATE"},
      {"function", decode::FunctionWord, CompiledFormat::FoxPro2, 0xE6, " UNK_F:$E6"},
      {"sysvar", decode::SystemVariableWord, CompiledFormat::FoxPro2, 0x00, "ALIGNMENT"},
      {"sysvar", decode::SystemVariableWord, CompiledFormat::FoxPro2, 0x21, "CUROBJ"},
      {"sysvar", decode::SystemVariableWord, CompiledFormat::FoxPro1, 0x21, "UNK_V:$21"},
      {"sysvar", decode::SystemVariableWord, CompiledFormat::FoxPro2, 0x35, "WINDOWS"},
      {"sysvar", decode::SystemVariableWord, CompiledFormat::FoxPro2, 0x36, "UNK_V:$36"},
      {"second page", decode::SecondPageFunctionWord, CompiledFormat::FoxPro2, 0xFA, "SUM"},
      {"second page", decode::SecondPageFunctionWord, CompiledFormat::FoxPro2, 0x19, " UNK_G:$19"},
  };
  for (const FormatCase& c : cases) {
    DecodeContext context;
    context.rules = format::RulesOf(c.format);
    NameText word = c.lookup(context, static_cast<std::uint8_t>(c.code));
    std::string label = std::string(c.table) + " " + std::to_string(c.code);
    EXPECT_EQ(word.Str(), c.word) << label;
    EXPECT_EQ(context.lineError, word.View().find("UNK_") != std::string_view::npos) << label;
  }
}

TEST(KeywordTables, FoxPro2EveryCodeAnswersUnderEveryCommand) {
  // Whatever the command and the code, a clause lookup gives a word or a
  // marker with the error flag; only MACROS outside CLEAR, SAVE, RESTORE and
  // PLAY is empty by design.
  for (int command = 0; command < 256; ++command) {
    for (int code = 0; code < 256; ++code) {
      DecodeContext context;
      context.rules = format::RulesOf(CompiledFormat::FoxPro2);
      context.lineCommand = static_cast<std::uint8_t>(command);
      NameText word = decode::ClauseWord(context, static_cast<std::uint8_t>(code));
      if (word.Empty()) {
        EXPECT_EQ(code, 0x1A) << command;
        EXPECT_TRUE(context.noDelimiters) << command;
        continue;
      }
      ASSERT_EQ(context.lineError, word.View().find("UNK_") != std::string_view::npos ||
                                       !context.lineNote.Empty())
          << command << " " << code;
    }
  }
}

struct Fe2ClauseCase {
  std::uint8_t command;
  std::uint8_t setKeyword;
  const char* lineSoFar;
  std::uint8_t code;
  std::string word;
  bool colour;
  bool noDelimiters;
  bool note;
};

TEST(KeywordTables, FoxPro2ClauseReadings) {
  const Fe2ClauseCase cases[] = {
      // The shared list below 0xC9, and the commands that read a code there
      // otherwise.
      {0x51, 0, "USE x", 0x02, "ALIAS", false, false, false},
      {0x7D, 0, "CALCULATE", 0x02, "(", false, false, false},
      {0x7D, 0, "CALCULATE", 0x03, "ALL", false, false, false},
      {0x7D, 0, "CALCULATE ALL FOR x TO s SUM( a", 0x03, ")", false, false, false},
      {0x11, 0, "COPY TO (f)", 0xD9, "STRUCTURE", false, false, false},
      {0x72, 0, "INSERT x", 0x03, ")", false, false, false},
      {0x0F, 0, "CLOSE", 0x03, "ALL", false, false, false},
      {0x51, 0, "USE x", 0x16, "IN", false, false, false},
      {0x15, 0, "DIMENSION a( 3", 0x16, ")", false, false, false},
      {0x54, 0, "a( 1", 0x03, ")", false, false, false},
      {0x3E, 0, "REPLACE", 0x07, ",", false, false, false},
      // From 0xC9 up the command decides.
      {0x04, 0, "@ 1, 2", 0xCE, "GET", false, false, false},
      {0x51, 0, "USE x", 0xCE, "INDEX", false, false, false},
      {0x04, 0, "@ 1, 2", 0xCF, "PICTURE", false, false, false},
      {0x0F, 0, "CLOSE", 0xCF, "DATABASES", false, false, false},
      {0x0F, 0, "CLOSE", 0xCE, "INDEXES", false, false, false},
      {0x90, 0, "EXTERNAL", 0xCB, "PROCEDURE", false, false, false},
      {0x7D, 0, "CALCULATE FOR x TO s", 0xC9, "AVG", false, false, false},
      {0x7D, 0, "CALCULATE FOR x TO s", 0xCC, "MIN", false, false, false},
      {0x7D, 0, "CALCULATE FOR x TO s", 0xD0, "VAR", false, false, false},
      {0x18, 0, "DO x", 0xDE, "WITH", false, false, false},
      {0x3E, 0, "REPLACE x", 0xDE, "WITH", false, false, false},
      {0x04, 0, "@ 1, 2 SAY x", 0xDE, "BITMAP", false, false, false},
      {0x09, 0, "BROWSE FIELDS a", 0xCC, ":H", false, false, false},
      {0x09, 0, "BROWSE NOEDIT TITLE \"t\"", 0xDB, "TIMEOUT", false, false, false},
      {0x39, 0, "READ MENU BAR TO c, r", 0x25, "SAVE", false, false, false},
      {0x04, 0, "@ 1, 2", 0xC9, " UNK_E:$C9", false, false, false},
      {0x18, 0, "DO x", 0xF3, " UNK_E:$F3", false, false, false},
      // SET reads some codes by its keyword.
      {0x47, 0x59, "SET SYSMENU", 0xC9, "AUTOMATIC", false, false, false},
      {0x47, 0x2D, "SET RELATION TO x", 0xC9, "INTO", false, false, false},
      {0x47, 0x28, "SET ORDER TO 1", 0xD0, "OF", false, false, false},
      {0x47, 0x60, "SET TEXTMERGE TO (f) ON", 0xD7, "SHOW", false, false, false},
      // USE: EXCLUSIVE before the table's name, AGAIN after it.
      {0x51, 0, "USE", 0xC9, "EXCLUSIVE", false, false, false},
      {0x51, 0, "USE IN 0", 0xC9, "EXCLUSIVE", false, false, false},
      {0x51, 0, "USE x", 0xC9, "AGAIN", false, false, false},
      {0x51, 0, "USE IN 0 x", 0xC9, "AGAIN", false, false, false},
      // Colour context: COLOR anywhere, TO only in SET COLOR.
      {0x04, 0, "@ 1, 2 SAY x", 0x0D, "COLOR", true, false, false},
      {0x47, 0x07, "SET COLOR", 0x28, "TO", true, false, false},
      {0x47, 0x0B, "SET DATE", 0x28, "TO", false, false, false},
      // MACROS is a keyword in CLEAR, SAVE, RESTORE and PLAY only.
      {0x44, 0, "SAVE", 0x1A, "MACROS", false, false, false},
      {0x0E, 0, "CLEAR", 0x1A, "MACROS", false, false, false},
      {0x18, 0, "DO WHILE", 0x1A, "", false, true, false},
      // The syntax note where the FE 2B words occur.
      {0x7D, 0, "CALCULATE", 0x2B, "WHILE", false, false, true},
      {0x18, 0, "DO", 0x2B, "WHILE", false, false, false},
  };
  for (const Fe2ClauseCase& c : cases) {
    DecodeContext context;
    context.rules = format::RulesOf(CompiledFormat::FoxPro2);
    context.lineCommand = c.command;
    context.setKeyword = c.setKeyword;
    context.lineText = c.lineSoFar;
    NameText word = decode::ClauseWord(context, c.code);
    std::string label = std::string(c.lineSoFar) + " code " + std::to_string(c.code);
    EXPECT_EQ(word.Str(), c.word) << label;
    EXPECT_EQ(context.colourContext, c.colour) << label;
    EXPECT_EQ(context.noDelimiters, c.noDelimiters) << label;
    EXPECT_EQ(context.lineNote.Str(), c.note ? "&& PROBABLE ERROR: Verify syntactical sequence!" : "")
        << label;
    EXPECT_EQ(context.lineError, c.note || word.View().find("UNK_") != std::string_view::npos) << label;
  }
}

struct ClauseStep {
  const char* lineSoFar;
  std::uint8_t code;
  const char* word;
};

// Runs the clause lookups of one line in order, as the line decoder does.
std::string ReadClauses(std::uint8_t command, std::initializer_list<ClauseStep> steps) {
  DecodeContext context;
  context.rules = format::RulesOf(CompiledFormat::FoxPro2);
  context.lineCommand = command;
  std::string failures;
  for (const ClauseStep& step : steps) {
    context.lineText = step.lineSoFar;
    std::string word = decode::ClauseWord(context, step.code).Str();
    if (word != step.word) failures += std::string(step.lineSoFar) + ": " + word + " ";
  }
  return failures;
}

TEST(KeywordTables, FoxPro2ObjectDecidesTheLaterClauses) {
  // 0xD0 is NOCLOSE for a window, OF for a bar or a pad.
  EXPECT_EQ(ReadClauses(0x73, {{"DEFINE", 0x2C, "WINDOW"}, {"DEFINE WINDOW w", 0xD0, "NOCLOSE"}}), "");
  EXPECT_EQ(ReadClauses(0x73, {{"DEFINE", 0x06, "BAR"}, {"DEFINE BAR 1", 0xD0, "OF"}}), "");
  EXPECT_EQ(ReadClauses(0x73, {{"DEFINE", 0xC9, "PAD"}, {"DEFINE PAD p", 0xD0, "OF"}}), "");
  // A popup's 0xD9 is RELATIVE, but SCHEME right after COLOR; 0xDC is SHADOW
  // as in a window.
  EXPECT_EQ(ReadClauses(0x73, {{"DEFINE", 0xD3, "POPUP"},
                               {"DEFINE POPUP p", 0x0D, "COLOR"},
                               {"DEFINE POPUP p COLOR", 0xD9, "SCHEME"},
                               {"DEFINE POPUP p COLOR SCHEME 4", 0xDC, "SHADOW"},
                               {"DEFINE POPUP p COLOR SCHEME 4 SHADOW", 0xD9, "RELATIVE"}}),
            "");
  // ON SELECTION PAD: 0xC9 names the pad, not what the event does.
  EXPECT_EQ(ReadClauses(0x31, {{"ON", 0xDD, "SELECTION"}, {"ON SELECTION", 0xC9, "PAD"}}), "");
  // SHOW reads its first clause as any clause, and that clause decides:
  // 0xD1 is ONLY after GETS, REFRESH after WINDOW.
  EXPECT_EQ(ReadClauses(0x80, {{"SHOW", 0xCF, "GETS"}, {"SHOW GETS", 0xCC, "DISABLE"},
                               {"SHOW GETS DISABLE", 0xD1, "ONLY"}}),
            "");
  EXPECT_EQ(ReadClauses(0x80, {{"SHOW", 0x2C, "WINDOW"}, {"SHOW WINDOW (w)", 0xDC, "SAME"},
                               {"SHOW WINDOW (w) SAME", 0xD1, "REFRESH"}}),
            "");
  // RELEASE: 0xC9 is PAD as the first clause, EXCEPT after ALL.
  EXPECT_EQ(ReadClauses(0x3C, {{"RELEASE", 0xC9, "PAD"}, {"RELEASE PAD p", 0xD0, "OF"}}), "");
  EXPECT_EQ(ReadClauses(0x3C, {{"RELEASE", 0x03, "ALL"}, {"RELEASE ALL", 0xC9, "EXCEPT"}}), "");
  // An @ line's item clause decides: 0xD2 is NOMODIFY in an EDIT region,
  // ISOMETRIC for a bitmap; 0xD5 STRETCH for a bitmap only.
  EXPECT_EQ(ReadClauses(0x04, {{"@ 1, 2", 0x34, "EDIT"}, {"@ 1, 2 EDIT x", 0xD2, "NOMODIFY"}}), "");
  EXPECT_EQ(ReadClauses(0x04, {{"@ 1, 2", 0xD1, "SAY"}, {"@ 1, 2 SAY x", 0xDE, "BITMAP"},
                               {"@ 1, 2 SAY x BITMAP", 0xD2, "ISOMETRIC"},
                               {"@ 1, 2 SAY x BITMAP ISOMETRIC", 0xD5, "STRETCH"}}),
            "");
  EXPECT_EQ(ReadClauses(0x04, {{"@ 1, 2", 0xCE, "GET"}, {"@ 1, 2 GET x", 0xD5, " UNK_E:$D5"}}), "");
  // 0xE3 is the FILL item itself, ENABLE after an item.
  EXPECT_EQ(ReadClauses(0x04, {{"@ 1, 2", 0xE3, "FILL"}}), "");
  EXPECT_EQ(ReadClauses(0x04, {{"@ 1, 2", 0x34, "EDIT"}, {"@ 1, 2 EDIT x", 0xE3, "ENABLE"}}), "");
  // ON PAD ... ACTIVATE POPUP: the same code names the object and, later,
  // what the event does.
  EXPECT_EQ(ReadClauses(0x31, {{"ON", 0xC9, "PAD"}, {"ON PAD p", 0xD0, "OF"}, {"ON PAD p OF m", 0xC9, "ACTIVATE"}}),
            "");
  EXPECT_EQ(ReadClauses(0x31, {{"ON", 0x10, "ERROR"}}), "");
  EXPECT_EQ(ReadClauses(0x7B, {{"ON", 0xCA, "ESCAPE"}}), "");
  EXPECT_EQ(ReadClauses(0x2F, {{"MODIFY", 0xD2, "PROJECT"}}), "");
  EXPECT_EQ(ReadClauses(0x2F, {{"MODIFY", 0xC9, "COMMAND"}, {"MODIFY COMMAND x", 0xD2, "NOEDIT"}}), "");
  EXPECT_EQ(ReadClauses(0x2F, {{"MODIFY", 0x2C, "WINDOW"}, {"MODIFY WINDOW SCREEN", 0xCC, "FLOAT"}}), "");
  // The object of an earlier line does not carry over: each line names its own.
  EXPECT_EQ(ReadClauses(0x73, {{"DEFINE", 0x2C, "WINDOW"}, {"DEFINE", 0x06, "BAR"}, {"DEFINE BAR 1", 0xD0, "OF"}}),
            "");
}

// FE F2 and Visual FoxPro clause words stand in the same rows; each format
// reads its own column, and a word only one format has never answers for the
// other one.
TEST(KeywordTables, ClauseRowsAnswerPerFormat) {
  // The same command, object and code, a word in each format.
  EXPECT_EQ(ReadClauses(0x73, {{"DEFINE", 0x2C, "WINDOW"}, {"DEFINE WINDOW w", 0xD3, "NOFLOAT"}}), "");
  EXPECT_EQ(decode::VfpClauseWord(0x73, 0x2C, -1, 0xD3), "SIZE");
  EXPECT_EQ(ReadClauses(0x04, {{"@ 1, 2", 0xD2, "ISOMETRIC"}}), "");
  EXPECT_EQ(decode::VfpClauseWord(0x04, -1, -1, 0xD2), "WHEN");
  // SET words by keyword, kept under SET as FE F2's (0xC9 there).
  EXPECT_EQ(decode::VfpClauseWord(0x47, -1, 0x2D, 0xBC), "INTO");
  EXPECT_EQ(decode::VfpClauseWord(0x47, -1, 0x2D, 0xC9), "");
  // A Visual FoxPro row: FE F2 falls back to its shared list, which has no
  // word for the code.
  EXPECT_EQ(decode::VfpClauseWord(0x06, -1, -1, 0xC2), "DATA");
  EXPECT_EQ(ReadClauses(0x06, {{"APPEND", 0xC2, " UNK_E:$C2"}}), "");
  // An FE F2 row: Visual FoxPro falls back to the word the code has in most
  // commands, here none.
  EXPECT_EQ(ReadClauses(0x04, {{"@ 1, 2", 0xCB, "SPINNER"}}), "");
  EXPECT_EQ(decode::VfpClauseWord(0x04, -1, -1, 0xCB), "");
  // The object a Visual FoxPro line names decides before the command's rows,
  // and those before the code's word in most commands.
  EXPECT_EQ(decode::VfpClauseWord(0x73, 0x06, -1, 0xC2), "PICTURE");
  EXPECT_EQ(decode::VfpClauseWord(0x73, 0x2C, -1, 0xC2), "HALFHEIGHT");
  EXPECT_EQ(decode::VfpClauseWord(0x73, -1, -1, 0x2C), "WINDOW");
  EXPECT_EQ(decode::VfpClauseWord(0x52, -1, -1, 0x0C), "CLEAR");
  EXPECT_EQ(decode::VfpClauseWord(0x52, -1, -1, 0x26), "SCREEN");
}

}  // namespace
