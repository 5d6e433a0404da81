#include "decode/keyword_tables.h"

#include <array>
#include <string_view>

#include "decode/string_utils.h"

namespace decode {
namespace {

// One entry per code, starting at code 0x00; an empty entry means the code
// has no word. Words longer than 10 characters are stored cut, as compiled
// programs of this format spell them in the decoded source.
constexpr std::array<std::string_view, 144> kCommandWords = {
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

constexpr std::array<std::string_view, 240> kClauseWords = {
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

constexpr std::array<std::string_view, 112> kSetWords = {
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

constexpr std::array<std::string_view, 240> kFunctionWords = {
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

constexpr std::array<std::string_view, 32> kSystemVariableWords = {
    /* 00 */ "ALIGNMENT", "BOX", "INDENT", "LMARGIN", "PADVANCE", "PAGENO", "PBPAGE", "PCOLNO",
    /* 08 */ "PCOPIES", "PDRIVER", "PECODE", "PEJECT", "PEPAGE", "PFORM", "PLENGTH", "PLINENO",
    /* 10 */ "PLOFFSET", "PPITCH", "PQUALITY", "PSCODE", "PSPACING", "PWAIT", "RMARGIN", "TABS",
    /* 18 */ "WRAP", "DBLCLICK", "CALCVALUE", "CALCMEM", "DIARYDATE", "CLIPTEXT", "", "",
};

// FE F2 only: the second page of function codes, the byte after 0xEA that
// closes an argument list.
constexpr std::array<std::string_view, 0x58> kSecondPageFunctionWords = {
    /* 00 */ "", "PRMBAR", "", "MRKBAR", "", "CNTBAR", "", "GETBAR",
    /* 08 */ "MWINDOW", "OBJNUM", "", "", "RDLEVEL", "ACOPY", "", "ADEL",
    /* 10 */ "ASORT", "ASCAN", "", "", "", "ADIR", "LOCFILE", "",
    /* 18 */ "ON", "", "WLAST", "SKPBAR", "", "", "", "WREAD",
    /* 20 */ "WTITLE", "", "", "TXTWIDTH", "FONTMETRIC", "SYSMETRIC", "WFONT", "",
    /* 28 */ "", "", "", "", "", "", "", "",
    /* 30 */ "", "", "", "", "", "", "", "",
    /* 38 */ "", "CPCONVERT", "", "CPDBF", "", "", "FLDLIST", "",
    /* 40 */ "", "", "", "", "", "UNIQUE", "DESCENDING", "",
    /* 48 */ "TAGNO", "", "", "", "", "", "OBJVAR", "",
    /* 50 */ "ISREADONLY", "PCOUNT", "", "", "", "", "", "",
};

// FE F2 only: the built-in menu names after 0xEC, without the underscore
// that the decoded text puts before them.
constexpr std::array<std::string_view, 0x88> kMenuNameWords = {
    /* 00 */ "", "", "MSYSMENU", "MSM_SYSTM", "", "MSM_EDIT", "", "",
    /* 08 */ "", "MSM_WINDO", "MSYSTEM", "MST_ABOUT", "MST_HELP", "MST_HPSCH", "MST_HPHOW", "",
    /* 10 */ "MST_SP100", "MST_FILER", "MST_CALCU", "MST_DIARY", "", "", "MST_CAPTR", "MST_PUZZL",
    /* 18 */ "MST_SP200", "", "", "", "", "", "", "",
    /* 20 */ "", "", "", "", "", "", "", "MEDIT",
    /* 28 */ "MED_UNDO", "MED_REDO", "MED_SP100", "MED_CUT", "MED_COPY", "MED_PASTE", "MED_PSTLK", "MED_CLEAR",
    /* 30 */ "MED_SP200", "MED_INSOB", "MED_OBJ", "MED_LINK", "MED_CVTST", "MED_SP300", "MED_SLCTA", "MED_SP400",
    /* 38 */ "MED_GOTO", "MED_FIND", "MED_FINDA", "MED_REPL", "MED_REPLA", "MED_SP500", "MED_PREF", "",
    /* 40 */ "", "", "", "", "", "", "", "",
    /* 48 */ "", "", "", "", "", "", "", "",
    /* 50 */ "", "", "", "", "", "", "", "",
    /* 58 */ "", "", "", "", "", "", "", "",
    /* 60 */ "", "", "", "", "", "", "", "",
    /* 68 */ "", "", "", "", "", "", "", "MWI_MOVE",
    /* 70 */ "MWI_SIZE", "MWI_ZOOM", "MWI_MIN", "", "", "", "", "",
    /* 78 */ "", "", "", "", "", "", "", "",
    /* 80 */ "", "", "", "", "", "", "MST_DBASE", "MST_SP300",
};

// The BROWSE field options, written as their short ":x" forms in a BROWSE
// line: ERROR, HEADING, PICTURE, RANGE, VALID, WHEN.
constexpr std::array<std::uint8_t, 6> kBrowseFieldOptions = {0x30, 0x3E, 0x56, 0x5F, 0x76, 0x8C};

constexpr std::uint8_t kCodeBracket = 0x03;
constexpr std::uint8_t kCodeTo = 0x70;
constexpr std::uint8_t kCodeWhile = 0x78;
constexpr std::uint8_t kCodeColor = 0x8D;
constexpr std::uint8_t kCodeMacro = 0xCD;
constexpr std::uint8_t kCodeRange = 0x5F;
// The expression operators, which FE F2 files number as FE 2B files do.
constexpr std::uint8_t kFirstOperator = 0x01;
constexpr std::uint8_t kLastOperator = 0x16;

constexpr std::uint8_t kCommandAverage = 0x08;
constexpr std::uint8_t kCommandBrowse = 0x09;
constexpr std::uint8_t kCommandRestore = 0x40;
constexpr std::uint8_t kCommandSave = 0x44;
constexpr std::uint8_t kCommandSum = 0x4B;
constexpr std::uint8_t kCommandCalculate = 0x7D;
constexpr std::uint8_t kCommandPlay = 0x81;
constexpr std::uint8_t kSetColor = 0x07;

constexpr std::string_view kSyntaxNote = "&& PROBABLE ERROR: Verify syntactical sequence!";

NameText Marker(fxp::DecodeContext& context, std::string_view prefix, std::uint8_t code) {
  context.lineError = true;
  NameText marker(prefix);
  marker.Append(HexByte(code).View());
  return marker;
}

template <std::size_t N>
NameText Lookup(fxp::DecodeContext& context, const std::array<std::string_view, N>& table,
                std::string_view markerPrefix, std::uint8_t code) {
  if (code < N && !table[code].empty()) return NameText(table[code]);
  return Marker(context, markerPrefix, code);
}

bool IsBrowseFieldOption(std::uint8_t code) {
  for (std::uint8_t option : kBrowseFieldOptions) {
    if (option == code) return true;
  }
  return false;
}

// The FE 2B clause lookup with its context rules.
NameText FoxPro1ClauseWord(fxp::DecodeContext& context, std::uint8_t code) {
  // Numbers after COLOR, or after TO in SET COLOR, are colour pairs; any
  // other clause ends that context.
  context.colourContext =
      (context.setKeyword == kSetColor && code == kCodeTo) || code == kCodeColor;

  // These clauses cannot follow these commands in valid source: the compiled
  // stream is probably misread, so the reader is warned.
  if ((code == kCodeBracket &&
       (context.lineCommand == kCommandSum || context.lineCommand == kCommandAverage)) ||
      (code == kCodeWhile && context.lineCommand == kCommandCalculate)) {
    context.lineNote = kSyntaxNote;
    context.lineError = true;
  }

  if (context.lineCommand == kCommandBrowse && IsBrowseFieldOption(code)) {
    if (code == kCodeRange) return NameText(":B");
    NameText word(":");
    word.Append(kClauseWords[code][0]);
    return word;
  }

  // MACRO is a keyword only in SAVE, RESTORE and PLAY; elsewhere it marks
  // the following text as a name written without quotes.
  if (code == kCodeMacro && context.lineCommand != kCommandRestore &&
      context.lineCommand != kCommandSave && context.lineCommand != kCommandPlay) {
    context.noDelimiters = true;
    return NameText();
  }

  return Lookup(context, kClauseWords, " UNK_E:$", code);
}

}  // namespace

NameText CommandWord(fxp::DecodeContext& context, std::uint8_t code) {
  return Lookup(context, kCommandWords, " UNK_C:$", code);
}

NameText ClauseWord(fxp::DecodeContext& context, std::uint8_t code) {
  return FoxPro1ClauseWord(context, code);
}

NameText OperatorWord(fxp::DecodeContext& context, std::uint8_t code) {
  if (context.format == fxp::CompiledFormat::FoxPro1 ||
      (code >= kFirstOperator && code <= kLastOperator)) {
    return FoxPro1ClauseWord(context, code);
  }
  context.colourContext = false;
  return Marker(context, " UNK_E:$", code);
}

NameText SecondPageFunctionWord(fxp::DecodeContext& context, std::uint8_t code) {
  // G follows the F of the first page's marker.
  return Lookup(context, kSecondPageFunctionWords, " UNK_G:$", code);
}

NameText MenuNameWord(fxp::DecodeContext& context, std::uint8_t code) {
  // Written after an underscore, like a system variable, so without a space.
  return Lookup(context, kMenuNameWords, "UNK_M:$", code);
}

NameText SetWord(fxp::DecodeContext& context, std::uint8_t code) {
  return Lookup(context, kSetWords, " UNK_S:$", code);
}

NameText FunctionWord(fxp::DecodeContext& context, std::uint8_t code) {
  return Lookup(context, kFunctionWords, " UNK_F:$", code);
}

NameText SystemVariableWord(fxp::DecodeContext& context, std::uint8_t code) {
  return Lookup(context, kSystemVariableWords, "UNK_V:$", code);
}

}  // namespace decode
