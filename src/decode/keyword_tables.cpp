#include "decode/keyword_tables.h"

#include <array>
#include <string_view>

#include "text/string_utils.h"

namespace decode {
namespace {

// Each table is one list of rows: a code with its word in FE 2B programs and
// its word in FE F2 programs, side by side, so that a code cannot change in
// one format's table only. An empty word means the code has no word in that
// format. Words longer than 10 characters are stored cut, as compiled
// programs of these formats spell them in the decoded source. Rows ascend by
// code; the lookup tables indexed by code are generated from them.
struct WordRow {
  std::uint8_t code;
  std::string_view fe2bWord;
  std::string_view fe2Word;
};

constexpr WordRow kCommandRows[] = {
    {0x01, "!", "!"},
    {0x02, "?", "?"},
    {0x03, "??", "??"},
    {0x04, "@", "@"},
    {0x05, "ACCEPT", "ACCEPT"},
    {0x06, "APPEND", "APPEND"},
    {0x07, "ASSIST", "ASSIST"},
    {0x08, "AVERAGE", "AVERAGE"},
    {0x09, "BROWSE", "BROWSE"},
    {0x0A, "CALL", "CALL"},
    {0x0B, "CANCEL", "CANCEL"},
    {0x0C, "CASE", "CASE"},
    {0x0D, "CHANGE", "CHANGE"},
    {0x0E, "CLEAR", "CLEAR"},
    {0x0F, "CLOSE", "CLOSE"},
    {0x10, "CONTINUE", "CONTINUE"},
    {0x11, "COPY", "COPY"},
    {0x12, "COUNT", "COUNT"},
    {0x13, "CREATE", "CREATE"},
    {0x14, "DELETE", "DELETE"},
    {0x15, "DIMENSION", "DIMENSION"},
    {0x16, "DIR", "DIR"},
    {0x17, "DISPLAY", "DISPLAY"},
    {0x18, "DO", "DO"},
    {0x19, "EDIT", "EDIT"},
    {0x1A, "EJECT", "EJECT"},
    {0x1B, "ELSE", "ELSE"},
    {0x1C, "ENDCASE", "ENDCASE"},
    {0x1D, "ENDDO", "ENDDO"},
    {0x1E, "ENDIF", "ENDIF"},
    {0x1F, "ENDTEXT", "ENDTEXT"},
    {0x20, "ERASE", "ERASE"},
    {0x21, "EXIT", "EXIT"},
    {0x22, "FIND", "FIND"},
    {0x23, "GOTO", "GOTO"},
    {0x24, "HELP", "HELP"},
    {0x25, "IF", "IF"},
    {0x26, "INDEX", "INDEX"},
    {0x27, "INPUT", "INPUT"},
    {0x28, "INSERT", "INSERT"},
    {0x29, "JOIN", "JOIN"},
    {0x2A, "LABEL", "LABEL"},
    {0x2B, "LIST", "LIST"},
    {0x2C, "LOAD", "LOAD"},
    {0x2D, "LOCATE", "LOCATE"},
    {0x2E, "LOOP", "LOOP"},
    {0x2F, "MODIFY", "MODIFY"},
    {0x30, "NOTE", "NOTE"},
    {0x31, "ON", "ON"},
    {0x32, "OTHERWISE", "OTHERWISE"},
    {0x33, "PACK", "PACK"},
    {0x34, "PARAMETERS", "PARAMETERS"},
    {0x35, "PRIVATE", "PRIVATE"},
    {0x36, "PROCEDURE", "PROCEDURE"},
    {0x37, "PUBLIC", "PUBLIC"},
    {0x38, "QUIT", "QUIT"},
    {0x39, "READ", "READ"},
    {0x3A, "RECALL", "RECALL"},
    {0x3B, "REINDEX", "REINDEX"},
    {0x3C, "RELEASE", "RELEASE"},
    {0x3D, "RENAME", "RENAME"},
    {0x3E, "REPLACE", "REPLACE"},
    {0x3F, "REPORT", "REPORT"},
    {0x40, "RESTORE", "RESTORE"},
    {0x41, "RESUME", "RESUME"},
    {0x42, "RETURN", "RETURN"},
    {0x43, "RUN", "RUN"},
    {0x44, "SAVE", "SAVE"},
    {0x45, "SEEK", "SEEK"},
    {0x46, "SELECT", "SELECT"},
    {0x47, "SET", "SET"},
    {0x48, "SKIP", "SKIP"},
    {0x49, "SORT", "SORT"},
    {0x4A, "STORE", "STORE"},
    {0x4B, "SUM", "SUM"},
    {0x4C, "SUSPEND", "SUSPEND"},
    {0x4D, "TEXT", "TEXT"},
    {0x4E, "TOTAL", "TOTAL"},
    {0x4F, "TYPE", "TYPE"},
    {0x50, "UPDATE", "UPDATE"},
    {0x51, "USE", "USE"},
    {0x52, "WAIT", "WAIT"},
    {0x53, "ZAP", "ZAP"},
    {0x56, "EXPORT", "EXPORT"},
    {0x57, "IMPORT", "IMPORT"},
    {0x58, "RETRY", "RETRY"},
    {0x59, "LOGOUT", "LOGOUT"},
    {0x5A, "UNLOCK", "UNLOCK"},
    {0x5B, "FLUSH", "FLUSH"},
    {0x5C, "KEYBOARD", "KEYBOARD"},
    {0x5D, "MENU", "MENU"},
    {0x5E, "SCATTER", "SCATTER"},
    {0x5F, "GATHER", "GATHER"},
    {0x60, "SCROLL", "SCROLL"},
    {0x61, "FOXCODE", "FOXCODE"},
    {0x62, "FOXDOC", "FOXDOC"},
    {0x63, "FOXGEN", "FOXGEN"},
    {0x64, "FOXGRAPH", "FOXGRAPH"},
    {0x65, "FOXVIEW", "FOXVIEW"},
    {0x66, "CENTRAL", "CENTRAL"},
    {0x67, "PKXARC", "PKXARC"},
    {0x68, "", "CREATE"},
    {0x6F, "", "SELECT"},
    {0x72, "", "INSERT"},
    {0x73, "DEFINE", "DEFINE"},
    {0x74, "ACTIVATE", "ACTIVATE"},
    {0x75, "DEACTIVATE", "DEACTIVATE"},
    {0x76, "PRINTJOB", "PRINTJOB"},
    {0x77, "ENDPRINTJO", "ENDPRINTJO"},
    {0x79, "???", "???"},
    {0x7A, "MOVE", "MOVE"},
    {0x7B, "ON", "ON"},
    {0x7D, "CALCULATE", "CALCULATE"},
    {0x7E, "SCAN", "SCAN"},
    {0x7F, "ENDSCAN", "ENDSCAN"},
    {0x80, "SHOW", "SHOW"},
    {0x81, "PLAY", "PLAY"},
    {0x82, "GETEXPR", "GETEXPR"},
    {0x83, "COMPILE", "COMPILE"},
    {0x84, "FOR", "FOR"},
    {0x85, "ENDFOR", "ENDFOR"},
    {0x86, "=", "="},
    {0x87, "HIDE", "HIDE"},
    {0x88, "FILER", "FILER"},
    {0x8A, "", "PUSH"},
    {0x8B, "", "POP"},
    {0x8C, "", "ZOOM"},
    {0x8D, "", "\\"},
    {0x8E, "", "\\\\"},
    {0x90, "", "EXTERNAL"},
};

constexpr WordRow kClauseRows[] = {
    {0x01, "$", "ADDITIVE"},
    {0x02, "(", "ALIAS"},
    {0x03, "(", "ALL"},
    {0x04, "*", "ARRAY"},
    {0x05, "^", "AT"},
    {0x06, "+", "BAR"},
    {0x07, ",", ","},
    {0x08, "-", "BLANK"},
    {0x09, ".AND.", ""},
    {0x0A, ".NOT.", ""},
    {0x0B, ".OR.", ""},
    {0x0C, "/", "CLEAR"},
    {0x0D, "<", "COLOR"},
    {0x0E, "<=", "DEFAULT"},
    {0x0F, "#", "DOUBLE"},
    {0x10, "=", "="},
    {0x11, ">", "FIELDS"},
    {0x12, ">=", "FILE"},
    {0x13, "$", "FOR"},
    {0x14, "==", "FORM"},
    {0x15, "$", "FROM"},
    {0x16, ")", "IN"},
    {0x17, "", "KEY"},
    {0x18, "", "LIKE"},
    {0x1A, "ADDITIVE", "MACROS"},
    {0x1B, "ALIAS", "MEMO"},
    {0x1C, "ALL", "MENU"},
    {0x1D, "ALTERNATE", "MESSAGE"},
    {0x1E, "ASCENDING", "NEXT"},
    {0x1F, "AT", "OFF"},
    {0x20, "BAR", "ON"},
    {0x21, "BEFORE", "PRINTER"},
    {0x22, "BLANK", "PROMPT"},
    {0x23, "BOTTOM", ""},
    {0x24, "BOX", "REST"},
    {0x25, "CASE", ""},
    {0x26, "CLEAR", "SCREEN"},
    {0x27, "", "TITLE"},
    {0x28, "COMMAND", "TO"},
    {0x29, "DATABASES", "TOP"},
    {0x2A, "DEFAULT", "VALID"},
    {0x2B, "DELIMITED", "WHILE"},
    {0x2C, "DESCENDING", "WINDOW"},
    {0x2E, "DOUBLE", "OBJECT"},
    {0x2F, "ENVIRONMEN", ""},
    {0x30, "ERROR", ""},
    {0x31, "ESCAPE", "DBF"},
    {0x32, "EXCEPT", "LABEL"},
    {0x33, "EXCLUSIVE", ""},
    {0x34, "EXTENDED", "EDIT"},
    {0x35, "FIELDS", ""},
    {0x36, "FILE", "BOTTOM"},
    {0x37, "FOR", "BOX"},
    {0x38, "FORM", "BY"},
    {0x39, "FREEZE", "NOCONSOLE"},
    {0x3A, "FROM", "NOWAIT"},
    {0x3B, "FUNCTION", "PLAIN"},
    {0x3C, "GET", "DESCENDING"},
    {0x3D, "GETS", ""},
    {0x3E, "HEADING", "NOLOCK"},
    {0x3F, "HISTORY", ""},
    {0x40, "INDEX", "FONT"},
    {0x41, "INTO", "STYLE"},
    {0x42, "KEY", "RGB("},
    {0x43, "LABEL", "PEN"},
    {0x44, "LAST", "PATTERN"},
    {0x45, "LIKE", ""},
    {0x46, "LOCK", ""},
    {0x47, "MASTER", ""},
    {0x48, "MEMO", ""},
    {0x49, "MENU", ""},
    {0x4A, "MESSAGE", ""},
    {0x4B, "MODULE", ""},
    {0x4C, "NEXT", ""},
    {0x4D, "NOAPPEND", ""},
    {0x4E, "NOEDIT", ""},
    {0x4F, "NOEJECT", ""},
    {0x50, "NOFOLLOW", ""},
    {0x51, "NOMENU", ""},
    {0x52, "NOUPDATE", ""},
    {0x53, "OFF", ""},
    {0x54, "ON", ""},
    {0x55, "PFS", ""},
    {0x56, "PICTURE", ""},
    {0x57, "PLAIN", ""},
    {0x59, "PRINT", ""},
    {0x5A, "PROCEDURE", ""},
    {0x5B, "PROGRAM", ""},
    {0x5C, "PROMPT", ""},
    {0x5E, "RANDOM", ""},
    {0x5F, "RANGE", ""},
    {0x60, "RECORD", ""},
    {0x61, "REPLACE", ""},
    {0x62, "REPORT", ""},
    {0x63, "REST", ""},
    {0x65, "SAMPLE", ""},
    {0x66, "SAVE", ""},
    {0x67, "SAY", ""},
    {0x68, "SCREEN", ""},
    {0x69, "SDF", ""},
    {0x6A, "SECONDS", ""},
    {0x6B, "STATUS", ""},
    {0x6C, "STRUCTURE", ""},
    {0x6D, "SUMMARY", ""},
    {0x6F, "TITLES", ""},
    {0x70, "TO", ""},
    {0x71, "TOP", ""},
    {0x72, "TYPE", ""},
    {0x73, "UNIQUE", ""},
    {0x74, "USERS", ""},
    {0x76, "VALID", ""},
    {0x77, "VIEW", ""},
    {0x78, "WHILE", ""},
    {0x79, "WIDTH", ""},
    {0x7A, "WITH", ""},
    {0x81, "BY", ""},
    {0x83, "LEFT", ""},
    {0x84, "RIGHT", ""},
    {0x86, "SET", ""},
    {0x8C, "WHEN", ""},
    {0x8D, "COLOR", ""},
    {0x8E, "WINDOW", ""},
    {0x8F, "OPEN", ""},
    {0x90, "FILL", ""},
    {0x91, "PANEL", ""},
    {0x92, "NONE", ""},
    {0x93, "PAD", ""},
    {0x94, "POPUP", ""},
    {0x95, "OF", ""},
    {0x96, "SKIP", ""},
    {0x98, "HEIGHT", ""},
    {0x99, "SINGLE", ""},
    {0x9A, "LINE", ""},
    {0x9B, "?", ""},
    {0x9E, "NODELETE", ""},
    {0x9F, "NOCLEAR", ""},
    {0xA4, "ACTIVATE", ""},
    {0xA5, "PAGE", ""},
    {0xA6, "SELECTION", ""},
    {0xA7, "READERROR", ""},
    {0xA8, "NORMAL", ""},
    {0xAA, "HIGHLIGHT", ""},
    {0xAB, "INFO", ""},
    {0xAC, "ARRAY", ""},
    {0xAD, "AVG", ""},
    {0xAE, "CNT", ""},
    {0xAF, "MAX", ""},
    {0xB0, "MIN", ""},
    {0xB1, "NPV", ""},
    {0xB2, "STD", ""},
    {0xB3, "SUM", ""},
    {0xB4, "VAR", ""},
    {0xB5, "MONO", ""},
    {0xB6, "CGA", ""},
    {0xB7, "EGA43", ""},
    {0xB8, "MONO43", ""},
    {0xBA, ":R", ""},
    {0xBB, ":", ""},
    {0xBE, "IN", ""},
    {0xBF, "VGA50", ""},
    {0xC0, "OVERWRITE", ""},
    {0xC1, "FOXPLUS", ""},
    {0xC2, "SAME", ""},
    {0xC3, "GROW", ""},
    {0xC4, "NOGROW", ""},
    {0xC5, "FLOAT", ""},
    {0xC6, "NOFLOAT", ""},
    {0xC7, "CLOSE", ""},
    {0xC8, "NOCLOSE", ""},
    {0xC9, "SCHEME", ""},
    {0xCA, "SHADOW", ""},
    {0xCB, "ZOOM", ""},
    {0xCC, "NOZOOM", ""},
    {0xCD, "MACRO", ""},
    {0xCF, "NUMBER", ""},
    {0xD0, "STEP", ""},
    {0xD1, "TAB", ""},
    {0xD2, "PREFERENCE", ""},
    {0xD3, "NOWAIT", ""},
    {0xD4, "MEMVAR", ""},
    {0xD5, "NOSHOW", ""},
    {0xD6, ":F", ""},
    {0xD7, "CENTER", ""},
    {0xD8, "NOMODIFY", ""},
    {0xD9, "TIMEOUT", "SCHEME"},
    {0xDA, "NOSHADOW", ""},
    {0xDB, "SYSTEM", ""},
    {0xDC, "NOMOUSE", ""},
    {0xDE, "", "WITH"},
    {0xDF, "NOSAVE", ""},
    {0xE0, "ENCRYPT", "SIZE"},
    {0xE1, "NODEBUG", ""},
    {0xE2, "WK1", ""},
    {0xE3, "XLS", ""},
    {0xE4, "AUTOMATIC", ""},
};

constexpr WordRow kSetRows[] = {
    {0x01, "ALTERNATE", "ALTERNATE"},
    {0x02, "BELL", "BELL"},
    {0x03, "CARRY", "CARRY"},
    {0x04, "CATALOG", "CATALOG"},
    {0x05, "CENTURY", "CENTURY"},
    {0x06, "CLEAR", "CLEAR"},
    {0x07, "COLOR", "COLOR"},
    {0x09, "CONFIRM", "CONFIRM"},
    {0x0A, "CONSOLE", "CONSOLE"},
    {0x0B, "DATE", "DATE"},
    {0x0C, "DEBUG", "DEBUG"},
    {0x0D, "DECIMALS", "DECIMALS"},
    {0x0E, "DEFAULT", "DEFAULT"},
    {0x0F, "DELETED", "DELETED"},
    {0x10, "DELIMITERS", "DELIMITERS"},
    {0x11, "DEVICE", "DEVICE"},
    {0x12, "DOHISTORY", "DOHISTORY"},
    {0x13, "ECHO", "ECHO"},
    {0x14, "ENCRYPTION", "ENCRYPTION"},
    {0x15, "ESCAPE", "ESCAPE"},
    {0x16, "EXACT", "EXACT"},
    {0x17, "EXCLUSIVE", "EXCLUSIVE"},
    {0x18, "FIELDS", "FIELDS"},
    {0x1A, "FILTER", "FILTER"},
    {0x1B, "FIXED", "FIXED"},
    {0x1C, "FORMAT", "FORMAT"},
    {0x1D, "FUNCTION", "FUNCTION"},
    {0x1E, "HEADING", "HEADING"},
    {0x1F, "HELP", "HELP"},
    {0x20, "HISTORY", "HISTORY"},
    {0x21, "INDEX", "INDEX"},
    {0x22, "INTENSITY", "INTENSITY"},
    {0x23, "MARGIN", "MARGIN"},
    {0x24, "MEMOWIDTH", "MEMOWIDTH"},
    {0x25, "MENU", "MENU"},
    {0x26, "MESSAGE", "MESSAGE"},
    {0x27, "ODOMETER", "ODOMETER"},
    {0x28, "ORDER", "ORDER"},
    {0x29, "PATH", "PATH"},
    {0x2A, "PRINT", "PRINT"},
    {0x2B, "PROCEDURE", "PROCEDURE"},
    {0x2D, "RELATION", "RELATION"},
    {0x2E, "SAFETY", "SAFETY"},
    {0x2F, "SCOREBOARD", "SCOREBOARD"},
    {0x30, "STATUS", "STATUS"},
    {0x31, "STEP", "STEP"},
    {0x32, "TALK", "TALK"},
    {0x34, "TITLE", "TITLE"},
    {0x35, "TYPEAHEAD", "TYPEAHEAD"},
    {0x36, "UNIQUE", "UNIQUE"},
    {0x37, "VIEW", "VIEW"},
    {0x38, "CURRENCY", "CURRENCY"},
    {0x39, "HOURS", "HOURS"},
    {0x3A, "MARK", "MARK"},
    {0x3B, "POINT", "POINT"},
    {0x3C, "SEPARATOR", "SEPARATOR"},
    {0x3D, "BORDER", "BORDER"},
    {0x3E, "CLOCK", "CLOCK"},
    {0x40, "SPACE", "SPACE"},
    {0x41, "COMPATIBLE", "COMPATIBLE"},
    {0x42, "AUTOSAVE", "AUTOSAVE"},
    {0x43, "BLOCKSIZE", "BLOCKSIZE"},
    {0x45, "DEVELOPMEN", "DEVELOPMEN"},
    {0x46, "NEAR", "NEAR"},
    {0x47, "PRECISION", "PRECISION"},
    {0x48, "REFRESH", "REFRESH"},
    {0x49, "LOCK", "LOCK"},
    {0x4A, "TRAP", "TRAP"},
    {0x4C, "WINDOW", "WINDOW"},
    {0x4D, "REPROCESS", "REPROCESS"},
    {0x4E, "", "SKIP"},
    {0x4F, "DISPLAY", "DISPLAY"},
    {0x51, "FULLPATH", "FULLPATH"},
    {0x52, "SHADOWS", "SHADOWS"},
    {0x53, "MOUSE", "MOUSE"},
    {0x54, "RESOURCE", "RESOURCE"},
    {0x55, "TOPIC", "TOPIC"},
    {0x56, "BLINK", "BLINK"},
    {0x57, "LOGERRORS", "LOGERRORS"},
    {0x58, "STICKY", "STICKY"},
    {0x59, "SYSMENU", "SYSMENU"},
    {0x5A, "NOTIFY", "NOTIFY"},
    {0x5B, "BRSTATUS", "BRSTATUS"},
    {0x5C, "MACKEY", "MACKEY"},
    {0x5D, "CURSOR", "CURSOR"},
    {0x5E, "UDFPARMS", "UDFPARMS"},
    {0x5F, "MULTILOCKS", "MULTILOCKS"},
    {0x60, "", "TEXTMERGE"},
    {0x62, "", "LIBRARY"},
    {0x66, "", "PDSETUP"},
    {0x68, "", "KEYCOMP"},
    {0x6A, "", "READBORDER"},
    {0x6D, "", "NOCPTRANS"},
    {0x7A, "", "CPDIALOG"},
};

constexpr WordRow kFunctionRows[] = {
    {0x19, "ABS", "ABS"},
    {0x1A, "ACCESS", "ACCESS"},
    {0x1B, "ALIAS", "ALIAS"},
    {0x1C, "ASC", "ASC"},
    {0x1D, "AT", "AT"},
    {0x1E, "BOF", "BOF"},
    {0x1F, "CDOW", "CDOW"},
    {0x20, "CHR", "CHR"},
    {0x21, "CMONTH", "CMONTH"},
    {0x22, "COL", "COL"},
    {0x23, "CTOD", "CTOD"},
    {0x24, "DATE", "DATE"},
    {0x25, "DAY", "DAY"},
    {0x26, "DBF", "DBF"},
    {0x27, "DELETED", "DELETED"},
    {0x28, "DIFFERENCE", "DIFFERENCE"},
    {0x29, "DISKSPACE", "DISKSPACE"},
    {0x2A, "DOW", "DOW"},
    {0x2B, "DTOC", "DTOC"},
    {0x2C, "EOF", "EOF"},
    {0x2D, "ERROR", "ERROR"},
    {0x2E, "EXP", "EXP"},
    {0x2F, ".F.", ".F."},
    {0x30, "FCOUNT", "FCOUNT"},
    {0x31, "FIELD", "FIELD"},
    {0x32, "FILE", "FILE"},
    {0x33, "FKLABEL", "FKLABEL"},
    {0x34, "FKMAX", "FKMAX"},
    {0x35, "FLOCK", "FLOCK"},
    {0x36, "FOUND", "FOUND"},
    {0x37, "GETENV", "GETENV"},
    {0x38, "IIF", "IIF"},
    {0x39, "INKEY", "INKEY"},
    {0x3A, "INT", "INT"},
    {0x3B, "ISALPHA", "ISALPHA"},
    {0x3C, "ISCOLOR", "ISCOLOR"},
    {0x3D, "ISLOWER", "ISLOWER"},
    {0x3E, "ISUPPER", "ISUPPER"},
    {0x3F, "LEFT", "LEFT"},
    {0x40, "LEN", "LEN"},
    {0x41, "LOCK", "LOCK"},
    {0x42, "LOG", "LOG"},
    {0x43, "LOWER", "LOWER"},
    {0x44, "LTRIM", "LTRIM"},
    {0x45, "LUPDATE", "LUPDATE"},
    {0x47, "MAX", "MAX"},
    {0x48, "MESSAGE", "MESSAGE"},
    {0x49, "MIN", "MIN"},
    {0x4A, "MOD", "MOD"},
    {0x4B, "MONTH", "MONTH"},
    {0x4C, "NDX", "NDX"},
    {0x4D, "OS", "OS"},
    {0x4E, "PCOL", "PCOL"},
    {0x4F, "PROW", "PROW"},
    {0x50, "READKEY", "READKEY"},
    {0x51, "RECCOUNT", "RECCOUNT"},
    {0x52, "RECNO", "RECNO"},
    {0x53, "RECSIZE", "RECSIZE"},
    {0x54, "REPLICATE", "REPLICATE"},
    {0x55, "RIGHT", "RIGHT"},
    {0x56, "RLOCK", "RLOCK"},
    {0x57, "ROUND", "ROUND"},
    {0x58, "ROW", "ROW"},
    {0x59, "RTRIM", "RTRIM"},
    {0x5A, "SELECT", "SELECT"},
    {0x5B, "SOUNDEX", "SOUNDEX"},
    {0x5C, "SPACE", "SPACE"},
    {0x5D, "SQRT", "SQRT"},
    {0x5E, "STR", "STR"},
    {0x5F, "STUFF", "STUFF"},
    {0x60, "SUBSTR", "SUBSTR"},
    {0x61, "SYS", "SYS"},
    {0x62, "TIME", "TIME"},
    {0x63, "TRANSFORM", "TRANSFORM"},
    {0x64, "TRIM", "TRIM"},
    {0x65, ".T.", ".T."},
    {0x66, "TYPE", "TYPE"},
    {0x67, "-", "-"},
    {0x68, "UPDATED", "UPDATED"},
    {0x6A, "UPPER", "UPPER"},
    {0x6B, "VAL", "VAL"},
    {0x6C, "VERSION", "VERSION"},
    {0x6D, "YEAR", "YEAR"},
    {0x6E, "DMY", "DMY"},
    {0x6F, "MDY", "MDY"},
    {0x70, "BAR", "BAR"},
    {0x71, "KEY", "KEY"},
    {0x72, "LINENO", "LINENO"},
    {0x73, "MEMORY", "MEMORY"},
    {0x74, "MENU", "MENU"},
    {0x75, "NETWORK", "NETWORK"},
    {0x76, "PAD", "PAD"},
    {0x77, "POPUP", "POPUP"},
    {0x78, "PROGRAM", "PROGRAM"},
    {0x79, "PV", "PV"},
    {0x7A, "SET", "SET"},
    {0x7B, "ACOS", "ACOS"},
    {0x7C, "ASIN", "ASIN"},
    {0x7D, "ATAN", "ATAN"},
    {0x7E, "ATN2", "ATN2"},
    {0x80, "CEILING", "CEILING"},
    {0x81, "CHANGE", "CHANGE"},
    {0x82, "COMPLETED", "COMPLETED"},
    {0x83, "COS", "COS"},
    {0x86, "FLOOR", "FLOOR"},
    {0x87, "FV", "FV"},
    {0x88, "ISMARKED", "ISMARKED"},
    {0x89, "LASTKEY", "LASTKEY"},
    {0x8A, "LIKE", "LIKE"},
    {0x8B, "LKSYS", "LKSYS"},
    {0x8C, "LOG10", "LOG10"},
    {0x8D, "LOOKUP", "LOOKUP"},
    {0x8E, "", "CDX"},
    {0x8F, "MEMLINES", "MEMLINES"},
    {0x90, "MLINE", "MLINE"},
    {0x91, "ORDER", "ORDER"},
    {0x92, "PAYMENT", "PAYMENT"},
    {0x93, "PI", "PI"},
    {0x94, "PRINTSTATU", "PRINTSTATU"},
    {0x95, "PROMPT", "PROMPT"},
    {0x96, "RAND", "RAND"},
    {0x97, "VARREAD", "VARREAD"},
    {0x98, "ROLLBACK", "ROLLBACK"},
    {0x99, "RTOD", "RTOD"},
    {0x9A, "SEEK", "SEEK"},
    {0x9B, "SIGN", "SIGN"},
    {0x9C, "SIN", "SIN"},
    {0x9D, "TAG", "TAG"},
    {0x9E, "TAN", "TAN"},
    {0xA0, "DTOR", "DTOR"},
    {0xA1, "DTOS", "DTOS"},
    {0xA3, "SCHEME", "SCHEME"},
    {0xA4, "FOPEN", "FOPEN"},
    {0xA5, "FCLOSE", "FCLOSE"},
    {0xA6, "FREAD", "FREAD"},
    {0xA7, "FWRITE", "FWRITE"},
    {0xA8, "FERROR", "FERROR"},
    {0xA9, "FCREATE", "FCREATE"},
    {0xAA, "FSEEK", "FSEEK"},
    {0xAB, "FGETS", "FGETS"},
    {0xAC, "FFLUSH", "FFLUSH"},
    {0xAD, "FPUTS", "FPUTS"},
    {0xAF, "ALLTRIM", "ALLTRIM"},
    {0xB0, "ATLINE", "ATLINE"},
    {0xB1, "CHRTRAN", "CHRTRAN"},
    {0xB2, "FILTER", "FILTER"},
    {0xB3, "RELATION", "RELATION"},
    {0xB4, "TARGET", "TARGET"},
    {0xB5, "EMPTY", "EMPTY"},
    {0xB6, "FEOF", "FEOF"},
    {0xB7, "HEADER", "HEADER"},
    {0xB9, "RAT", "RAT"},
    {0xBA, "RATLINE", "RATLINE"},
    {0xBB, "INSMODE", "INSMODE"},
    {0xBC, "SECONDS", "SECONDS"},
    {0xBD, "STRTRAN", "STRTRAN"},
    {0xBE, "UNPACK", "UNPACK"},
    {0xBF, "USED", "USED"},
    {0xC0, "BETWEEN", "BETWEEN"},
    {0xC1, "CHRSAW", "CHRSAW"},
    {0xC2, "INLIST", "INLIST"},
    {0xC3, "ISDIGIT", "ISDIGIT"},
    {0xC4, "OCCURS", "OCCURS"},
    {0xC5, "PADC", "PADC"},
    {0xC6, "PADL", "PADL"},
    {0xC7, "PADR", "PADR"},
    {0xC8, "FSIZE", "FSIZE"},
    {0xC9, "SROWS", "SROWS"},
    {0xCA, "SCOLS", "SCOLS"},
    {0xCB, "WCOLS", "WCOLS"},
    {0xCC, "WROWS", "WROWS"},
    {0xCD, "ATC", "ATC"},
    {0xCE, "ATCLINE", "ATCLINE"},
    {0xCF, "CURDIR", "CURDIR"},
    {0xD0, "FULLPATH", "FULLPATH"},
    {0xD1, "PROPER", "PROPER"},
    {0xD2, "WEXIST", "WEXIST"},
    {0xD3, "WONTOP", "WONTOP"},
    {0xD4, "WOUTPUT", "WOUTPUT"},
    {0xD5, "WVISIBLE", "WVISIBLE"},
    {0xD6, "GETFILE", "GETFILE"},
    {0xD7, "PUTFILE", "PUTFILE"},
    {0xD8, "CAPSLOCK", "CAPSLOCK"},
    {0xD9, "GOMONTH", "GOMONTH"},
    {0xDA, "NUMLOCK", "NUMLOCK"},
    {0xDB, "PARAMETERS", "PARAMETERS"},
    {0xDC, "MCOL", "MCOL"},
    {0xDD, "MDOWN", "MDOWN"},
    {0xDE, "MROW", "MROW"},
    {0xDF, "WLCOL", "WLCOL"},
    {0xE0, "WLROW", "WLROW"},
    {0xE2, "FCHSIZE", "FCHSIZE"},
    {0xE4, "", "ALEN"},
    {0xE5, "", "EVALUATE"},
};

constexpr WordRow kSystemVariableRows[] = {
    {0x00, "ALIGNMENT", "ALIGNMENT"},
    {0x01, "BOX", "BOX"},
    {0x02, "INDENT", "INDENT"},
    {0x03, "LMARGIN", "LMARGIN"},
    {0x04, "PADVANCE", "PADVANCE"},
    {0x05, "PAGENO", "PAGENO"},
    {0x06, "PBPAGE", "PBPAGE"},
    {0x07, "PCOLNO", "PCOLNO"},
    {0x08, "PCOPIES", "PCOPIES"},
    {0x09, "PDRIVER", "PDRIVER"},
    {0x0A, "PECODE", "PECODE"},
    {0x0B, "PEJECT", "PEJECT"},
    {0x0C, "PEPAGE", "PEPAGE"},
    {0x0D, "PFORM", "PFORM"},
    {0x0E, "PLENGTH", "PLENGTH"},
    {0x0F, "PLINENO", "PLINENO"},
    {0x10, "PLOFFSET", "PLOFFSET"},
    {0x11, "PPITCH", "PPITCH"},
    {0x12, "PQUALITY", "PQUALITY"},
    {0x13, "PSCODE", "PSCODE"},
    {0x14, "PSPACING", "PSPACING"},
    {0x15, "PWAIT", "PWAIT"},
    {0x16, "RMARGIN", "RMARGIN"},
    {0x17, "TABS", "TABS"},
    {0x18, "WRAP", "WRAP"},
    {0x19, "DBLCLICK", "DBLCLICK"},
    {0x1A, "CALCVALUE", "CALCVALUE"},
    {0x1B, "CALCMEM", "CALCMEM"},
    {0x1C, "DIARYDATE", "DIARYDATE"},
    {0x1D, "CLIPTEXT", "CLIPTEXT"},
    {0x1E, "", "TEXT"},
    {0x1F, "", "PRETEXT"},
    {0x20, "", "TALLY"},
    {0x21, "", "CUROBJ"},
    {0x27, "", "GENPD"},
    {0x28, "", "PDSETUP"},
    {0x32, "", "DOS"},
    {0x33, "", "MAC"},
    {0x34, "", "UNIX"},
    {0x35, "", "WINDOWS"},
};

// FE F2 clause codes whose word depends on the line's command, and for the
// commands that name an object first (DEFINE WINDOW, MODIFY COMMAND, ON PAD)
// also on that object. They are looked up before the shared list above.
constexpr std::uint8_t kAnyObject = 0x00;
constexpr std::uint8_t kFirstClause = 0xFF;  // the object word itself

struct CommandClauseRow {
  std::uint8_t command;
  std::uint8_t object;  // kAnyObject, kFirstClause or the object's code
  std::uint8_t code;
  std::string_view word;
};

constexpr CommandClauseRow kCommandClauseRows[] = {
    // ? and ??
    {0x02, kAnyObject, 0xCF, "PICTURE"},
    // @
    {0x04, kAnyObject, 0xCB, "SPINNER"},
    {0x04, kAnyObject, 0xCC, "DISABLE"},
    {0x04, kAnyObject, 0xCD, "FUNCTION"},
    {0x04, kAnyObject, 0xCE, "GET"},
    {0x04, kAnyObject, 0xCF, "PICTURE"},
    {0x04, kAnyObject, 0xD1, "SAY"},
    {0x04, kAnyObject, 0xD2, "ISOMETRIC"},
    {0x04, kAnyObject, 0xD4, "RANGE"},
    {0x04, kAnyObject, 0xDB, "SCROLL"},
    {0x04, kAnyObject, 0xDE, "BITMAP"},
    {0x04, kAnyObject, 0xDF, "WHEN"},
    {0x04, kAnyObject, 0xE3, "FILL"},
    // BROWSE, with the short forms of the field options
    {0x09, kAnyObject, 0xC9, ":V"},
    {0x09, kAnyObject, 0xCA, ":W"},
    {0x09, kAnyObject, 0xCC, ":H"},
    {0x09, kAnyObject, 0xCE, "NOAPPEND"},
    {0x09, kAnyObject, 0xCF, ":P"},
    {0x09, kAnyObject, 0xD1, "NODELETE"},
    {0x09, kAnyObject, 0xD2, "NOEDIT"},
    {0x09, kAnyObject, 0xD3, ":F"},
    {0x09, kAnyObject, 0xD5, ":R"},
    {0x09, kAnyObject, 0xD6, ":"},
    {0x09, kAnyObject, 0xD7, "NOMENU"},
    {0x09, kAnyObject, 0xE3, "NORMAL"},
    // CLEAR
    {0x0E, kAnyObject, 0xCF, "GETS"},
    {0x0E, kAnyObject, 0xD0, "PROGRAM"},
    {0x0E, kAnyObject, 0xD5, "READ"},
    {0x0E, kAnyObject, 0xE1, "TYPEAHEAD"},
    // CLOSE
    {0x0F, kAnyObject, 0xC9, "ALTERNATE"},
    {0x0F, kAnyObject, 0xCE, "INDEXES"},  // as USE reads CE: INDEX
    {0x0F, kAnyObject, 0xCF, "DATABASES"},
    // COPY
    {0x11, kAnyObject, 0xD4, "XLS"},
    {0x11, kAnyObject, 0xD9, "STRUCTURE"},  // COPY TO f STRUCTURE WITH CDX: .. D9 DF
    {0x11, kAnyObject, 0xDF, "WITH CDX"},
    {0x11, kAnyObject, 0xE1, "TYPE"},
    // CREATE
    {0x13, kAnyObject, 0xD1, "VIEW"},
    // DIMENSION: the closing bracket of a subscript, ( or [
    {0x15, kAnyObject, 0x03, ")"},
    {0x15, kAnyObject, 0x16, ")"},
    // DELETE
    {0x14, kAnyObject, 0xD7, "TAG"},
    // DO
    {0x18, kAnyObject, 0xC9, "CASE"},
    // INDEX
    {0x26, kAnyObject, 0xD0, "OF"},
    {0x26, kAnyObject, 0xD7, "TAG"},
    {0x26, kAnyObject, 0xE0, "UNIQUE"},
    // INSERT
    {0x28, kAnyObject, 0xCB, "BEFORE"},
    // LIST
    {0x2B, kAnyObject, 0xD8, "STATUS"},
    // MODIFY and its objects
    {0x2F, kFirstClause, 0xC9, "COMMAND"},
    {0x2F, kFirstClause, 0xD2, "PROJECT"},
    {0x2F, kFirstClause, 0xE2, "GENERAL"},
    {0x2F, 0x2C, 0xCA, "MINIMIZE"},
    {0x2F, 0x2C, 0xCC, "FLOAT"},
    {0x2F, 0x2C, 0xD0, "NOCLOSE"},
    {0x2F, 0x2C, 0xD1, "ICON"},
    {0x2F, 0x2C, 0xE3, "FILL"},
    {0x2F, kAnyObject, 0xD2, "NOEDIT"},
    {0x2F, kAnyObject, 0xD7, "NOMENU"},
    {0x2F, kAnyObject, 0xDF, "AS"},
    // ON (both command codes) and its events
    {0x31, kFirstClause, 0x10, "ERROR"},
    {0x31, kFirstClause, 0xC9, "PAD"},
    {0x31, kFirstClause, 0xCA, "ESCAPE"},
    {0x31, kFirstClause, 0xDA, "SHUTDOWN"},
    {0x31, kFirstClause, 0xDD, "SELECTION"},
    {0x31, kAnyObject, 0xC9, "ACTIVATE"},
    {0x31, kAnyObject, 0xD0, "OF"},
    {0x31, kAnyObject, 0xD3, "POPUP"},
    // PRIVATE
    {0x35, kAnyObject, 0xC9, "EXCEPT"},
    // PUBLIC: the closing bracket of a subscript
    {0x37, kAnyObject, 0x03, ")"},
    {0x37, kAnyObject, 0x16, ")"},
    // READ
    {0x39, kAnyObject, 0xC9, "ACTIVATE"},
    {0x39, kAnyObject, 0xCB, "CYCLE"},
    {0x39, kAnyObject, 0xCD, "DEACTIVATE"},
    {0x39, kAnyObject, 0xD7, "SHOW"},
    {0x39, kAnyObject, 0xDB, "TIMEOUT"},
    {0x39, kAnyObject, 0xDD, "MODAL"},
    {0x39, kAnyObject, 0xDF, "WHEN"},
    // RELEASE
    {0x3C, kAnyObject, 0xC9, "EXCEPT"},
    {0x3C, kAnyObject, 0xCA, "MODULE"},
    {0x3C, kAnyObject, 0xCC, "LIBRARY"},
    {0x3C, kAnyObject, 0xD3, "POPUPS"},
    // REPORT
    {0x3F, kAnyObject, 0xCE, "PREVIEW"},
    // RETURN
    {0x42, kAnyObject, 0xC9, "MASTER"},
    // SAVE
    {0x44, kAnyObject, 0xC9, "EXCEPT"},
    // SET, by its keyword where the keyword decides
    {0x47, 0x2D, 0xC9, "INTO"},
    {0x47, 0x59, 0xC9, "AUTOMATIC"},
    {0x47, 0x5E, 0x1F, "TO VALUE"},
    {0x47, 0x60, 0xD7, "SHOW"},  // SET TEXTMERGE ... WINDOW w SHOW
    {0x47, kAnyObject, 0xCA, "ASCENDING"},
    {0x47, kAnyObject, 0xCB, "DOS"},
    {0x47, kAnyObject, 0xCC, "LEFT"},
    {0x47, kAnyObject, 0xCE, "GLOBAL"},
    {0x47, kAnyObject, 0xD0, "OF"},
    // STORE and SUM: the closing bracket of a subscript
    {0x4A, kAnyObject, 0x16, ")"},
    {0x4B, kAnyObject, 0x16, ")"},
    // USE; 0xC9 is EXCLUSIVE before the table's name (see UsesTableNamed)
    {0x51, kAnyObject, 0xC9, "AGAIN"},
    {0x51, kAnyObject, 0xCB, "NOUPDATE"},
    {0x51, kAnyObject, 0xCE, "INDEX"},
    {0x51, kAnyObject, 0xCF, "SHARED"},
    {0x51, kAnyObject, 0xD0, "ORDER"},
    // WAIT
    {0x52, kAnyObject, 0xDB, "TIMEOUT"},
    // an assignment: the closing bracket of a subscript
    {0x54, kAnyObject, 0x03, ")"},
    {0x54, kAnyObject, 0x16, ")"},
    // EXPORT
    {0x56, kAnyObject, 0xD4, "XLS"},
    {0x56, kAnyObject, 0xE1, "TYPE"},
    // SCATTER and GATHER
    {0x5E, kAnyObject, 0xC9, "EXCEPT"},
    {0x5E, kAnyObject, 0xCF, "MEMVAR"},
    {0x5F, kAnyObject, 0xCF, "MEMVAR"},
    // CREATE of a table or cursor
    {0x68, kAnyObject, 0x02, "("},
    {0x68, kAnyObject, 0x03, ")"},
    {0x68, kAnyObject, 0xCA, "CURSOR"},
    // SELECT of a query
    {0x6F, kAnyObject, 0xC9, "INTO"},
    {0x6F, kAnyObject, 0xCA, "CURSOR"},
    {0x6F, kAnyObject, 0xCC, "GROUP BY"},
    {0x6F, kAnyObject, 0xCD, "HAVING"},
    {0x6F, kAnyObject, 0xD0, "ORDER BY"},
    {0x6F, kAnyObject, 0xD3, "WHERE"},
    {0x6F, kAnyObject, 0xD4, "*"},
    {0x6F, kAnyObject, 0xDF, "AS"},
    // INSERT of values
    {0x72, kAnyObject, 0x02, "("},
    {0x72, kAnyObject, 0x03, ")"},
    {0x72, kAnyObject, 0xC9, "INTO"},
    {0x72, kAnyObject, 0xCF, "MEMVAR"},
    {0x72, kAnyObject, 0xD2, "VALUES"},
    // DEFINE and its objects
    {0x73, kFirstClause, 0xC9, "PAD"},
    {0x73, kFirstClause, 0xD3, "POPUP"},
    {0x73, 0x06, 0xD0, "OF"},
    {0x73, 0x06, 0xD6, "SKIP"},
    {0x73, 0x2C, 0xCA, "MINIMIZE"},
    {0x73, 0x2C, 0xCB, "CLOSE"},
    {0x73, 0x2C, 0xCC, "FLOAT"},
    {0x73, 0x2C, 0xCD, "FOOTER"},
    {0x73, 0x2C, 0xCE, "GROW"},
    {0x73, 0x2C, 0xD0, "NOCLOSE"},
    {0x73, 0x2C, 0xD3, "NOFLOAT"},
    {0x73, 0x2C, 0xD4, "MDI"},
    {0x73, 0x2C, 0xD5, "NOGROW"},
    {0x73, 0x2C, 0xD6, "NOMDI"},
    {0x73, 0x2C, 0xD7, "NOMINIMIZE"},
    {0x73, 0x2C, 0xD8, "NONE"},
    {0x73, 0x2C, 0xDC, "SHADOW"},
    {0x73, 0x2C, 0xDE, "NOZOOM"},
    {0x73, 0x2C, 0xE1, "SYSTEM"},
    {0x73, 0x2C, 0xE2, "ZOOM"},
    {0x73, 0x2C, 0xE3, "FILL"},
    {0x73, 0xC9, 0xD0, "OF"},
    {0x73, 0xC9, 0xD6, "SKIP"},
    {0x73, 0xD3, 0xD4, "MARK"},
    {0x73, 0xD3, 0xD5, "MARGIN"},
    {0x73, 0xD3, 0xD9, "SHADOW"},
    {0x73, 0xD3, 0xDB, "SCROLL"},
    {0x73, 0xD3, 0xDC, "RELATIVE"},
    // ACTIVATE
    {0x74, kAnyObject, 0xD3, "POPUP"},
    {0x74, kAnyObject, 0xDB, "NOSHOW"},
    {0x74, kAnyObject, 0xDC, "SAME"},
    // DEACTIVATE
    {0x75, kAnyObject, 0xD3, "POPUP"},
    // MOVE
    {0x7A, kAnyObject, 0xCA, "CENTER"},
    // ON, the second command code
    {0x7B, kFirstClause, 0x10, "ERROR"},
    {0x7B, kFirstClause, 0xCA, "ESCAPE"},
    {0x7B, kFirstClause, 0xDA, "SHUTDOWN"},
    // CALCULATE
    {0x7D, kAnyObject, 0x02, "("},
    {0x7D, kAnyObject, 0x03, ")"},
    // its functions by name, C9 to D0: AVG CNT MAX MIN NPV STD SUM VAR
    {0x7D, kAnyObject, 0xC9, "AVG"},
    {0x7D, kAnyObject, 0xCA, "CNT"},
    {0x7D, kAnyObject, 0xCB, "MAX"},
    {0x7D, kAnyObject, 0xCC, "MIN"},
    {0x7D, kAnyObject, 0xCD, "NPV"},
    {0x7D, kAnyObject, 0xCE, "STD"},
    {0x7D, kAnyObject, 0xCF, "SUM"},
    {0x7D, kAnyObject, 0xD0, "VAR"},
    // SHOW
    {0x80, kAnyObject, 0xCC, "DISABLE"},
    {0x80, kAnyObject, 0xCE, "GET"},
    {0x80, kAnyObject, 0xCF, "GETS"},
    {0x80, kAnyObject, 0xD1, "REFRESH"},
    {0x80, kAnyObject, 0xD3, "POPUP"},
    {0x80, kAnyObject, 0xE3, "ENABLE"},
    // HIDE
    {0x87, kAnyObject, 0xD3, "POPUP"},
    // GETEXPR
    {0x82, kAnyObject, 0xE1, "TYPE"},
    // FOR
    {0x84, kAnyObject, 0xD4, "STEP"},
    // ZOOM
    {0x8C, kAnyObject, 0xCB, "MAX"},
    {0x8C, kAnyObject, 0xE3, "NORMAL"},
    // EXTERNAL: a program the file runs with DO
    {0x90, kAnyObject, 0xCB, "PROCEDURE"},
};

// The rows above in (command, object, code) order, rows of one key in their
// listed order, and where each command's rows begin: made from the one list
// when compiling, so that a lookup searches only its command's rows.
constexpr bool RowBefore(const CommandClauseRow& a, const CommandClauseRow& b) {
  if (a.command != b.command) return a.command < b.command;
  if (a.object != b.object) return a.object < b.object;
  return a.code < b.code;
}

constexpr std::size_t kCommandClauseCount = std::size(kCommandClauseRows);

constexpr std::array<CommandClauseRow, kCommandClauseCount> SortedCommandClauseRows() {
  std::array<CommandClauseRow, kCommandClauseCount> rows{};
  for (std::size_t i = 0; i < kCommandClauseCount; ++i) {
    // Insertion keeps rows of one key in their listed order: the first one
    // listed is the one found, as in the list itself.
    std::size_t at = i;
    while (at > 0 && RowBefore(kCommandClauseRows[i], rows[at - 1])) {
      rows[at] = rows[at - 1];
      --at;
    }
    rows[at] = kCommandClauseRows[i];
  }
  return rows;
}

constexpr auto kSortedCommandClauseRows = SortedCommandClauseRows();

// Entry c is the first sorted row of command c, entry c + 1 the end of its rows.
constexpr std::array<std::uint16_t, 257> CommandClauseStarts() {
  std::array<std::uint16_t, 257> starts{};
  std::size_t row = 0;
  for (std::size_t command = 0; command <= 256; ++command) {
    while (row < kCommandClauseCount && kSortedCommandClauseRows[row].command < command) ++row;
    starts[command] = static_cast<std::uint16_t>(row);
  }
  return starts;
}

constexpr auto kCommandClauseStarts = CommandClauseStarts();

// The index finds exactly what a search of the whole list in its order finds.
constexpr std::string_view ListedCommandClauseWord(std::uint8_t command, std::uint8_t object, std::uint8_t code) {
  for (const CommandClauseRow& row : kCommandClauseRows) {
    if (row.command == command && row.object == object && row.code == code) return row.word;
  }
  return {};
}

constexpr std::string_view IndexedCommandClauseWord(std::uint8_t command, std::uint8_t object, std::uint8_t code) {
  std::size_t low = kCommandClauseStarts[command];
  std::size_t high = kCommandClauseStarts[command + 1];
  CommandClauseRow key{command, object, code, {}};
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    if (RowBefore(kSortedCommandClauseRows[middle], key)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < kCommandClauseStarts[command + 1] && !RowBefore(key, kSortedCommandClauseRows[low])) {
    return kSortedCommandClauseRows[low].word;
  }
  return {};
}

// Every listed key finds its first listed word; a key not listed finds
// nothing, as the search ends on an equal row or not at all.
constexpr bool IndexAgreesWithList() {
  for (const CommandClauseRow& row : kCommandClauseRows) {
    if (IndexedCommandClauseWord(row.command, row.object, row.code) !=
        ListedCommandClauseWord(row.command, row.object, row.code)) {
      return false;
    }
  }
  for (std::size_t command = 0; command < 256; ++command) {
    if (kCommandClauseStarts[command] > kCommandClauseStarts[command + 1]) return false;
  }
  return kCommandClauseStarts[0] == 0 && kCommandClauseStarts[256] == kCommandClauseCount;
}

static_assert(IndexAgreesWithList());

// The commands whose first clause names an object that decides the words of
// the clauses after it.
constexpr std::array<std::uint8_t, 4> kObjectCommands = {0x2F, 0x31, 0x73, 0x7B};

constexpr bool RowsAscend(const WordRow* rows, std::size_t count) {
  for (std::size_t i = 1; i < count; ++i) {
    if (rows[i - 1].code >= rows[i].code) return false;
  }
  return true;
}

constexpr bool WordsFit(const WordRow* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (rows[i].fe2bWord.size() > text::NameText::capacity || rows[i].fe2Word.size() > text::NameText::capacity) {
      return false;
    }
  }
  return true;
}

// A format's word of a row, by the column the format's rules name.
constexpr std::string_view ColumnWord(const WordRow& row, format::WordColumn column) {
  switch (column) {
    case format::WordColumn::FeF2:
      return row.fe2Word;
    case format::WordColumn::Vfp:
      return {};  // its words are whole, in vfp_words.cpp
    case format::WordColumn::Fe2b:
      break;
  }
  return row.fe2bWord;
}

template <std::size_t N, std::size_t R>
constexpr std::array<std::string_view, N> TableOf(const WordRow (&rows)[R], format::WordColumn column) {
  static_assert(R > 0);
  std::array<std::string_view, N> table{};
  for (const WordRow& row : rows) table[row.code] = ColumnWord(row, column);
  return table;
}

constexpr bool RowsValid(const WordRow* rows, std::size_t count, std::size_t tableSize) {
  return RowsAscend(rows, count) && WordsFit(rows, count) && rows[count - 1].code < tableSize;
}

constexpr std::size_t kCommandCodes = 0x91;
constexpr std::size_t kClauseCodes = 0xF0;
constexpr std::size_t kSetCodes = 0x7B;
constexpr std::size_t kFunctionCodes = 0xF0;
constexpr std::size_t kSystemVariableCodes = 0x36;

static_assert(RowsValid(kCommandRows, std::size(kCommandRows), kCommandCodes));
static_assert(RowsValid(kClauseRows, std::size(kClauseRows), kClauseCodes));
static_assert(RowsValid(kSetRows, std::size(kSetRows), kSetCodes));
static_assert(RowsValid(kFunctionRows, std::size(kFunctionRows), kFunctionCodes));
static_assert(RowsValid(kSystemVariableRows, std::size(kSystemVariableRows), kSystemVariableCodes));

constexpr format::WordColumn kFe2b = format::WordColumn::Fe2b;
constexpr format::WordColumn kFe2 = format::WordColumn::FeF2;

constexpr auto kCommandWords = TableOf<kCommandCodes>(kCommandRows, kFe2b);
constexpr auto kFoxPro2CommandWords = TableOf<kCommandCodes>(kCommandRows, kFe2);
constexpr auto kClauseWords = TableOf<kClauseCodes>(kClauseRows, kFe2b);
constexpr auto kFoxPro2ClauseWords = TableOf<kClauseCodes>(kClauseRows, kFe2);
constexpr auto kSetWords = TableOf<kSetCodes>(kSetRows, kFe2b);
constexpr auto kFoxPro2SetWords = TableOf<kSetCodes>(kSetRows, kFe2);
constexpr auto kFunctionWords = TableOf<kFunctionCodes>(kFunctionRows, kFe2b);
constexpr auto kFoxPro2FunctionWords = TableOf<kFunctionCodes>(kFunctionRows, kFe2);
constexpr auto kSystemVariableWords = TableOf<kSystemVariableCodes>(kSystemVariableRows, kFe2b);
constexpr auto kFoxPro2SystemVariableWords = TableOf<kSystemVariableCodes>(kSystemVariableRows, kFe2);

// The FE 2B tables must stay the tables FE 2B programs were always decoded
// with: a hash of their first entries, which were all their codes, and no
// word beyond them.
template <std::size_t N>
constexpr std::uint32_t WordsHash(const std::array<std::string_view, N>& table, std::size_t count) {
  std::uint32_t hash = 0x811C9DC5u;
  for (std::size_t i = 0; i < count; ++i) {
    for (char c : table[i]) hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x01000193u;
    hash *= 0x01000193u;  // the separator, a zero byte
  }
  return hash;
}

template <std::size_t N>
constexpr bool EmptyFrom(const std::array<std::string_view, N>& table, std::size_t first) {
  for (std::size_t i = first; i < N; ++i) {
    if (!table[i].empty()) return false;
  }
  return true;
}

static_assert(WordsHash(kCommandWords, 144) == 0x2E8CFF02u && EmptyFrom(kCommandWords, 144));
static_assert(WordsHash(kClauseWords, 240) == 0x11FA4D64u && EmptyFrom(kClauseWords, 240));
static_assert(WordsHash(kSetWords, 112) == 0x47BEE087u && EmptyFrom(kSetWords, 112));
static_assert(WordsHash(kFunctionWords, 240) == 0x90C1DBF4u && EmptyFrom(kFunctionWords, 240));
static_assert(WordsHash(kSystemVariableWords, 32) == 0xBDE6F9C2u && EmptyFrom(kSystemVariableWords, 32));

// FE F2 only: the second page of function codes, the byte after 0xEA that
// closes an argument list. From 0xFA on: the totals of a query's column.
struct CodeWord {
  std::uint8_t code;
  std::string_view word;
};

constexpr CodeWord kSecondPageFunctionRows[] = {
    {0x01, "PRMBAR"}, {0x03, "MRKBAR"}, {0x05, "CNTBAR"}, {0x07, "GETBAR"},
    {0x08, "MWINDOW"}, {0x09, "OBJNUM"}, {0x0C, "RDLEVEL"}, {0x0D, "ACOPY"},
    {0x0F, "ADEL"}, {0x10, "ASORT"}, {0x11, "ASCAN"}, {0x12, "AELEMENT"},
    {0x13, "ASUBSCRIPT"}, {0x14, "AFIELDS"}, {0x15, "ADIR"}, {0x16, "LOCFILE"},
    {0x17, "WBORDER"}, {0x18, "ON"}, {0x1A, "WLAST"}, {0x1B, "SKPBAR"},
    {0x1F, "WREAD"}, {0x20, "WTITLE"}, {0x23, "TXTWIDTH"}, {0x24, "FONTMETRIC"},
    {0x25, "SYSMETRIC"}, {0x26, "WFONT"}, {0x39, "CPCONVERT"}, {0x3B, "CPDBF"},
    {0x3E, "FLDLIST"}, {0x45, "UNIQUE"}, {0x46, "DESCENDING"}, {0x48, "TAGNO"},
    {0x49, "FDATE"}, {0x4A, "FTIME"}, {0x4E, "OBJVAR"}, {0x4F, "NORMALIZE"},
    {0x50, "ISREADONLY"}, {0x51, "PCOUNT"}, {0xFA, "SUM"}, {0xFD, "MIN"},
    {0xFE, "MAX"},
};

constexpr bool CodeWordsAscend() {
  for (std::size_t i = 1; i < std::size(kSecondPageFunctionRows); ++i) {
    if (kSecondPageFunctionRows[i - 1].code >= kSecondPageFunctionRows[i].code) return false;
  }
  return true;
}
static_assert(CodeWordsAscend());

constexpr std::array<std::string_view, 256> SecondPageTable() {
  std::array<std::string_view, 256> table{};
  for (const CodeWord& row : kSecondPageFunctionRows) table[row.code] = row.word;
  return table;
}

constexpr auto kSecondPageFunctionWords = SecondPageTable();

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

constexpr std::uint8_t kCodeTo = 0x70;
constexpr std::uint8_t kCodeWhile = 0x78;
constexpr std::uint8_t kCodeColor = 0x8D;
constexpr std::uint8_t kCodeMacro = 0xCD;
constexpr std::uint8_t kCodeRange = 0x5F;
constexpr std::uint8_t kCodeBracket = 0x03;
// The expression operators, which FE F2 files number as FE 2B files do.
constexpr std::uint8_t kFirstOperator = 0x01;
constexpr std::uint8_t kLastOperator = 0x16;

// FE F2 clause codes with a rule of their own.
constexpr std::uint8_t kFe2CodeColor = 0x0D;
constexpr std::uint8_t kFe2CodeIn = 0x16;
constexpr std::uint8_t kFe2CodeExclusive = 0xC9;
constexpr std::uint8_t kFe2CodeAll = 0x03;
constexpr std::uint8_t kFe2CodeMacros = 0x1A;
constexpr std::uint8_t kFe2CodeTo = 0x28;
constexpr std::uint8_t kFe2CodeScheme = 0xD9;

constexpr std::uint8_t kCommandAverage = 0x08;
constexpr std::uint8_t kCommandBrowse = 0x09;
constexpr std::uint8_t kCommandClear = 0x0E;
constexpr std::uint8_t kCommandRestore = 0x40;
constexpr std::uint8_t kCommandSave = 0x44;
constexpr std::uint8_t kCommandSum = 0x4B;
constexpr std::uint8_t kCommandCalculate = 0x7D;
constexpr std::uint8_t kCommandPlay = 0x81;
constexpr std::uint8_t kCommandSet = 0x47;
constexpr std::uint8_t kCommandUse = 0x51;
constexpr std::uint8_t kSetColor = 0x07;

constexpr std::string_view kSyntaxNote = "&& PROBABLE ERROR: Verify syntactical sequence!";

text::NameText Marker(decode::DecodeContext& context, std::string_view prefix, std::uint8_t code) {
  context.lineError = true;
  text::NameText marker(prefix);
  marker.Append(text::HexByte(code).View());
  return marker;
}

// A word table's entries laid out as texts, made from the table when
// compiling: a lookup copies a few bytes instead of measuring and moving the
// word for every token. Unused characters are zero.
struct WordText {
  std::array<char, text::NameText::capacity> chars;
  std::uint16_t length;
};

template <std::size_t N>
constexpr std::array<WordText, N> TextsOf(std::array<std::string_view, N> table) {
  std::array<WordText, N> texts{};
  for (std::size_t i = 0; i < N; ++i) {
    std::string_view word = table[i].substr(0, std::min(table[i].size(), text::NameText::capacity));
    for (std::size_t k = 0; k < word.size(); ++k) texts[i].chars[k] = word[k];
    texts[i].length = static_cast<std::uint16_t>(word.size());
  }
  return texts;
}

text::NameText FromWordText(const WordText& word) {
  text::NameText text;
  std::memcpy(text.chars.data(), word.chars.data(), word.chars.size());
  text.length = word.length;
  return text;
}

// The word tables' texts, each from its table.
constexpr auto kCommandTexts = TextsOf(kCommandWords);
constexpr auto kFoxPro2CommandTexts = TextsOf(kFoxPro2CommandWords);
constexpr auto kClauseTexts = TextsOf(kClauseWords);
constexpr auto kSetTexts = TextsOf(kSetWords);
constexpr auto kFoxPro2SetTexts = TextsOf(kFoxPro2SetWords);
constexpr auto kFunctionTexts = TextsOf(kFunctionWords);
constexpr auto kFoxPro2FunctionTexts = TextsOf(kFoxPro2FunctionWords);
constexpr auto kSystemVariableTexts = TextsOf(kSystemVariableWords);
constexpr auto kFoxPro2SystemVariableTexts = TextsOf(kFoxPro2SystemVariableWords);
constexpr auto kSecondPageFunctionTexts = TextsOf(kSecondPageFunctionWords);
constexpr auto kMenuNameTexts = TextsOf(kMenuNameWords);

// A code without a word (an empty entry) or past the table gets its marker.
template <std::size_t N>
text::NameText Lookup(decode::DecodeContext& context, const std::array<WordText, N>& texts, std::string_view markerPrefix,
                std::uint8_t code) {
  if (code < N && texts[code].length != 0) return FromWordText(texts[code]);
  return Marker(context, markerPrefix, code);
}

// A table's texts in every column, in the order of format::WordColumn.
template <std::size_t N>
using ColumnTexts = std::array<std::array<WordText, N>, format::kWordColumns>;

constexpr ColumnTexts<kCommandCodes> kCommandColumns = {kCommandTexts, kFoxPro2CommandTexts};
constexpr ColumnTexts<kSetCodes> kSetColumns = {kSetTexts, kFoxPro2SetTexts};
constexpr ColumnTexts<kFunctionCodes> kFunctionColumns = {kFunctionTexts, kFoxPro2FunctionTexts};
constexpr ColumnTexts<kSystemVariableCodes> kSystemVariableColumns = {kSystemVariableTexts,
                                                                      kFoxPro2SystemVariableTexts};

// The lookup in the column of the file's format.
template <std::size_t N>
text::NameText FormatLookup(decode::DecodeContext& context, const ColumnTexts<N>& columns,
                            std::string_view markerPrefix, std::uint8_t code) {
  auto column = static_cast<std::size_t>(context.rules.words);
  // A format without a column here reads its words elsewhere: a lookup
  // gives the marker.
  if (column >= columns.size()) return Marker(context, markerPrefix, code);
  return Lookup(context, columns[column], markerPrefix, code);
}

// Membership of a code in one of the code lists, made from the list when
// compiling: one load per clause instead of a search of the list.
template <std::size_t N>
constexpr std::array<bool, 256> CodeSetOf(const std::array<std::uint8_t, N>& codes) {
  std::array<bool, 256> set{};
  for (std::uint8_t code : codes) set[code] = true;
  return set;
}

constexpr auto kBrowseFieldOptionSet = CodeSetOf(kBrowseFieldOptions);
constexpr auto kObjectCommandSet = CodeSetOf(kObjectCommands);

bool IsBrowseFieldOption(std::uint8_t code) { return kBrowseFieldOptionSet[code]; }

// The FE 2B clause codes with a context rule below; every other code is its
// table word and ends a colour context.
constexpr std::array<bool, 256> kRuledClauseSet = [] {
  std::array<bool, 256> set = CodeSetOf(kBrowseFieldOptions);
  for (std::uint8_t code : {kCodeTo, kCodeWhile, kCodeColor, kCodeMacro, kCodeBracket}) set[code] = true;
  return set;
}();

// These clauses cannot follow these commands in valid source: the compiled
// stream is probably misread, so the reader is warned.
void NoteSyntax(decode::DecodeContext& context, bool misplaced) {
  if (!misplaced) return;
  context.lineNote = kSyntaxNote;
  context.lineError = true;
}

// The FE 2B clause lookup with its context rules.
text::NameText FoxPro1ClauseWord(decode::DecodeContext& context, std::uint8_t code) {
  if (!kRuledClauseSet[code]) {
    context.colourContext = false;
    return Lookup(context, kClauseTexts, " UNK_E:$", code);
  }
  // Numbers after COLOR, or after TO in SET COLOR, are colour pairs; any
  // other clause ends that context.
  context.colourContext =
      (context.setKeyword == kSetColor && code == kCodeTo) || code == kCodeColor;

  NoteSyntax(context, (code == kCodeBracket && (context.lineCommand == kCommandSum ||
                                                context.lineCommand == kCommandAverage)) ||
                          (code == kCodeWhile && context.lineCommand == kCommandCalculate));

  if (context.lineCommand == kCommandBrowse && IsBrowseFieldOption(code)) {
    if (code == kCodeRange) return text::NameText(":B");
    text::NameText word(":");
    word.Append(kClauseWords[code][0]);
    return word;
  }

  // MACRO is a keyword only in SAVE, RESTORE and PLAY; elsewhere it marks
  // the following text as a name written without quotes.
  if (code == kCodeMacro && context.lineCommand != kCommandRestore &&
      context.lineCommand != kCommandSave && context.lineCommand != kCommandPlay) {
    context.noDelimiters = true;
    return text::NameText();
  }

  return Lookup(context, kClauseTexts, " UNK_E:$", code);
}

bool IsObjectCommand(std::uint8_t command) { return kObjectCommandSet[command]; }

std::string_view CommandClauseWord(std::uint8_t command, std::uint8_t object, std::uint8_t code) {
  return IndexedCommandClauseWord(command, object, code);
}

// USE writes EXCLUSIVE before the table's name and AGAIN, with the same
// code, after it; only an IN clause may come first. So the table is not
// named yet while the line holds USE alone or USE IN and its operand.
bool UsesTableNamed(const decode::DecodeContext& context) {
  std::string_view line = context.lineText.View();
  std::size_t pieces = 0;
  std::size_t start = 0;
  std::string_view second;
  while (start < line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) {
      ++pieces;
      if (pieces == 2) second = line.substr(start, end - start);
    }
    start = end + 1;
  }
  if (pieces <= 1) return false;
  return !(pieces == 3 && second == kFoxPro2ClauseWords[kFe2CodeIn]);
}

// The object whose readings come before the command's own: the SET keyword
// in a SET line, the first clause in a DEFINE, MODIFY or ON line.
std::uint8_t ClauseObject(const decode::DecodeContext& context) {
  if (context.lineCommand == kCommandSet) return context.setKeyword;
  if (IsObjectCommand(context.lineCommand)) return context.clauseObject;
  return kAnyObject;
}

// Nothing but the command word is on the line yet.
bool IsFirstClause(const decode::DecodeContext& context) {
  return context.lineText.View() == kFoxPro2CommandWords[context.lineCommand];
}

// The FE F2 clause lookup: the command's own reading (under its object, then
// under any object) before the list shared by all commands.
text::NameText FoxPro2ClauseWord(decode::DecodeContext& context, std::uint8_t code) {
  std::uint8_t command = context.lineCommand;
  bool afterColour = context.colourContext;
  context.colourContext =
      (context.setKeyword == kSetColor && code == kFe2CodeTo) || code == kFe2CodeColor;

  // As MACRO in FE 2B programs: a keyword in CLEAR, SAVE, RESTORE and PLAY;
  // elsewhere it marks the following text as written without quotes.
  if (code == kFe2CodeMacros && command != kCommandClear && command != kCommandRestore &&
      command != kCommandSave && command != kCommandPlay) {
    context.noDelimiters = true;
    return text::NameText();
  }

  std::string_view word;
  // The first clause is the object in DEFINE WINDOW, ON PAD ... and the
  // scope in CALCULATE.
  if (IsObjectCommand(command) && IsFirstClause(context)) {
    context.clauseObject = code;
    word = CommandClauseWord(command, kFirstClause, code);
  } else if (code == kFe2CodeScheme && afterColour) {
    word = "SCHEME";  // COLOR SCHEME, also where the command reads the code otherwise
  } else if (command == kCommandUse && code == kFe2CodeExclusive && !UsesTableNamed(context)) {
    word = "EXCLUSIVE";
  } else if (command == kCommandCalculate && code == kFe2CodeAll && IsFirstClause(context)) {
    // The scope comes first in a CALCULATE record (03 13 FC .. FD 28 ..); the
    // same code closes a "(" opened later on the line.
    word = "ALL";
  } else {
    std::uint8_t object = ClauseObject(context);
    if (object != kAnyObject) word = CommandClauseWord(command, object, code);
    if (word.empty()) word = CommandClauseWord(command, kAnyObject, code);
  }
  if (word.empty() && code < kClauseCodes) word = kFoxPro2ClauseWords[code];

  NoteSyntax(context, (word == "(" && (command == kCommandSum || command == kCommandAverage)) ||
                          (word == "WHILE" && command == kCommandCalculate));
  if (word.empty()) return Marker(context, " UNK_E:$", code);
  return text::NameText(word);
}

}  // namespace

text::NameText CommandWord(decode::DecodeContext& context, std::uint8_t code) {
  return FormatLookup(context, kCommandColumns, " UNK_C:$", code);
}

text::NameText ClauseWord(decode::DecodeContext& context, std::uint8_t code) {
  switch (context.rules.clauses) {
    case format::ClauseReading::ByCommand:
      return FoxPro2ClauseWord(context, code);
    case format::ClauseReading::SharedCodes:
      break;
  }
  return FoxPro1ClauseWord(context, code);
}

text::NameText OperatorWord(decode::DecodeContext& context, std::uint8_t code) {
  if (context.rules.clauses == format::ClauseReading::SharedCodes ||
      (code >= kFirstOperator && code <= kLastOperator)) {
    return FoxPro1ClauseWord(context, code);
  }
  context.colourContext = false;
  return Marker(context, " UNK_E:$", code);
}

text::NameText SecondPageFunctionWord(decode::DecodeContext& context, std::uint8_t code) {
  // G follows the F of the first page's marker.
  return Lookup(context, kSecondPageFunctionTexts, " UNK_G:$", code);
}

text::NameText MenuNameWord(decode::DecodeContext& context, std::uint8_t code) {
  // Written after an underscore, like a system variable, so without a space.
  return Lookup(context, kMenuNameTexts, "UNK_M:$", code);
}

text::NameText SetWord(decode::DecodeContext& context, std::uint8_t code) {
  return FormatLookup(context, kSetColumns, " UNK_S:$", code);
}

text::NameText FunctionWord(decode::DecodeContext& context, std::uint8_t code) {
  return FormatLookup(context, kFunctionColumns, " UNK_F:$", code);
}

text::NameText SystemVariableWord(decode::DecodeContext& context, std::uint8_t code) {
  return FormatLookup(context, kSystemVariableColumns, "UNK_V:$", code);
}

}  // namespace decode
