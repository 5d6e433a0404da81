#include "decode/keyword_tables.h"

#include <array>
#include <string_view>

#include "decode/vfp_words.h"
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
  // Visual FoxPro: the word whole (its decoder does not cut words), where
  // compiled records matching their source settled it.
  std::string_view vfpWord = {};
};

constexpr WordRow kCommandRows[] = {
    {0x01, "!", "!"},
    {0x02, "?", "?", "?"},
    {0x03, "??", "??", "??"},
    {0x04, "@", "@", "@"},
    {0x05, "ACCEPT", "ACCEPT"},
    {0x06, "APPEND", "APPEND", "APPEND"},
    {0x07, "ASSIST", "ASSIST"},
    {0x08, "AVERAGE", "AVERAGE"},
    {0x09, "BROWSE", "BROWSE", "BROWSE"},
    {0x0A, "CALL", "CALL"},
    {0x0B, "CANCEL", "CANCEL", "CANCEL"},
    {0x0C, "CASE", "CASE", "CASE"},
    {0x0D, "CHANGE", "CHANGE"},
    {0x0E, "CLEAR", "CLEAR", "CLEAR"},
    {0x0F, "CLOSE", "CLOSE", "CLOSE"},
    {0x10, "CONTINUE", "CONTINUE", "CONTINUE"},
    {0x11, "COPY", "COPY", "COPY"},
    {0x12, "COUNT", "COUNT", "COUNT"},
    {0x13, "CREATE", "CREATE", "CREATE"},
    {0x14, "DELETE", "DELETE", "DELETE"},
    {0x15, "DIMENSION", "DIMENSION", "DIMENSION"},
    {0x16, "DIR", "DIR"},
    {0x17, "DISPLAY", "DISPLAY"},
    {0x18, "DO", "DO", "DO"},
    {0x19, "EDIT", "EDIT", "EDIT"},
    {0x1A, "EJECT", "EJECT", "EJECT"},
    {0x1B, "ELSE", "ELSE", "ELSE"},
    {0x1C, "ENDCASE", "ENDCASE", "ENDCASE"},
    {0x1D, "ENDDO", "ENDDO", "ENDDO"},
    {0x1E, "ENDIF", "ENDIF", "ENDIF"},
    {0x1F, "ENDTEXT", "ENDTEXT", "ENDTEXT"},
    {0x20, "ERASE", "ERASE", "ERASE"},
    {0x21, "EXIT", "EXIT", "EXIT"},
    {0x22, "FIND", "FIND"},
    {0x23, "GOTO", "GOTO", "GO"},
    {0x24, "HELP", "HELP", "HELP"},
    {0x25, "IF", "IF", "IF"},
    {0x26, "INDEX", "INDEX", "INDEX"},
    {0x27, "INPUT", "INPUT"},
    {0x28, "INSERT", "INSERT", "INSERT"},
    {0x29, "JOIN", "JOIN"},
    {0x2A, "LABEL", "LABEL", "LABEL"},
    {0x2B, "LIST", "LIST", "LIST"},
    {0x2C, "LOAD", "LOAD"},
    {0x2D, "LOCATE", "LOCATE", "LOCATE"},
    {0x2E, "LOOP", "LOOP", "LOOP"},
    {0x2F, "MODIFY", "MODIFY", "MODIFY"},
    {0x30, "NOTE", "NOTE"},
    {0x31, "ON", "ON", "ON"},
    {0x32, "OTHERWISE", "OTHERWISE", "OTHERWISE"},
    {0x33, "PACK", "PACK", "PACK"},
    {0x34, "PARAMETERS", "PARAMETERS", "PARAMETERS"},
    {0x35, "PRIVATE", "PRIVATE", "PRIVATE"},
    {0x36, "PROCEDURE", "PROCEDURE"},
    {0x37, "PUBLIC", "PUBLIC", "PUBLIC"},
    {0x38, "QUIT", "QUIT", "QUIT"},
    {0x39, "READ", "READ", "READ"},
    {0x3A, "RECALL", "RECALL", "RECALL"},
    {0x3B, "REINDEX", "REINDEX", "REINDEX"},
    {0x3C, "RELEASE", "RELEASE", "RELEASE"},
    {0x3D, "RENAME", "RENAME", "RENAME"},
    {0x3E, "REPLACE", "REPLACE", "REPLACE"},
    {0x3F, "REPORT", "REPORT", "REPORT"},
    {0x40, "RESTORE", "RESTORE", "RESTORE"},
    {0x41, "RESUME", "RESUME"},
    {0x42, "RETURN", "RETURN", "RETURN"},
    {0x43, "RUN", "RUN", "RUN"},
    {0x44, "SAVE", "SAVE", "SAVE"},
    {0x45, "SEEK", "SEEK", "SEEK"},
    {0x46, "SELECT", "SELECT", "SELECT"},
    {0x47, "SET", "SET"},
    {0x48, "SKIP", "SKIP", "SKIP"},
    {0x49, "SORT", "SORT", "SORT"},
    {0x4A, "STORE", "STORE", "STORE"},
    {0x4B, "SUM", "SUM", "SUM"},
    {0x4C, "SUSPEND", "SUSPEND", "SUSPEND"},
    {0x4D, "TEXT", "TEXT", "TEXT"},
    {0x4E, "TOTAL", "TOTAL"},
    {0x4F, "TYPE", "TYPE"},
    {0x50, "UPDATE", "UPDATE"},
    {0x51, "USE", "USE", "USE"},
    {0x52, "WAIT", "WAIT", "WAIT"},
    {0x53, "ZAP", "ZAP", "ZAP"},
    {0x56, "EXPORT", "EXPORT", "EXPORT"},
    {0x57, "IMPORT", "IMPORT", "IMPORT"},
    {0x58, "RETRY", "RETRY", "RETRY"},
    {0x59, "LOGOUT", "LOGOUT"},
    {0x5A, "UNLOCK", "UNLOCK", "UNLOCK"},
    {0x5B, "FLUSH", "FLUSH", "FLUSH"},
    {0x5C, "KEYBOARD", "KEYBOARD", "KEYBOARD"},
    {0x5D, "MENU", "MENU", "MENU"},
    {0x5E, "SCATTER", "SCATTER", "SCATTER"},
    {0x5F, "GATHER", "GATHER", "GATHER"},
    {0x60, "SCROLL", "SCROLL", "SCROLL"},
    {0x61, "FOXCODE", "FOXCODE"},
    {0x62, "FOXDOC", "FOXDOC"},
    {0x63, "FOXGEN", "FOXGEN"},
    {0x64, "FOXGRAPH", "FOXGRAPH"},
    {0x65, "FOXVIEW", "FOXVIEW"},
    {0x66, "CENTRAL", "CENTRAL"},
    {0x67, "PKXARC", "PKXARC"},
    {0x68, "", "CREATE", "CREATE"},
    {0x69, "", "", "ALTER"},
    {0x6A, "", "", "DROP"},
    {0x6F, "", "SELECT", "SELECT"},
    {0x70, "", "", "UPDATE"},
    {0x71, "", "", "DELETE"},
    {0x72, "", "INSERT", "INSERT"},
    {0x73, "DEFINE", "DEFINE", "DEFINE"},
    {0x74, "ACTIVATE", "ACTIVATE", "ACTIVATE"},
    {0x75, "DEACTIVATE", "DEACTIVATE", "DEACTIVATE"},
    {0x76, "PRINTJOB", "PRINTJOB", "PRINTJOB"},
    {0x77, "ENDPRINTJO", "ENDPRINTJO", "ENDPRINTJOB"},
    {0x79, "???", "???", "???"},
    {0x7A, "MOVE", "MOVE", "MOVE"},
    {0x7B, "ON", "ON", "ON"},
    {0x7C, "", "", "DECLARE"},
    {0x7D, "CALCULATE", "CALCULATE", "CALCULATE"},
    {0x7E, "SCAN", "SCAN", "SCAN"},
    {0x7F, "ENDSCAN", "ENDSCAN", "ENDSCAN"},
    {0x80, "SHOW", "SHOW", "SHOW"},
    {0x81, "PLAY", "PLAY"},
    {0x82, "GETEXPR", "GETEXPR"},
    {0x83, "COMPILE", "COMPILE", "COMPILE"},
    {0x84, "FOR", "FOR", "FOR"},
    {0x85, "ENDFOR", "ENDFOR", "ENDFOR"},
    {0x86, "=", "=", "="},
    {0x87, "HIDE", "HIDE", "HIDE"},
    {0x88, "FILER", "FILER"},
    {0x8A, "", "PUSH", "PUSH"},
    {0x8B, "", "POP", "POP"},
    {0x8C, "", "ZOOM", "ZOOM"},
    {0x8D, "", "\\", "\\"},
    {0x8E, "", "\\\\", "\\\\"},
    {0x8F, "", "", "BUILD"},
    {0x90, "", "EXTERNAL", "EXTERNAL"},
    {0x92, "", "", "RUNSCRIPT"},
    {0x93, "", "BLANK", "BLANK"},
    {0x95, "", "", "OPEN"},
    {0x96, "", "", "ADD"},
    {0x9B, "", "", "BEGIN"},
    {0x9C, "", "", "ROLLBACK"},
    {0x9D, "", "", "END"},
    {0x9F, "", "", "HIDDEN"},
    {0xA1, "", "", "PROTECTED"},
    {0xA6, "", "", "WITH"},
    {0xA7, "", "", "ENDWITH"},
    {0xA8, "", "", "ERROR"},
    {0xA9, "", "", "ASSERT"},
    {0xAA, "", "", "DEBUGOUT"},
    {0xAC, "", "", "NODEFAULT"},
    {0xAD, "", "", "MOUSE"},
    {0xAE, "", "", "LOCAL"},
    {0xAF, "", "", "LPARAMETERS"},
    {0xB0, "", "", "CD"},
    {0xB1, "", "", "MD"},
    {0xB2, "", "", "RD"},
    {0xB3, "", "", "DEBUG"},
    {0xB5, "", "", "FOR EACH"},
    {0xB6, "", "", "ENDFOR"},
    {0xB7, "", "", "DOEVENTS"},
    {0xB8, "", "", "ENDIF"},
    {0xBA, "", "", "TRY"},
    {0xBB, "", "", "CATCH"},
    {0xBC, "", "", "FINALLY"},
    {0xBD, "", "", "THROW"},
    {0xBE, "", "", "ENDTRY"},
};

// The clause words of the codes; in FE F2 and Visual FoxPro programs the
// words a code has in most commands, after the rows by command below.
constexpr WordRow kClauseRows[] = {
    {0x00, "", "", "AS"},
    {0x01, "$", "ADDITIVE", "ADDITIVE"},
    {0x02, "(", "ALIAS", "("},
    {0x03, "(", "ALL", ")"},
    {0x04, "*", "ARRAY", "ARRAY"},
    {0x05, "^", "AT", "AT"},
    {0x06, "+", "BAR", "BAR"},
    {0x07, ",", ",", ","},
    {0x08, "-", "BLANK", "BLANK"},
    {0x09, ".AND.", ""},
    {0x0A, ".NOT.", ""},
    {0x0B, ".OR.", ""},
    {0x0C, "/", "CLEAR", "CLEAR"},
    {0x0D, "<", "COLOR", "COLOR"},
    {0x0E, "<=", "DEFAULT", "DEFAULT"},
    {0x0F, "#", "DOUBLE", "DOUBLE"},
    {0x10, "=", "=", "="},
    {0x11, ">", "FIELDS", "FIELDS"},
    {0x12, ">=", "FILE", "FILE"},
    {0x13, "$", "FOR", "FOR"},
    {0x14, "==", "FORM", "FORM"},
    {0x15, "$", "FROM", "FROM"},
    {0x16, ")", "IN", "IN"},
    {0x17, "", "KEY", "KEY"},
    {0x18, "", "LIKE", "@"},
    {0x1A, "ADDITIVE", "MACROS"},
    {0x1B, "ALIAS", "MEMO", "MEMO"},
    {0x1C, "ALL", "MENU", "MENU"},
    {0x1D, "ALTERNATE", "MESSAGE", "MESSAGE"},
    {0x1E, "ASCENDING", "NEXT", "NEXT"},
    {0x1F, "AT", "OFF", "OFF"},
    {0x20, "BAR", "ON", "ON"},
    {0x21, "BEFORE", "PRINTER", "PRINTER"},
    {0x22, "BLANK", "PROMPT", "PROMPT"},
    {0x23, "BOTTOM", "", "RECORD"},
    {0x24, "BOX", "REST", "REST"},
    {0x25, "CASE", ""},
    {0x26, "CLEAR", "SCREEN", "SCREEN"},
    {0x27, "", "TITLE", "TITLE"},
    {0x28, "COMMAND", "TO", "TO"},
    {0x29, "DATABASES", "TOP", "TOP"},
    {0x2A, "DEFAULT", "VALID", "VALID"},
    {0x2B, "DELIMITED", "WHILE", "WHILE"},
    {0x2C, "DESCENDING", "WINDOW", "WINDOW"},
    {0x2E, "DOUBLE", "OBJECT", "OBJECT"},
    {0x2F, "ENVIRONMEN", ""},
    {0x30, "ERROR", ""},
    {0x31, "ESCAPE", "DBF", "TABLE"},
    {0x32, "EXCEPT", "LABEL", "LABEL"},
    {0x33, "EXCLUSIVE", ""},
    {0x34, "EXTENDED", "EDIT"},
    {0x35, "FIELDS", ""},
    {0x36, "FILE", "BOTTOM", "BOTTOM"},
    {0x37, "FOR", "BOX"},
    {0x38, "FORM", "BY"},
    {0x39, "FREEZE", "NOCONSOLE", "NOCONSOLE"},
    {0x3A, "FROM", "NOWAIT", "NOWAIT"},
    {0x3B, "FUNCTION", "PLAIN"},
    {0x3C, "GET", "DESCENDING", "DESCENDING"},
    {0x3D, "GETS", ""},
    {0x3E, "HEADING", "NOLOCK"},
    {0x3F, "HISTORY", ""},
    {0x40, "INDEX", "FONT", "FONT"},
    {0x41, "INTO", "STYLE", "STYLE"},
    {0x42, "KEY", "RGB(", "("},
    {0x43, "LABEL", "PEN", "PEN"},
    {0x44, "LAST", "PATTERN"},
    {0x45, "LIKE", ""},
    {0x46, "LOCK", ""},
    {0x47, "MASTER", ""},
    {0x48, "MEMO", "", "CASE"},
    {0x49, "MENU", ""},
    {0x4A, "MESSAGE", "", "NAME"},
    {0x4B, "MODULE", ""},
    {0x4C, "NEXT", ""},
    {0x4D, "NOAPPEND", ""},
    {0x4E, "NOEDIT", "", "RELATIVE"},
    {0x4F, "NOEJECT", ""},
    {0x50, "NOFOLLOW", ""},
    {0x51, "NOMENU", "", "AS"},
    {0x52, "NOUPDATE", ""},
    {0x53, "OFF", ""},
    {0x54, "ON", ""},
    {0x55, "PFS", ""},
    {0x56, "PICTURE", ""},
    {0x57, "PLAIN", "", "SHORT"},
    {0x58, "", "", "LEFT"},
    {0x59, "PRINT", ""},
    {0x5A, "PROCEDURE", ""},
    {0x5B, "PROGRAM", ""},
    {0x5C, "PROMPT", ""},
    {0x5E, "RANDOM", ""},
    {0x5F, "RANGE", "", "PICTRES"},
    {0x60, "RECORD", "", "NOSHOW"},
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
    {0xBB, ":", "", "XL5"},
    {0xBD, "", "", "CURSOR"},
    {0xBE, "IN", ""},
    {0xBF, "VGA50", ""},
    {0xC0, "OVERWRITE", ""},
    {0xC1, "FOXPLUS", "", "GET"},
    {0xC2, "SAME", ""},
    {0xC3, "GROW", "", "OF"},
    {0xC4, "NOGROW", "", "SAY"},
    {0xC5, "FLOAT", "", "VALUES"},
    {0xC6, "NOFLOAT", "", "POPUP"},
    {0xC7, "CLOSE", "", "STEP"},
    {0xC8, "NOCLOSE", "", "MARGIN"},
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
    {0x01, "ALTERNATE", "ALTERNATE", "ALTERNATE"},
    {0x02, "BELL", "BELL", "BELL"},
    {0x03, "CARRY", "CARRY", "CARRY"},
    {0x04, "CATALOG", "CATALOG"},
    {0x05, "CENTURY", "CENTURY", "CENTURY"},
    {0x06, "CLEAR", "CLEAR", "CLEAR"},
    {0x07, "COLOR", "COLOR", "COLOR"},
    {0x09, "CONFIRM", "CONFIRM", "CONFIRM"},
    {0x0A, "CONSOLE", "CONSOLE", "CONSOLE"},
    {0x0B, "DATE", "DATE", "DATE"},
    {0x0C, "DEBUG", "DEBUG", "DEBUG"},
    {0x0D, "DECIMALS", "DECIMALS", "DECIMALS"},
    {0x0E, "DEFAULT", "DEFAULT", "DEFAULT"},
    {0x0F, "DELETED", "DELETED", "DELETED"},
    {0x10, "DELIMITERS", "DELIMITERS", "DELIMITERS"},
    {0x11, "DEVICE", "DEVICE", "DEVICE"},
    {0x12, "DOHISTORY", "DOHISTORY"},
    {0x13, "ECHO", "ECHO", "ECHO"},
    {0x14, "ENCRYPTION", "ENCRYPTION"},
    {0x15, "ESCAPE", "ESCAPE", "ESCAPE"},
    {0x16, "EXACT", "EXACT", "EXACT"},
    {0x17, "EXCLUSIVE", "EXCLUSIVE", "EXCLUSIVE"},
    {0x18, "FIELDS", "FIELDS", "FIELDS"},
    {0x1A, "FILTER", "FILTER", "FILTER"},
    {0x1B, "FIXED", "FIXED", "FIXED"},
    {0x1C, "FORMAT", "FORMAT"},
    {0x1D, "FUNCTION", "FUNCTION", "FUNCTION"},
    {0x1E, "HEADING", "HEADING", "HEADINGS"},
    {0x1F, "HELP", "HELP", "HELP"},
    {0x20, "HISTORY", "HISTORY"},
    {0x21, "INDEX", "INDEX", "INDEX"},
    {0x22, "INTENSITY", "INTENSITY"},
    {0x23, "MARGIN", "MARGIN", "MARGIN"},
    {0x24, "MEMOWIDTH", "MEMOWIDTH", "MEMOWIDTH"},
    {0x25, "MENU", "MENU", "MENU"},
    {0x26, "MESSAGE", "MESSAGE", "MESSAGE"},
    {0x27, "ODOMETER", "ODOMETER", "ODOMETER"},
    {0x28, "ORDER", "ORDER", "ORDER"},
    {0x29, "PATH", "PATH", "PATH"},
    {0x2A, "PRINT", "PRINT", "PRINTER"},
    {0x2B, "PROCEDURE", "PROCEDURE", "PROCEDURE"},
    {0x2D, "RELATION", "RELATION", "RELATION"},
    {0x2E, "SAFETY", "SAFETY", "SAFETY"},
    {0x2F, "SCOREBOARD", "SCOREBOARD", "SCOREBOARD"},
    {0x30, "STATUS", "STATUS", "STATUS"},
    {0x31, "STEP", "STEP", "STEP"},
    {0x32, "TALK", "TALK", "TALK"},
    {0x34, "TITLE", "TITLE"},
    {0x35, "TYPEAHEAD", "TYPEAHEAD", "TYPEAHEAD"},
    {0x36, "UNIQUE", "UNIQUE", "UNIQUE"},
    {0x37, "VIEW", "VIEW", "VIEW"},
    {0x38, "CURRENCY", "CURRENCY", "CURRENCY"},
    {0x39, "HOURS", "HOURS", "HOURS"},
    {0x3A, "MARK", "MARK", "MARK"},
    {0x3B, "POINT", "POINT", "POINT"},
    {0x3C, "SEPARATOR", "SEPARATOR", "SEPARATOR"},
    {0x3D, "BORDER", "BORDER"},
    {0x3E, "CLOCK", "CLOCK", "CLOCK"},
    {0x40, "SPACE", "SPACE", "SPACE"},
    {0x41, "COMPATIBLE", "COMPATIBLE", "COMPATIBLE"},
    {0x42, "AUTOSAVE", "AUTOSAVE", "AUTOSAVE"},
    {0x43, "BLOCKSIZE", "BLOCKSIZE", "BLOCKSIZE"},
    {0x45, "DEVELOPMEN", "DEVELOPMEN", "DEVELOPMENT"},
    {0x46, "NEAR", "NEAR", "NEAR"},
    {0x47, "PRECISION", "PRECISION"},
    {0x48, "REFRESH", "REFRESH", "REFRESH"},
    {0x49, "LOCK", "LOCK", "LOCK"},
    {0x4A, "TRAP", "TRAP"},
    {0x4C, "WINDOW", "WINDOW"},
    {0x4D, "REPROCESS", "REPROCESS", "REPROCESS"},
    {0x4E, "", "SKIP", "SKIP"},
    {0x4F, "DISPLAY", "DISPLAY"},
    {0x51, "FULLPATH", "FULLPATH", "FULLPATH"},
    {0x52, "SHADOWS", "SHADOWS", "SHADOW"},
    {0x53, "MOUSE", "MOUSE", "MOUSE"},
    {0x54, "RESOURCE", "RESOURCE", "RESOURCE"},
    {0x55, "TOPIC", "TOPIC", "TOPIC"},
    {0x56, "BLINK", "BLINK", "BLINK"},
    {0x57, "LOGERRORS", "LOGERRORS"},
    {0x58, "STICKY", "STICKY", "STICKY"},
    {0x59, "SYSMENU", "SYSMENU", "SYSMENU"},
    {0x5A, "NOTIFY", "NOTIFY", "NOTIFY"},
    {0x5B, "BRSTATUS", "BRSTATUS", "BRSTATUS"},
    {0x5C, "MACKEY", "MACKEY"},
    {0x5D, "CURSOR", "CURSOR", "CURSOR"},
    {0x5E, "UDFPARMS", "UDFPARMS", "UDFPARMS"},
    {0x5F, "MULTILOCKS", "MULTILOCKS", "MULTILOCKS"},
    {0x60, "", "TEXTMERGE", "TEXTMERGE"},
    {0x61, "", "", "OPTIMIZE"},
    {0x62, "", "LIBRARY", "LIBRARY"},
    {0x64, "", "", "ANSI"},
    {0x65, "", "TRBETWEEN", "TRBE"},
    {0x66, "", "PDSETUP"},
    {0x68, "", "KEYCOMP"},
    {0x6A, "", "READBORDER", "READBORDER"},
    {0x6B, "", "COLLATE", "COLLATE"},
    {0x6D, "", "NOCPTRANS", "NOCPTRANS"},
    {0x77, "", "", "NULL"},
    {0x78, "", "KEY"},
    {0x79, "", "", "KEY"},
    {0x7A, "", "CPDIALOG"},
    {0x7B, "", "", "CPDIALOG"},
    {0x7D, "", "", "SECONDS"},
    {0x7E, "", "", "CLASSLIB"},
    {0x7F, "", "", "DATABASE"},
    {0x80, "", "", "DATASESSION"},
    {0x83, "", "", "SYSFORMATS"},
    {0x85, "", "", "ASSERTS"},
    {0x88, "", "", "NULLDISPLAY"},
    {0x8E, "", "", "STRICTDATE"},
    {0x90, "", "", "ENGINEBEHAVIOR"},
    {0x91, "", "", "TABLEVALIDATE"},
    {0x92, "", "", "SQLBUFFERING"},
    {0x93, "", "", "REPORTBEHAVIOR"},
};

constexpr WordRow kFunctionRows[] = {
    {0x19, "ABS", "ABS", "ABS"},
    {0x1A, "ACCESS", "ACCESS"},
    {0x1B, "ALIAS", "ALIAS", "ALIAS"},
    {0x1C, "ASC", "ASC", "ASC"},
    {0x1D, "AT", "AT", "AT"},
    {0x1E, "BOF", "BOF", "BOF"},
    {0x1F, "CDOW", "CDOW", "CDOW"},
    {0x20, "CHR", "CHR", "CHR"},
    {0x21, "CMONTH", "CMONTH", "CMONTH"},
    {0x22, "COL", "COL", "COL"},
    {0x23, "CTOD", "CTOD", "CTOD"},
    {0x24, "DATE", "DATE", "DATE"},
    {0x25, "DAY", "DAY", "DAY"},
    {0x26, "DBF", "DBF", "DBF"},
    {0x27, "DELETED", "DELETED", "DELETED"},
    {0x28, "DIFFERENCE", "DIFFERENCE", "DISKSPACE"},
    {0x29, "DISKSPACE", "DISKSPACE", "DOW"},
    {0x2A, "DOW", "DOW", "DTOC"},
    {0x2B, "DTOC", "DTOC", "EOF"},
    {0x2C, "EOF", "EOF", "ERROR"},
    {0x2D, "ERROR", "ERROR"},
    {0x2E, "EXP", "EXP", "FCOUNT"},
    {0x2F, ".F.", ".F.", "FIELD"},
    {0x30, "FCOUNT", "FCOUNT", "FILE"},
    {0x31, "FIELD", "FIELD"},
    {0x32, "FILE", "FILE"},
    {0x33, "FKLABEL", "FKLABEL", "FLOCK"},
    {0x34, "FKMAX", "FKMAX", "FOUND"},
    {0x35, "FLOCK", "FLOCK", "GETENV"},
    {0x36, "FOUND", "FOUND", "IIF"},
    {0x37, "GETENV", "GETENV", "INKEY"},
    {0x38, "IIF", "IIF", "INT"},
    {0x39, "INKEY", "INKEY", "ISALPHA"},
    {0x3A, "INT", "INT"},
    {0x3B, "ISALPHA", "ISALPHA"},
    {0x3C, "ISCOLOR", "ISCOLOR"},
    {0x3D, "ISLOWER", "ISLOWER", "LEFT"},
    {0x3E, "ISUPPER", "ISUPPER", "LEN"},
    {0x3F, "LEFT", "LEFT", "LOCK"},
    {0x40, "LEN", "LEN", "LOWER"},
    {0x41, "LOCK", "LOCK", "LTRIM"},
    {0x42, "LOG", "LOG", "LUPDATE"},
    {0x43, "LOWER", "LOWER"},
    {0x44, "LTRIM", "LTRIM", "MAX"},
    {0x45, "LUPDATE", "LUPDATE", "MESSAGE"},
    {0x46, "", "", "MIN"},
    {0x47, "MAX", "MAX", "MOD"},
    {0x48, "MESSAGE", "MESSAGE", "MONTH"},
    {0x49, "MIN", "MIN"},
    {0x4A, "MOD", "MOD", "OS"},
    {0x4B, "MONTH", "MONTH", "PCOL"},
    {0x4C, "NDX", "NDX", "PROW"},
    {0x4D, "OS", "OS", "READKEY"},
    {0x4E, "PCOL", "PCOL", "RECCOUNT"},
    {0x4F, "PROW", "PROW", "RECNO"},
    {0x50, "READKEY", "READKEY"},
    {0x51, "RECCOUNT", "RECCOUNT", "REPLICATE"},
    {0x52, "RECNO", "RECNO", "RIGHT"},
    {0x53, "RECSIZE", "RECSIZE", "RLOCK"},
    {0x54, "REPLICATE", "REPLICATE", "ROUND"},
    {0x55, "RIGHT", "RIGHT", "ROW"},
    {0x56, "RLOCK", "RLOCK", "RTRIM"},
    {0x57, "ROUND", "ROUND", "SELECT"},
    {0x58, "ROW", "ROW", "SPACE"},
    {0x59, "RTRIM", "RTRIM", "SQRT"},
    {0x5A, "SELECT", "SELECT", "STR"},
    {0x5B, "SOUNDEX", "SOUNDEX", "STUFF"},
    {0x5C, "SPACE", "SPACE", "SUBSTR"},
    {0x5D, "SQRT", "SQRT", "SYS"},
    {0x5E, "STR", "STR", "TIME"},
    {0x5F, "STUFF", "STUFF", "TRANSFORM"},
    {0x60, "SUBSTR", "SUBSTR", "TRIM"},
    {0x61, "SYS", "SYS"},
    {0x62, "TIME", "TIME", "TYPE"},
    {0x63, "TRANSFORM", "TRANSFORM"},
    {0x64, "TRIM", "TRIM", "UPDATED"},
    {0x65, ".T.", ".T."},
    {0x66, "TYPE", "TYPE", "UPPER"},
    {0x67, "-", "-", "VAL"},
    {0x68, "UPDATED", "UPDATED", "VERSION"},
    {0x69, "", "", "YEAR"},
    {0x6A, "UPPER", "UPPER"},
    {0x6B, "VAL", "VAL", "MDY"},
    {0x6C, "VERSION", "VERSION", "BAR"},
    {0x6D, "YEAR", "YEAR", "KEY"},
    {0x6E, "DMY", "DMY"},
    {0x6F, "MDY", "MDY", "MEMO"},
    {0x70, "BAR", "BAR"},
    {0x71, "KEY", "KEY"},
    {0x72, "LINENO", "LINENO", "PAD"},
    {0x73, "MEMORY", "MEMORY", "POPUP"},
    {0x74, "MENU", "MENU", "PROGRAM"},
    {0x75, "NETWORK", "NETWORK"},
    {0x76, "PAD", "PAD", "SET"},
    {0x77, "POPUP", "POPUP", "CEILING"},
    {0x78, "PROGRAM", "PROGRAM"},
    {0x79, "PV", "PV"},
    {0x7A, "SET", "SET", "FLOOR"},
    {0x7B, "ACOS", "ACOS"},
    {0x7C, "ASIN", "ASIN", "LASTKEY"},
    {0x7D, "ATAN", "ATAN", "LIKE"},
    {0x7E, "ATN2", "ATN2", "LOOKUP"},
    {0x7F, "", "", "CDX"},
    {0x80, "CEILING", "CEILING", "MEMLINES"},
    {0x81, "CHANGE", "CHANGE", "MLINE"},
    {0x82, "COMPLETED", "COMPLETED", "ORDER"},
    {0x83, "COS", "COS"},
    {0x84, "", "", "PRINTSTATUS"},
    {0x85, "", "", "PROMPT"},
    {0x86, "FLOOR", "FLOOR", "RAND"},
    {0x87, "FV", "FV", "VARREAD"},
    {0x88, "ISMARKED", "ISMARKED"},
    {0x89, "LASTKEY", "LASTKEY"},
    {0x8A, "LIKE", "LIKE", "SEEK"},
    {0x8B, "LKSYS", "LKSYS", "SIGN"},
    {0x8C, "LOG10", "LOG10", "TAG"},
    {0x8D, "LOOKUP", "LOOKUP", "DTOR"},
    {0x8E, "", "CDX", "DTOS"},
    {0x8F, "MEMLINES", "MEMLINES", "SCHEME"},
    {0x90, "MLINE", "MLINE", "FOPEN"},
    {0x91, "ORDER", "ORDER", "FCLOSE"},
    {0x92, "PAYMENT", "PAYMENT", "FREAD"},
    {0x93, "PI", "PI", "FWRITE"},
    {0x94, "PRINTSTATU", "PRINTSTATU", "FERROR"},
    {0x95, "PROMPT", "PROMPT", "FCREATE"},
    {0x96, "RAND", "RAND", "FSEEK"},
    {0x97, "VARREAD", "VARREAD", "FGETS"},
    {0x98, "ROLLBACK", "ROLLBACK", "FFLUSH"},
    {0x99, "RTOD", "RTOD", "FPUTS"},
    {0x9A, "SEEK", "SEEK"},
    {0x9B, "SIGN", "SIGN", "ALLTRIM"},
    {0x9C, "SIN", "SIN", "ATLINE"},
    {0x9D, "TAG", "TAG", "CHRTRAN"},
    {0x9E, "TAN", "TAN", "FILTER"},
    {0x9F, "", "", "RELATION"},
    {0xA0, "DTOR", "DTOR", "TARGET"},
    {0xA1, "DTOS", "DTOS", "EMPTY"},
    {0xA2, "", "", "FEOF"},
    {0xA3, "SCHEME", "SCHEME"},
    {0xA4, "FOPEN", "FOPEN"},
    {0xA5, "FCLOSE", "FCLOSE", "RAT"},
    {0xA6, "FREAD", "FREAD"},
    {0xA7, "FWRITE", "FWRITE", "SECONDS"},
    {0xA8, "FERROR", "FERROR", "STRTRAN"},
    {0xA9, "FCREATE", "FCREATE"},
    {0xAA, "FSEEK", "FSEEK", "USED"},
    {0xAB, "FGETS", "FGETS", "BETWEEN"},
    {0xAC, "FFLUSH", "FFLUSH"},
    {0xAD, "FPUTS", "FPUTS", "INLIST"},
    {0xAE, "", "", "ISDIGIT"},
    {0xAF, "ALLTRIM", "ALLTRIM", "OCCURS"},
    {0xB0, "ATLINE", "ATLINE", "PADC"},
    {0xB1, "CHRTRAN", "CHRTRAN", "PADL"},
    {0xB2, "FILTER", "FILTER", "PADR"},
    {0xB3, "RELATION", "RELATION", "FSIZE"},
    {0xB4, "TARGET", "TARGET", "SROWS"},
    {0xB5, "EMPTY", "EMPTY", "SCOLS"},
    {0xB6, "FEOF", "FEOF", "WCOLS"},
    {0xB7, "HEADER", "HEADER", "WROWS"},
    {0xB8, "", "", "ATC"},
    {0xB9, "RAT", "RAT", "ATCLINE"},
    {0xBA, "RATLINE", "RATLINE", "CURDIR"},
    {0xBB, "INSMODE", "INSMODE", "FULLPATH"},
    {0xBC, "SECONDS", "SECONDS", "PROPER"},
    {0xBD, "STRTRAN", "STRTRAN", "WEXIST"},
    {0xBE, "UNPACK", "UNPACK", "WONTOP"},
    {0xBF, "USED", "USED", "WOUTPUT"},
    {0xC0, "BETWEEN", "BETWEEN", "WVISIBLE"},
    {0xC1, "CHRSAW", "CHRSAW", "GETFILE"},
    {0xC2, "INLIST", "INLIST", "PUTFILE"},
    {0xC3, "ISDIGIT", "ISDIGIT", "GOMONTH"},
    {0xC4, "OCCURS", "OCCURS", "PARAMETERS"},
    {0xC5, "PADC", "PADC", "MCOL"},
    {0xC6, "PADL", "PADL", "MDOWN"},
    {0xC7, "PADR", "PADR", "MROW"},
    {0xC8, "FSIZE", "FSIZE", "WLCOL"},
    {0xC9, "SROWS", "SROWS", "WLROW"},
    {0xCA, "SCOLS", "SCOLS"},
    {0xCB, "WCOLS", "WCOLS"},
    {0xCC, "WROWS", "WROWS"},
    {0xCD, "ATC", "ATC", "ALEN"},
    {0xCE, "ATCLINE", "ATCLINE", "EVALUATE"},
    {0xCF, "CURDIR", "CURDIR"},
    {0xD0, "FULLPATH", "FULLPATH"},
    {0xD1, "PROPER", "PROPER", "ISNULL"},
    {0xD2, "WEXIST", "WEXIST", "NVL"},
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
    {0x05, "PAGENO", "PAGENO", "PAGENO"},
    {0x06, "PBPAGE", "PBPAGE"},
    {0x07, "PCOLNO", "PCOLNO"},
    {0x08, "PCOPIES", "PCOPIES", "PCOPIES"},
    {0x09, "PDRIVER", "PDRIVER"},
    {0x0A, "PECODE", "PECODE"},
    {0x0B, "PEJECT", "PEJECT"},
    {0x0C, "PEPAGE", "PEPAGE"},
    {0x0D, "PFORM", "PFORM"},
    {0x0E, "PLENGTH", "PLENGTH", "PLENGTH"},
    {0x0F, "PLINENO", "PLINENO"},
    {0x10, "PLOFFSET", "PLOFFSET"},
    {0x11, "PPITCH", "PPITCH"},
    {0x12, "PQUALITY", "PQUALITY"},
    {0x13, "PSCODE", "PSCODE"},
    {0x14, "PSPACING", "PSPACING"},
    {0x15, "PWAIT", "PWAIT"},
    {0x16, "RMARGIN", "RMARGIN"},
    {0x17, "TABS", "TABS"},
    {0x18, "WRAP", "WRAP", "WRAP"},
    {0x19, "DBLCLICK", "DBLCLICK", "DBLCLICK"},
    {0x1A, "CALCVALUE", "CALCVALUE"},
    {0x1B, "CALCMEM", "CALCMEM"},
    {0x1C, "DIARYDATE", "DIARYDATE"},
    {0x1D, "CLIPTEXT", "CLIPTEXT", "CLIPTEXT"},
    {0x1E, "", "TEXT", "TEXT"},
    {0x1F, "", "PRETEXT"},
    {0x20, "", "TALLY", "TALLY"},
    {0x21, "", "CUROBJ", "CUROBJ"},
    {0x22, "", "MLINE"},
    {0x27, "", "GENPD"},
    {0x28, "", "PDSETUP"},
    {0x29, "", "", "GENXTAB"},
    {0x32, "", "DOS", "DOS"},
    {0x33, "", "MAC", "MAC"},
    {0x34, "", "UNIX", "UNIX"},
    {0x35, "", "WINDOWS", "WINDOWS"},
    {0x39, "", "", "SCREEN"},
    {0x3A, "", "", "BUILDER"},
    {0x3C, "", "", "WIZARD"},
    {0x3E, "", "", "ASCIICOLS"},
    {0x43, "", "", "VFP"},
    {0x47, "", "", "GENHTML"},
    {0x4D, "", "", "FOXCODE"},
    {0x56, "", "", "REPORTPREVIEW"},
    {0x57, "", "", "REPORTOUTPUT"},
};

// Clause codes whose word depends on the line's command, and for the
// commands that name an object first (DEFINE WINDOW, MODIFY COMMAND, ON PAD)
// also on that object; in SET lines the object is the SET keyword. They are
// looked up before the shared list above. A row holds the code's FE F2 word
// and its Visual FoxPro word under the same command and object, side by side
// (an empty word: none in that format). FE 2B programs read no clause by
// command.
constexpr std::uint8_t kAnyObject = 0x00;
constexpr std::uint8_t kFirstClause = 0xFF;  // the object word itself (FE F2)

struct CommandClauseRow {
  std::uint8_t command;
  std::uint8_t object;  // kAnyObject, kFirstClause or the object's code
  std::uint8_t code;
  std::string_view word;
  std::string_view vfpWord = {};
};

constexpr CommandClauseRow kCommandClauseRows[] = {
    // ? and ??
    {0x02, kAnyObject, 0xCF, "PICTURE"},
    // @
    {0x04, kAnyObject, 0x0D, "", "COLOR"},
    {0x04, kAnyObject, 0x0E, "", "DEFAULT"},
    {0x04, kAnyObject, 0x10, "", "ERROR"},
    {0x04, kAnyObject, 0x15, "", "FROM"},
    {0x04, kAnyObject, 0x22, "", "PROMPT"},
    {0x04, kAnyObject, 0x28, "", "TO"},
    {0x04, kAnyObject, 0x2A, "", "VALID"},
    {0x04, kAnyObject, 0x40, "", "FONT"},
    {0x04, kAnyObject, 0x41, "", "STYLE"},
    {0x04, kAnyObject, 0x42, "", "RGB"},
    {0x04, kAnyObject, 0xC0, "", "FUNCTION"},
    {0x04, kAnyObject, 0xC1, "", "GET"},
    {0x04, kAnyObject, 0xC2, "", "PICTURE"},
    {0x04, kAnyObject, 0xC4, "", "SAY"},
    {0x04, kAnyObject, 0xCB, "SPINNER"},
    {0x04, kAnyObject, 0xCC, "DISABLE"},
    {0x04, kAnyObject, 0xCD, "FUNCTION"},
    {0x04, kAnyObject, 0xCE, "GET"},
    {0x04, kAnyObject, 0xCF, "PICTURE"},
    {0x04, kAnyObject, 0xD1, "SAY", "BITMAP"},
    {0x04, kAnyObject, 0xD2, "ISOMETRIC", "WHEN"},
    {0x04, kAnyObject, 0xD3, "", "SIZE"},
    {0x04, kAnyObject, 0xD4, "RANGE"},
    {0x04, kAnyObject, 0xDB, "SCROLL"},
    {0x04, kAnyObject, 0xDE, "BITMAP"},
    {0x04, kAnyObject, 0xDF, "WHEN"},
    {0x04, kAnyObject, 0xE3, "FILL"},
    // @ ... EDIT and @ ... SAY ... BITMAP: their own options. After an item
    // 0xE3 is ENABLE, as in SHOW GETS, where 0xCC is DISABLE as here; FILL
    // is the item itself (@ 1, 1 FILL TO ...).
    {0x04, 0x34, 0xD2, "NOMODIFY"},
    {0x04, 0x34, 0xE3, "ENABLE"},
    {0x04, 0xCE, 0xE3, "ENABLE"},
    {0x04, 0xDE, 0xD5, "STRETCH"},
    {0x04, kAnyObject, 0xBF, "", "DISABLE"},
    {0x04, kAnyObject, 0xC8, "", "STRETCH"},
    // APPEND
    {0x06, kAnyObject, 0x04, "", "ARRAY"},
    {0x06, kAnyObject, 0x08, "", "BLANK"},
    {0x06, kAnyObject, 0x11, "", "FIELDS"},
    {0x06, kAnyObject, 0x13, "", "FOR"},
    {0x06, kAnyObject, 0x15, "", "FROM"},
    {0x06, kAnyObject, 0x16, "", "IN"},
    {0x06, kAnyObject, 0x1B, "", "MEMO"},
    {0x06, kAnyObject, 0xC2, "", "DATA"},
    {0x06, kAnyObject, 0xC5, "", "OVERWRITE"},
    {0x06, kAnyObject, 0xC7, "", "XLS"},
    {0x06, kAnyObject, 0xCB, "DELIMITED"},
    {0x06, kAnyObject, 0xD1, "TAB"},
    {0x06, kAnyObject, 0xD4, "", "TYPE"},
    {0x06, kAnyObject, 0xD5, "", "GENERAL"},
    {0x06, kAnyObject, 0xE1, "TYPE"},
    {0x06, kAnyObject, 0x4F, "", "CLASS"},
    {0x06, 0x15, 0xD5, "", "CSV"},
    {0x06, kAnyObject, 0xBE, "", "PROCEDURES"},
    {0x06, 0x15, 0xBE, "", "DELIMITED"},
    {0x06, 0x15, 0xD1, "", "WITH"},
    {0x06, 0x15, 0xBF, "", "CHARACTER"},
    {0x06, 0x15, 0xD0, "", "SDF"},
    // BROWSE, with the short forms of the field options
    {0x09, kAnyObject, 0x11, "", "FIELDS"},
    {0x09, kAnyObject, 0x19, "LOCK"},
    {0x09, kAnyObject, 0x25, "SAVE"},
    {0x09, kAnyObject, 0x27, "", "TITLE"},
    {0x09, kAnyObject, 0x3A, "", "NOWAIT"},
    {0x09, kAnyObject, 0x40, "", "FONT"},
    {0x09, kAnyObject, 0xC0, "", "FREEZE"},
    {0x09, kAnyObject, 0xC1, "", "NOAPPEND"},
    {0x09, kAnyObject, 0xC2, "", "LAST"},
    {0x09, kAnyObject, 0xC4, "", "NODELETE"},
    {0x09, kAnyObject, 0xC5, "", "NOEDIT"},
    {0x09, kAnyObject, 0xC9, ":V", ":"},
    {0x09, kAnyObject, 0xCA, ":W"},
    {0x09, kAnyObject, 0xCD, "FREEZE"},
    {0x09, kAnyObject, 0xCC, ":H"},
    {0x09, kAnyObject, 0xCE, "NOAPPEND"},
    {0x09, kAnyObject, 0xCF, ":P"},
    {0x09, kAnyObject, 0xD1, "NODELETE"},
    {0x09, kAnyObject, 0xD2, "NOEDIT"},
    {0x09, kAnyObject, 0xD3, ":F"},
    {0x09, kAnyObject, 0xD5, ":R"},
    {0x09, kAnyObject, 0xD6, ":", "NORMAL"},
    {0x09, kAnyObject, 0xD7, "NOMENU"},
    {0x09, kAnyObject, 0xDB, "TIMEOUT"},
    {0x09, kAnyObject, 0xDC, "LEDIT"},
    {0x09, kAnyObject, 0xDD, "NOCLEAR"},
    {0x09, kAnyObject, 0xDF, "WHEN"},
    {0x09, kAnyObject, 0xE3, "NORMAL"},
    {0x09, kAnyObject, 0xD0, "", "NOCLEAR"},
    // CLEAR
    {0x0E, kAnyObject, 0x03, "", "ALL"},
    {0x0E, kAnyObject, 0x1A, "", "MACROS"},
    {0x0E, kAnyObject, 0x1B, "", "MEMORY"},
    {0x0E, kAnyObject, 0x26, "", "SCREEN"},
    {0x0E, kAnyObject, 0x4B, "", "PROGRAM"},
    {0x0E, kAnyObject, 0xC2, "", "GETS"},
    {0x0E, kAnyObject, 0xC6, "", "POPUPS"},
    {0x0E, kAnyObject, 0xC8, "", "READ"},
    {0x0E, kAnyObject, 0xCC, "", "RESOURCES"},
    {0x0E, kAnyObject, 0xCF, "GETS"},
    {0x0E, kAnyObject, 0xD0, "PROGRAM"},
    {0x0E, kAnyObject, 0xD4, "", "TYPEAHEAD"},
    {0x0E, kAnyObject, 0xD5, "READ", "EVENTS"},
    {0x0E, kAnyObject, 0xE1, "TYPEAHEAD"},
    {0x0E, kAnyObject, 0x56, "", "DLLS"},
    {0x0E, kAnyObject, 0x4F, "", "CLASS"},
    // CLOSE
    {0x0F, kAnyObject, 0x03, "", "ALL"},
    {0x0F, kAnyObject, 0x14, "", "FORMAT"},
    {0x0F, kAnyObject, 0x31, "", "TABLES"},
    {0x0F, kAnyObject, 0xBC, "", "ALTERNATE"},
    {0x0F, kAnyObject, 0xC1, "", "INDEX"},
    {0x0F, kAnyObject, 0xC2, "", "DATABASES"},
    {0x0F, kAnyObject, 0xC9, "ALTERNATE"},
    {0x0F, kAnyObject, 0xCA, "", "DEBUG"},
    {0x0F, kAnyObject, 0xCE, "INDEXES"},  // as USE reads CE: INDEX
    {0x0F, kAnyObject, 0xCF, "DATABASES"},
    // COPY
    {0x11, kAnyObject, 0x04, "", "ARRAY"},
    {0x11, kAnyObject, 0x11, "", "FIELDS"},
    {0x11, kAnyObject, 0x12, "", "FILE"},
    {0x11, kAnyObject, 0x13, "", "FOR"},
    {0x11, kAnyObject, 0x18, "", "LIKE"},
    {0x11, kAnyObject, 0x1E, "", "NEXT"},
    {0x11, kAnyObject, 0x24, "", "REST"},
    {0x11, kAnyObject, 0x28, "", "TO"},
    {0x11, kAnyObject, 0x2B, "", "WHILE"},
    {0x11, kAnyObject, 0xBB, "", "XL5"},
    {0x11, kAnyObject, 0xBC, "", "EXCEPT"},
    {0x11, kAnyObject, 0xBE, "", "DELIMITED"},
    {0x11, kAnyObject, 0xC0, "", "EXTENDED"},
    {0x11, kAnyObject, 0xC7, "", "XLS"},
    {0x11, kAnyObject, 0xCC, "", "STRUCTURE"},
    {0x11, kAnyObject, 0xCE, "", "FOX2X"},
    {0x11, kAnyObject, 0xD0, "", "SDF"},
    {0x11, kAnyObject, 0xD4, "XLS", "TYPE"},
    {0x11, kAnyObject, 0xD9, "STRUCTURE"},  // COPY TO f STRUCTURE WITH CDX: .. D9 DF
    {0x11, kAnyObject, 0xDF, "WITH CDX"},
    {0x11, kAnyObject, 0xE1, "TYPE"},
    {0x11, kAnyObject, 0xD2, "", "WITH CDX"},
    {0x11, kAnyObject, 0xD5, "", "CSV"},
    {0x11, kAnyObject, 0xD1, "", "WITH"},
    {0x11, kAnyObject, 0xBF, "", "CHARACTER"},
    {0x11, kAnyObject, 0xBD, "", "FOXPLUS"},
    // COUNT
    {0x12, kAnyObject, 0x03, "", "ALL"},
    {0x12, kAnyObject, 0x13, "", "FOR"},
    {0x12, kAnyObject, 0x24, "", "REST"},
    {0x12, kAnyObject, 0x28, "", "TO"},
    {0x12, kAnyObject, 0x2B, "", "WHILE"},
    // CREATE
    {0x13, kAnyObject, 0x15, "", "FROM"},
    {0x13, kAnyObject, 0x33, "", "REPORT"},
    {0x13, kAnyObject, 0xC2, "", "DATABASE"},
    {0x13, kAnyObject, 0xC8, "", "DATASOURCE"},
    {0x13, kAnyObject, 0xCA, "", "PASSWORD"},
    {0x13, kAnyObject, 0xCB, "", "USERID"},
    {0x13, kAnyObject, 0xD1, "VIEW", "CONNECTION"},
    {0x13, kAnyObject, 0xC4, "", "SQL VIEW"},
    {0x13, kAnyObject, 0xD2, "", "REMOTE"},
    {0x13, 0xC4, 0xC2, "", "SHARE"},
    {0x13, 0xC4, 0xD2, "", "REMOTE"},
    {0x13, kAnyObject, 0x26, "", "FORM"},
    {0x13, kAnyObject, 0xC5, "", "PROJECT"},
    // DIMENSION: the closing bracket of a subscript, ( or [
    {0x15, kAnyObject, 0x03, ")"},
    {0x15, kAnyObject, 0x16, ")"},
    // DELETE
    {0x14, kAnyObject, 0x03, "", "ALL"},
    {0x14, kAnyObject, 0x12, "", "FILE"},
    {0x14, kAnyObject, 0x13, "", "FOR"},
    {0x14, kAnyObject, 0x16, "", "IN"},
    {0x14, kAnyObject, 0x1E, "", "NEXT"},
    {0x14, kAnyObject, 0x23, "", "RECORD"},
    {0x14, kAnyObject, 0x24, "", "REST"},
    {0x14, kAnyObject, 0x2B, "", "WHILE"},
    {0x14, kAnyObject, 0xC4, "", "RECYCLE"},
    {0x14, kAnyObject, 0xCA, "", "TAG"},
    {0x14, kAnyObject, 0xD7, "TAG"},
    // DO
    {0x18, kAnyObject, 0x14, "", "FORM"},
    {0x18, kAnyObject, 0x16, "", "IN"},
    {0x18, kAnyObject, 0x28, "", "TO"},
    {0x18, kAnyObject, 0x2B, "", "WHILE"},
    {0x18, kAnyObject, 0x48, "", "CASE"},
    {0x18, kAnyObject, 0x4A, "", "NAME"},
    {0x18, kAnyObject, 0xBE, "", "LINKED"},
    {0x18, kAnyObject, 0xC9, "CASE"},
    {0x18, kAnyObject, 0xCE, "", "NOSHOW"},
    {0x18, kAnyObject, 0xD1, "", "WITH"},
    // EJECT
    {0x1A, kAnyObject, 0xBE, "", "PAGE"},
    {0x1A, kAnyObject, 0xCB, "PAGE"},
    // LABEL
    {0x2A, kAnyObject, 0xCE, "PREVIEW"},
    // ERASE
    {0x20, kAnyObject, 0xC4, "", "RECYCLE"},
    // GO
    {0x23, kAnyObject, 0x16, "", "IN"},
    {0x23, kAnyObject, 0x29, "", "TOP"},
    {0x23, kAnyObject, 0x36, "", "BOTTOM"},
    // HELP
    {0x24, kAnyObject, 0x3A, "", "NOWAIT"},
    {0x24, kAnyObject, 0x49, "", "ID"},
    // INDEX
    {0x26, kAnyObject, 0x01, "", "ADDI"},
    {0x26, kAnyObject, 0x13, "", "FOR"},
    {0x26, kAnyObject, 0x20, "", "ON"},
    {0x26, kAnyObject, 0x28, "", "TO"},
    {0x26, kAnyObject, 0x3C, "", "DESCENDING"},
    {0x26, kAnyObject, 0xBD, "", "ASCENDING"},
    {0x26, kAnyObject, 0xCA, "", "TAG"},
    {0x26, kAnyObject, 0xD0, "OF"},
    {0x26, kAnyObject, 0xD7, "TAG"},
    {0x26, kAnyObject, 0xE0, "UNIQUE"},
    {0x26, kAnyObject, 0xD4, "", "CANDIDATE"},
    {0x26, kAnyObject, 0xD3, "", "UNIQUE"},
    {0x26, kAnyObject, 0xBF, "", "COMPACT"},
    {0x26, kAnyObject, 0x6B, "", "COLLATE"},
    // INSERT
    {0x28, kAnyObject, 0x08, "", "BLANK"},
    {0x28, kAnyObject, 0xCB, "BEFORE"},
    // LIST
    {0x2B, kAnyObject, 0xCB, "", "STATUS"},
    {0x2B, kAnyObject, 0xD8, "STATUS"},
    {0x2B, kAnyObject, 0x12, "", "-"},
    // LOCATE
    {0x2D, kAnyObject, 0x03, "", "ALL"},
    {0x2D, kAnyObject, 0x13, "", "FOR"},
    {0x2D, kAnyObject, 0x24, "", "REST"},
    {0x2D, kAnyObject, 0x2B, "", "WHILE"},
    // MODIFY and its objects
    {0x2F, kFirstClause, 0xC9, "COMMAND"},
    {0x2F, kFirstClause, 0xD2, "PROJECT"},
    {0x2F, kFirstClause, 0xE2, "GENERAL"},
    {0x2F, 0x2C, 0xCA, "MINIMIZE"},
    {0x2F, 0x2C, 0xCC, "FLOAT"},
    {0x2F, 0x2C, 0xD0, "NOCLOSE"},
    {0x2F, 0x2C, 0xD1, "ICON"},
    {0x2F, 0x2C, 0xD5, "NOGROW"},
    {0x2F, 0x2C, 0xE3, "FILL"},
    {0x2F, kAnyObject, 0x12, "", "FILE"},
    {0x2F, kAnyObject, 0x15, "", "FROM"},
    {0x2F, kAnyObject, 0x26, "", "FORM"},
    {0x2F, kAnyObject, 0x27, "", "TITLE"},
    {0x2F, kAnyObject, 0x28, "", "TO"},
    {0x2F, kAnyObject, 0x2C, "", "WINDOWS"},
    {0x2F, kAnyObject, 0x33, "", "REPORT"},
    {0x2F, kAnyObject, 0x3A, "", "NOWAIT"},
    {0x2F, kAnyObject, 0x40, "", "FONT"},
    {0x2F, kAnyObject, 0xBC, "", "COMMAND"},
    {0x2F, kAnyObject, 0xC2, "", "DATABASE"},
    {0x2F, kAnyObject, 0xC5, "", "PROJECT"},
    {0x2F, kAnyObject, 0xCA, "", "NOMENU"},
    {0x2F, kAnyObject, 0xCC, "", "STRU"},
    {0x2F, kAnyObject, 0xD2, "NOEDIT"},
    {0x2F, kAnyObject, 0xD7, "NOMENU"},
    {0x2F, kAnyObject, 0xDF, "AS"},
    {0x2F, kAnyObject, 0x25, "", "SAVE"},
    {0x2F, 0x12, 0xC5, "", "NOEDIT"},
    {0x2F, 0x1B, 0xC5, "", "NOEDIT"},
    {0x2F, 0xBC, 0xC5, "", "NOEDIT"},
    {0x2F, 0x12, 0xC7, "", "RANGE"},
    {0x2F, 0x33, 0xC5, "", "NOENVIRONMENT"},
    // ON (both command codes) and its events
    {0x31, kFirstClause, 0x10, "ERROR"},
    {0x31, kFirstClause, 0xC9, "PAD"},
    {0x31, kFirstClause, 0xCA, "ESCAPE"},
    {0x31, kFirstClause, 0xDA, "SHUTDOWN"},
    {0x31, kFirstClause, 0xDD, "SELECTION"},
    {0x31, 0x06, 0xBC, "", "ACTIVATE"},
    {0x31, 0xDD, 0xC9, "PAD"},
    {0x31, 0x06, 0xC3, "", "OF"},
    {0x31, 0x06, 0xC6, "", "POPUP"},
    {0x31, 0x17, 0x32, "", "LABEL"},
    {0x31, 0xBC, 0xBC, "", "ACTIVATE"},
    {0x31, 0xBC, 0xC3, "", "OF"},
    {0x31, 0xBC, 0xC6, "", "POPUP"},
    {0x31, 0xD0, 0x06, "", "BAR"},
    {0x31, 0xD0, 0x1C, "", "MENU"},
    {0x31, 0xD0, 0xBC, "", "PAD"},
    {0x31, 0xD0, 0xC3, "", "OF"},
    {0x31, 0xD0, 0xC6, "", "POPUP"},
    {0x31, kAnyObject, 0x06, "", "BAR"},
    {0x31, kAnyObject, 0x10, "", "ERROR"},
    {0x31, kAnyObject, 0x17, "", "KEY"},
    {0x31, kAnyObject, 0xBC, "", "PAD"},
    {0x31, kAnyObject, 0xBD, "", "ESCAPE"},
    {0x31, kAnyObject, 0xC8, "", "READERROR"},
    {0x31, kAnyObject, 0xC9, "ACTIVATE"},
    {0x31, kAnyObject, 0xCD, "", "SHUTDOWN"},
    {0x31, kAnyObject, 0xD0, "OF", "SELECTION"},
    {0x31, kAnyObject, 0xD3, "POPUP"},
    // PACK
    {0x33, kAnyObject, 0x16, "", "IN"},
    // PRIVATE
    {0x35, kAnyObject, 0x03, "", "ALL"},
    {0x35, kAnyObject, 0x18, "", "LIKE"},
    {0x35, kAnyObject, 0xC9, "EXCEPT"},
    // PUBLIC: the closing bracket of a subscript
    {0x37, kAnyObject, 0x03, ")"},
    {0x37, kAnyObject, 0x16, ")"},
    {0x37, kAnyObject, 0x51, "", "AS"},
    // READ
    {0x39, kAnyObject, 0x25, "SAVE"},
    {0x39, kAnyObject, 0x2A, "", "VALID"},
    {0x39, kAnyObject, 0xBE, "", "CYCLE"},
    {0x39, kAnyObject, 0xC9, "ACTIVATE"},
    {0x39, kAnyObject, 0xCB, "CYCLE"},
    {0x39, kAnyObject, 0xCD, "DEACTIVATE"},
    {0x39, kAnyObject, 0xD0, "", "MODAL"},
    {0x39, kAnyObject, 0xD5, "", "EVENTS"},
    {0x39, kAnyObject, 0xD7, "SHOW"},
    {0x39, kAnyObject, 0xDB, "TIMEOUT"},
    {0x39, kAnyObject, 0xDD, "MODAL"},
    {0x39, kAnyObject, 0xDF, "WHEN"},
    // RECALL
    {0x3A, kAnyObject, 0x03, "", "ALL"},
    // RELEASE: PAD first, EXCEPT after ALL
    {0x3C, kFirstClause, 0xC9, "PAD"},
    {0x3C, kAnyObject, 0x02, "", "ALIAS"},
    {0x3C, kAnyObject, 0x03, "", "ALL"},
    {0x3C, kAnyObject, 0x06, "", "BAR"},
    {0x3C, kAnyObject, 0x18, "", "LIKE"},
    {0x3C, kAnyObject, 0x1C, "", "MENU"},
    {0x3C, kAnyObject, 0x2C, "", "WINDOWS"},
    {0x3C, kAnyObject, 0x52, "", "CLASSLIB"},
    {0x3C, kAnyObject, 0xBC, "", "PAD"},
    {0x3C, kAnyObject, 0xBE, "", "PROCEDURE"},
    {0x3C, kAnyObject, 0xBF, "", "LIBRARY"},
    {0x3C, kAnyObject, 0xC0, "", "EXTENDED"},
    {0x3C, kAnyObject, 0xC3, "", "OF"},
    {0x3C, kAnyObject, 0xC6, "", "POPUPS"},
    {0x3C, kAnyObject, 0xC9, "EXCEPT"},
    {0x3C, kAnyObject, 0xCA, "MODULE"},
    {0x3C, kAnyObject, 0xCC, "LIBRARY"},
    {0x3C, kAnyObject, 0xD0, "OF"},
    {0x3C, kAnyObject, 0xD3, "POPUPS"},
    // RENAME
    {0x3D, kAnyObject, 0x28, "", "TO"},
    // REPLACE
    {0x3E, kAnyObject, 0x01, "", "ADDITIVE"},
    {0x3E, kAnyObject, 0x03, "", "ALL"},
    {0x3E, kAnyObject, 0x13, "", "FOR"},
    {0x3E, kAnyObject, 0x16, "", "IN"},
    {0x3E, kAnyObject, 0x2B, "", "WHILE"},
    {0x3E, kAnyObject, 0xD1, "", "WITH"},
    // REPORT
    {0x3F, kAnyObject, 0x13, "", "FOR"},
    {0x3F, kAnyObject, 0x14, "", "FORM"},
    {0x3F, kAnyObject, 0x16, "", "IN"},
    {0x3F, kAnyObject, 0x21, "", "PRINTER"},
    {0x3F, kAnyObject, 0x22, "", "PROMPT"},
    {0x3F, kAnyObject, 0x28, "", "TO"},
    {0x3F, kAnyObject, 0x2C, "", "WINDOW"},
    {0x3F, kAnyObject, 0x2E, "", "OBJECT"},
    {0x3F, kAnyObject, 0x39, "", "NOCONSOLE"},
    {0x3F, kAnyObject, 0x3A, "", "NOWAIT"},
    {0x3F, kAnyObject, 0xBF, "", "HEADING"},
    {0x3F, kAnyObject, 0xC1, "", "PREVIEW"},
    {0x3F, kAnyObject, 0xC4, "", "NOEJECT"},
    {0x3F, kAnyObject, 0xCE, "PREVIEW", "SUMMARY"},
    {0x3F, kAnyObject, 0xD1, "NOEJECT"},
    {0x3F, kAnyObject, 0x65, "", "NODIALOG"},
    {0x3F, kAnyObject, 0xC7, "", "RANGE"},
    {0x3F, kAnyObject, 0xC3, "", "ASCII"},
    // RESTORE
    {0x40, kAnyObject, 0x01, "", "ADDITIVE"},
    {0x40, kAnyObject, 0x15, "", "FROM"},
    {0x40, kAnyObject, 0x1A, "", "MACROS"},
    {0x40, kAnyObject, 0x1B, "", "MEMO"},
    {0x40, kAnyObject, 0x26, "", "SCREE"},
    // RETURN
    {0x42, kAnyObject, 0x28, "", "TO"},
    {0x42, kAnyObject, 0xBC, "", "MASTER"},
    {0x42, kAnyObject, 0xC9, "MASTER"},
    // SAVE
    {0x44, kAnyObject, 0x03, "", "ALL"},
    {0x44, kAnyObject, 0x18, "", "LIKE"},
    {0x44, kAnyObject, 0x1A, "", "MACROS"},
    {0x44, kAnyObject, 0x1B, "", "MEMO"},
    {0x44, kAnyObject, 0x26, "", "SCREE"},
    {0x44, kAnyObject, 0x28, "", "TO"},
    {0x44, kAnyObject, 0xC9, "EXCEPT"},
    // SEEK
    {0x45, kAnyObject, 0x16, "", "IN"},
    {0x45, kAnyObject, 0xC3, "", "ORDER"},
    // SET, by its keyword where the keyword decides
    {0x47, 0x01, 0x1F, "", "OFF"},
    {0x47, 0x01, 0x20, "", "ON"},
    {0x47, 0x01, 0x28, "", "TO"},
    {0x47, 0x02, 0x1F, "", "OFF"},
    {0x47, 0x02, 0x20, "", "ON"},
    {0x47, 0x02, 0x28, "", "TO"},
    {0x47, 0x05, 0x1F, "", "OFF"},
    {0x47, 0x05, 0x20, "", "ON"},
    {0x47, 0x05, 0x28, "", "TO"},
    {0x47, 0x05, 0xC0, "", "ROLLOVER"},
    {0x47, 0x07, 0x28, "", "TO"},
    {0x47, 0x07, 0x42, "", "RGB"},
    {0x47, 0x07, 0x4E, "", "SCHEME"},
    {0x47, 0x07, 0xC3, "", "OF"},
    {0x47, 0x09, 0x1F, "", "OFF"},
    {0x47, 0x09, 0x20, "", "ON"},
    {0x47, 0x0A, 0x1F, "", "OFF"},
    {0x47, 0x0A, 0x20, "", "ON"},
    {0x47, 0x0B, 0x28, "", "TO"},
    {0x47, 0x0C, 0x1F, "", "OFF"},
    {0x47, 0x0C, 0x20, "", "ON"},
    {0x47, 0x0D, 0x28, "", "TO"},
    {0x47, 0x0E, 0x28, "", "TO"},
    {0x47, 0x0F, 0x1F, "", "OFF"},
    {0x47, 0x0F, 0x20, "", "ON"},
    {0x47, 0x11, 0x12, "", "FILE"},
    {0x47, 0x11, 0x21, "", "PRINTER"},
    {0x47, 0x11, 0x26, "", "SCREEN"},
    {0x47, 0x11, 0x28, "", "TO"},
    {0x47, 0x13, 0x1F, "", "OFF"},
    {0x47, 0x15, 0x1F, "", "OFF"},
    {0x47, 0x15, 0x20, "", "ON"},
    {0x47, 0x16, 0x1F, "", "OFF"},
    {0x47, 0x16, 0x20, "", "ON"},
    {0x47, 0x17, 0x1F, "", "OFF"},
    {0x47, 0x17, 0x20, "", "ON"},
    {0x47, 0x18, 0x1F, "", "OFF"},
    {0x47, 0x18, 0x20, "", "ON"},
    {0x47, 0x18, 0x28, "", "TO"},
    {0x47, 0x18, 0xC0, "", "LOCAL"},
    {0x47, 0x18, 0xC1, "", "GLOBAL"},
    {0x47, 0x1A, 0x16, "", "IN"},
    {0x47, 0x1A, 0x28, "", "TO"},
    {0x47, 0x1B, 0x1F, "", "OFF"},
    {0x47, 0x1B, 0x20, "", "ON"},
    {0x47, 0x1D, 0x28, "", "TO"},
    {0x47, 0x1E, 0x1F, "", "OFF"},
    {0x47, 0x1E, 0x20, "", "ON"},
    {0x47, 0x1F, 0x1F, "", "OFF"},
    {0x47, 0x1F, 0x20, "", "ON"},
    {0x47, 0x1F, 0x28, "", "TO"},
    {0x47, 0x21, 0x28, "", "TO"},
    {0x47, 0x24, 0x28, "", "TO"},
    {0x47, 0x26, 0x1F, "", "OFF"},
    {0x47, 0x26, 0x28, "", "TO"},
    {0x47, 0x28, 0x16, "", "IN"},
    {0x47, 0x28, 0x28, "", "TO"},
    {0x47, 0x28, 0x3C, "", "DESCENDING"},
    {0x47, 0x28, 0xBD, "", "ASCENDING"},
    {0x47, 0x29, 0x01, "", "ADDITIVE"},
    {0x47, 0x29, 0x28, "", "TO"},
    {0x47, 0x2A, 0x0E, "", "DEFAULT"},
    {0x47, 0x2A, 0x1F, "", "OFF"},
    {0x47, 0x2A, 0x20, "", "ON"},
    {0x47, 0x2A, 0x28, "", "TO"},
    {0x47, 0x2A, 0x40, "", "FONT"},
    {0x47, 0x2A, 0x4A, "", "NAME"},
    {0x47, 0x2B, 0x01, "", "ADDITIVE"},
    {0x47, 0x2B, 0x28, "", "TO"},
    {0x47, 0x2D, 0x01, "", "ADDITIVE"},
    {0x47, 0x2D, 0x16, "", "IN"},
    {0x47, 0x2D, 0x1F, "", "OFF"},
    {0x47, 0x2D, 0x28, "", "TO"},
    {0x47, 0x2D, 0xBC, "", "INTO"},
    {0x47, 0x2D, 0xC9, "INTO"},
    {0x47, 0x2E, 0x1F, "", "OFF"},
    {0x47, 0x2E, 0x20, "", "ON"},
    {0x47, 0x2F, 0x1F, "", "OFF"},
    {0x47, 0x30, 0x06, "", "BAR"},
    {0x47, 0x30, 0x1F, "", "OFF"},
    {0x47, 0x30, 0x20, "", "ON"},
    {0x47, 0x31, 0x20, "", "ON"},
    {0x47, 0x32, 0x1F, "", "OFF"},
    {0x47, 0x32, 0x20, "", "ON"},
    {0x47, 0x32, 0x2C, "", "WINDOW"},
    {0x47, 0x35, 0x28, "", "TO"},
    {0x47, 0x36, 0x1F, "", "OFF"},
    {0x47, 0x38, 0x28, "", "TO"},
    {0x47, 0x38, 0x58, "", "LEFT"},
    {0x47, 0x38, 0x59, "", "RIGHT"},
    {0x47, 0x39, 0x28, "", "TO"},
    {0x47, 0x3A, 0x06, "", "BAR"},
    {0x47, 0x3A, 0x1C, "", "MENU"},
    {0x47, 0x3A, 0x28, "", "TO"},
    {0x47, 0x3A, 0xC3, "", "OF"},
    {0x47, 0x3B, 0x28, "", "TO"},
    {0x47, 0x3C, 0x28, "", "TO"},
    {0x47, 0x3E, 0x1F, "", "OFF"},
    {0x47, 0x3E, 0x20, "", "ON"},
    {0x47, 0x3E, 0x28, "", "TO"},
    {0x47, 0x3E, 0xCB, "", "STATUS"},
    {0x47, 0x41, 0x1F, "", "OFF"},
    {0x47, 0x41, 0x20, "", "ON"},
    {0x47, 0x42, 0x20, "", "ON"},
    {0x47, 0x46, 0x1F, "", "OFF"},
    {0x47, 0x46, 0x20, "", "ON"},
    {0x47, 0x48, 0x28, "", "TO"},
    {0x47, 0x49, 0x20, "", "ON"},
    {0x47, 0x4D, 0x28, "", "TO"},
    {0x47, 0x4D, 0xBC, "", "AUTOMATIC"},
    {0x47, 0x4D, 0xD1, "", "SECONDS"},
    {0x47, 0x4D, 0xDE, "SECONDS"},
    {0x47, 0x4E, 0x06, "", "BAR"},
    {0x47, 0x4E, 0xC3, "", "OF"},
    {0x47, 0x4E, 0xC9, "PAD"},
    {0x47, 0x4E, 0xD3, "POPUP"},
    {0x47, 0x51, 0x20, "", "ON"},
    {0x47, 0x54, 0x1F, "", "OFF"},
    {0x47, 0x54, 0x20, "", "ON"},
    {0x47, 0x59, 0x0E, "", "DEFAULT"},
    {0x47, 0x59, 0x1F, "", "OFF"},
    {0x47, 0x59, 0x20, "", "ON"},
    {0x47, 0x59, 0x25, "", "SAVE"},
    {0x47, 0x59, 0x28, "", "TO"},
    {0x47, 0x59, 0xBC, "", "AUTOMATIC"},
    {0x47, 0x59, 0xC9, "AUTOMATIC"},
    {0x47, 0x5A, 0x1F, "", "OFF"},
    {0x47, 0x5A, 0x20, "", "ON"},
    {0x47, 0x5A, 0xBD, "", "CURSOR"},
    {0x47, 0x5D, 0x1F, "", "OFF"},
    {0x47, 0x5D, 0x20, "", "ON"},
    {0x47, 0x5E, 0x1F, "TO VALUE"},
    {0x47, 0x5F, 0x1F, "", "OFF"},
    {0x47, 0x5F, 0x20, "", "ON"},
    {0x47, 0x60, 0x01, "", "ADDITIVE"},
    {0x47, 0x60, 0x1F, "", "OFF"},
    {0x47, 0x60, 0x20, "", "ON"},
    {0x47, 0x60, 0x28, "", "TO"},
    {0x47, 0x60, 0xC2, "", "MEMVAR"},
    {0x47, 0x60, 0xCE, "", "NOSHOW"},
    {0x47, 0x60, 0xD7, "SHOW"},  // SET TEXTMERGE ... WINDOW w SHOW
    {0x47, 0x61, 0x20, "", "ON"},
    {0x47, 0x62, 0x01, "", "ADDITIVE"},
    {0x47, 0x62, 0x28, "", "TO"},
    {0x47, 0x64, 0x1F, "", "OFF"},
    {0x47, 0x64, 0x20, "", "ON"},
    {0x47, 0x65, 0x1F, "", "OFF"},
    {0x47, 0x6A, 0x1F, "", "OFF"},
    {0x47, 0x6A, 0x20, "", "ON"},
    {0x47, 0x79, 0x28, "", "TO"},
    {0x47, 0x79, 0xC7, "", "RANGE"},
    {0x47, 0x7B, 0x1F, "", "OFF"},
    {0x47, 0x7E, 0x01, "", "ADDITIVE"},
    {0x47, 0x7E, 0x02, "", "ALIAS"},
    {0x47, 0x7E, 0x28, "", "TO"},
    {0x47, 0x7F, 0x28, "", "TO"},
    {0x47, 0x80, 0x28, "", "TO"},
    {0x47, 0x83, 0x1F, "", "OFF"},
    {0x47, 0x83, 0x20, "", "ON"},
    {0x47, 0x85, 0x20, "", "ON"},
    {0x47, 0x88, 0x28, "", "TO"},
    {0x47, 0x8E, 0x28, "", "TO"},
    {0x47, 0x92, 0x20, "", "ON"},
    {0x47, kAnyObject, 0xCA, "ASCENDING"},
    {0x47, kAnyObject, 0xCB, "DOS"},
    {0x47, kAnyObject, 0xCC, "LEFT"},
    {0x47, kAnyObject, 0xCE, "GLOBAL"},
    {0x47, kAnyObject, 0xD0, "OF"},
    // SKIP
    {0x48, kAnyObject, 0x16, "", "IN"},
    // STORE and SUM: the closing bracket of a subscript
    {0x4A, kAnyObject, 0x16, ")"},
    {0x4A, kAnyObject, 0x28, "", "TO"},
    {0x4B, kAnyObject, 0x03, "", "ALL"},
    {0x4B, kAnyObject, 0x13, "", "FOR"},
    {0x4B, kAnyObject, 0x16, ")"},
    {0x4B, kAnyObject, 0x28, "", "TO"},
    {0x4B, kAnyObject, 0x2B, "", "WHILE"},
    // TEXT
    {0x4D, kAnyObject, 0x28, "", "TO"},
    {0x4D, kAnyObject, 0x60, "", "TEXTMERGE"},
    {0x4D, kAnyObject, 0xC3, "", "PRETEXT"},
    {0x4D, kAnyObject, 0xCE, "", "NOSHOW"},
    {0x4D, kAnyObject, 0xC4, "", "FLAGS"},
    // USE; 0xC9 is EXCLUSIVE before the table's name (see UsesTableNamed)
    {0x51, kAnyObject, 0x02, "", "ALIAS"},
    {0x51, kAnyObject, 0x16, "", "IN"},
    {0x51, kAnyObject, 0xBC, "", "EXCLUSIVE"},
    {0x51, kAnyObject, 0xBE, "", "NOUPDATE"},
    {0x51, kAnyObject, 0xC2, "", "SHARED"},
    {0x51, kAnyObject, 0xC3, "", "ORDER"},
    {0x51, kAnyObject, 0xC9, "AGAIN"},
    {0x51, kAnyObject, 0xCB, "NOUPDATE"},
    {0x51, kAnyObject, 0xCE, "INDEX"},
    {0x51, kAnyObject, 0xCF, "SHARED"},
    {0x51, kAnyObject, 0xD0, "ORDER"},
    {0x51, kAnyObject, 0xC1, "", "INDEX"},
    {0x51, kAnyObject, 0xC6, "", "NODATA"},
    // WAIT
    {0x52, kAnyObject, 0x0C, "", "CLEAR"},
    {0x52, kAnyObject, 0x2C, "", "WINDOW"},
    {0x52, kAnyObject, 0x3A, "", "NOWAIT"},
    {0x52, kAnyObject, 0xCE, "", "TIMEOUT"},
    {0x52, kAnyObject, 0xDB, "TIMEOUT"},
    {0x52, kAnyObject, 0xD0, "", "NOCLEAR"},
    // ZAP
    {0x53, kAnyObject, 0x16, "", "IN"},
    // an assignment: the closing bracket of a subscript
    {0x54, kAnyObject, 0x03, ")"},
    {0x54, kAnyObject, 0x10, "", "="},
    {0x54, kAnyObject, 0x16, ")"},
    // EXPORT
    {0x56, kAnyObject, 0x28, "", "TO"},
    {0x56, kAnyObject, 0xBB, "", "XL5"},
    {0x56, kAnyObject, 0xC7, "", "XLS"},
    {0x56, kAnyObject, 0xD4, "XLS", "TYPE"},
    {0x56, kAnyObject, 0xE1, "TYPE"},
    // UNLOCK
    {0x5A, kAnyObject, 0x03, "", "ALL"},
    {0x5A, kAnyObject, 0x16, "", "IN"},
    {0x5A, kAnyObject, 0x23, "", "RECORD"},
    // FLUSH
    {0x5B, kAnyObject, 0xCA, "", "FORCE"},
    // KEYBOARD
    {0x5C, kAnyObject, 0x0C, "", "CLEAR"},
    {0x5C, kAnyObject, 0x3B, "", "PLAIN"},
    // MENU
    {0x5D, kAnyObject, 0x28, "", "TO"},
    // SCATTER and GATHER
    {0x5E, kAnyObject, 0x08, "", "BLANK"},
    {0x5E, kAnyObject, 0x11, "", "FIELDS"},
    {0x5E, kAnyObject, 0x18, "", "LIKE"},
    {0x5E, kAnyObject, 0x1B, "", "MEMO"},
    {0x5E, kAnyObject, 0x28, "", "TO"},
    {0x5E, kAnyObject, 0x4A, "", "NAME"},
    {0x5E, kAnyObject, 0xC2, "", "MEMVAR"},
    {0x5E, kAnyObject, 0xC9, "EXCEPT"},
    {0x5E, kAnyObject, 0xCF, "MEMVAR"},
    {0x5E, kAnyObject, 0xBC, "", "EXCEPT"},
    {0x5F, kAnyObject, 0x11, "", "FIELDS"},
    {0x5F, kAnyObject, 0x15, "", "FROM"},
    {0x5F, kAnyObject, 0x18, "", "LIKE"},
    {0x5F, kAnyObject, 0x1B, "", "MEMO"},
    {0x5F, kAnyObject, 0x4A, "", "NAME"},
    {0x5F, kAnyObject, 0xBC, "", "EXCEPT"},
    {0x5F, kAnyObject, 0xC2, "", "MEMVAR"},
    {0x5F, kAnyObject, 0xCF, "MEMVAR"},
    // CREATE of a table or cursor
    {0x68, kAnyObject, 0x02, "(", "("},
    {0x68, kAnyObject, 0x03, ")", ")"},
    {0x68, kAnyObject, 0x04, "", "ARRAY"},
    {0x68, kAnyObject, 0x15, "", "FROM"},
    {0x68, kAnyObject, 0x31, "", "TABLE"},
    {0x68, kAnyObject, 0xBD, "", "CURSOR"},
    {0x68, kAnyObject, 0xC0, "", "FREE"},
    {0x68, kAnyObject, 0xCA, "CURSOR"},
    {0x68, kAnyObject, 0xD6, "", ".NULL."},
    {0x68, kAnyObject, 0xD8, "", "AUTOINC"},
    {0x68, kAnyObject, 0xCD, "", "CHECK"},
    {0x68, kAnyObject, 0xCB, "", "PRIMARY KEY"},
    {0x68, kAnyObject, 0xD4, "", "NEXTVALUE"},
    {0x68, 0xBD, 0xBD, "", "NOCPTRANS"},
    {0x68, 0x31, 0xBD, "", "NOCPTRANS"},
    // ALTER TABLE
    {0x69, kAnyObject, 0x02, "", "("},
    {0x69, kAnyObject, 0x03, "", ")"},
    {0x69, kAnyObject, 0x31, "", "TABLE"},
    {0x69, kAnyObject, 0xBC, "", "ALTER"},
    {0x69, kAnyObject, 0xC0, "", "ADD"},
    {0x69, kAnyObject, 0xC2, "", "DROP"},
    {0x69, kAnyObject, 0xD4, "", "NEXTVALUE"},
    {0x69, kAnyObject, 0xD5, "", "COLUMN"},
    {0x69, kAnyObject, 0xD8, "", "AUTOINC"},
    {0x69, kAnyObject, 0xD6, "", "NULL"},
    {0x69, kAnyObject, 0x0A, "", "NOT"},
    // SELECT of a query
    {0x6F, kAnyObject, 0x04, "", "ARRAY"},
    {0x6F, kAnyObject, 0x15, "", "FROM"},
    {0x6F, kAnyObject, 0x20, "", "ON"},
    {0x6F, kAnyObject, 0x29, "", "TOP"},
    {0x6F, kAnyObject, 0x31, "", "TABLE"},
    {0x6F, kAnyObject, 0x3C, "", "DESC"},
    {0x6F, kAnyObject, 0x51, "", "AS"},
    {0x6F, kAnyObject, 0x58, "", "LEFT"},
    {0x6F, kAnyObject, 0xBC, "", "INTO"},
    {0x6F, kAnyObject, 0xBD, "", "CURSOR"},
    {0x6F, kAnyObject, 0xBE, "", "DISTINCT"},
    {0x6F, kAnyObject, 0xBF, "", "GROUP BY"},
    {0x6F, kAnyObject, 0xC0, "", "HAVING"},
    {0x6F, kAnyObject, 0xC3, "", "ORDER BY"},
    {0x6F, kAnyObject, 0xC6, "", "WHERE"},
    {0x6F, kAnyObject, 0xC7, "", "*"},
    {0x6F, kAnyObject, 0xC9, "INTO"},
    {0x6F, kAnyObject, 0xCA, "CURSOR"},
    {0x6F, kAnyObject, 0xCB, "DISTINCT"},
    {0x6F, kAnyObject, 0xCC, "GROUP BY"},
    {0x6F, kAnyObject, 0xCD, "HAVING", "NOFILTER"},
    {0x6F, kAnyObject, 0xD0, "ORDER BY"},
    {0x6F, kAnyObject, 0xD2, "", "JOIN"},
    {0x6F, kAnyObject, 0xD3, "WHERE", "FULL"},
    {0x6F, kAnyObject, 0xD4, "*", "INNER"},
    {0x6F, kAnyObject, 0xD7, "", "READWRITE"},
    {0x6F, kAnyObject, 0xDF, "AS"},
    {0x6F, kAnyObject, 0x59, "", "RIGHT"},
    // UPDATE of a table's rows
    {0x70, kAnyObject, 0x10, "", "="},
    {0x70, kAnyObject, 0xC6, "", "WHERE"},
    {0x70, kAnyObject, 0xCA, "", "SET"},
    // DELETE of a table's rows
    {0x71, kAnyObject, 0x15, "", "FROM"},
    {0x71, kAnyObject, 0xC6, "", "WHERE"},
    // INSERT of values
    {0x72, kAnyObject, 0x02, "(", "("},
    {0x72, kAnyObject, 0x03, ")", ")"},
    {0x72, kAnyObject, 0x04, "", "ARRAY"},
    {0x72, kAnyObject, 0x15, "", "FROM"},
    {0x72, kAnyObject, 0x4A, "", "NAME"},
    {0x72, kAnyObject, 0xBC, "", "INTO"},
    {0x72, kAnyObject, 0xC2, "", "MEMVAR"},
    {0x72, kAnyObject, 0xC5, "", "VALUES"},
    {0x72, kAnyObject, 0xC9, "INTO"},
    {0x72, kAnyObject, 0xCF, "MEMVAR"},
    {0x72, kAnyObject, 0xD2, "VALUES"},
    {0x72, kAnyObject, 0x6F, "", "SELECT"},
    {0x72, kAnyObject, 0xC6, "", "WHERE"},
    {0x72, kAnyObject, 0xC7, "", "*"},
    // DEFINE and its objects
    {0x73, kFirstClause, 0xC9, "PAD"},
    {0x73, kFirstClause, 0xD3, "POPUP"},
    {0x73, 0x06, 0x13, "", "FOR"},
    {0x73, 0x06, 0x17, "", "KEY"},
    {0x73, 0x06, 0x1D, "", "MESSAGE"},
    {0x73, 0x06, 0x22, "", "PROMPT"},
    {0x73, 0x06, 0x40, "", "FONT"},
    {0x73, 0x06, 0x41, "", "STYLE"},
    {0x73, 0x06, 0x5F, "", "PICTRES"},
    {0x73, 0x06, 0xC2, "", "PICTURE"},
    {0x73, 0x06, 0xC3, "", "OF"},
    {0x73, 0x06, 0xC9, "", "SKIP"},
    {0x73, 0x06, 0xD0, "OF"},
    {0x73, 0x06, 0xD6, "SKIP"},
    {0x73, 0x1C, 0x05, "", "AT"},
    {0x73, 0x1C, 0x06, "", "BAR"},
    {0x73, 0x1C, 0x0D, "", "COLOR"},
    {0x73, 0x1C, 0x16, "", "IN"},
    {0x73, 0x1C, 0xC1, "", "LINE"},
    {0x73, 0x2C, 0x05, "", "AT"},
    {0x73, 0x2C, 0x0D, "", "COLOR"},
    {0x73, 0x2C, 0x0F, "", "DOUBLE"},
    {0x73, 0x2C, 0x15, "", "FROM"},
    {0x73, 0x2C, 0x16, "", "IN"},
    {0x73, 0x2C, 0x27, "", "TITLE"},
    {0x73, 0x2C, 0x28, "", "TO"},
    {0x73, 0x2C, 0x40, "", "FONT"},
    {0x73, 0x2C, 0x42, "", "RGB"},
    {0x73, 0x2C, 0xC2, "", "HALFHEIGHT"},
    {0x73, 0x2C, 0xC3, "", "NOCLOSE"},
    {0x73, 0x2C, 0xC6, "", "NOFLOAT"},
    {0x73, 0x2C, 0xC8, "", "NOGROW"},
    {0x73, 0x2C, 0xC9, "", "NOMDI"},
    {0x73, 0x2C, 0xCA, "MINIMIZE", "NOMINIMIZE"},
    {0x73, 0x2C, 0xCB, "CLOSE", "NONE"},
    {0x73, 0x2C, 0xCC, "FLOAT"},
    {0x73, 0x2C, 0xCD, "FOOTER"},
    {0x73, 0x2C, 0xCE, "GROW"},
    {0x73, 0x2C, 0xD0, "NOCLOSE"},
    {0x73, 0x2C, 0xD1, "", "NOZOOM"},
    {0x73, 0x2C, 0xD3, "NOFLOAT", "SIZE"},
    {0x73, 0x2C, 0xD4, "MDI", "SYSTEM"},
    {0x73, 0x2C, 0xD5, "NOGROW", "ZOOM"},
    {0x73, 0x2C, 0xD6, "NOMDI"},
    {0x73, 0x2C, 0xD7, "NOMINIMIZE"},
    {0x73, 0x2C, 0xD8, "NONE"},
    {0x73, 0x2C, 0xDA, "NOSHADOW"},
    {0x73, 0x2C, 0xDC, "SHADOW"},
    {0x73, 0x2C, 0xDE, "NOZOOM"},
    {0x73, 0x2C, 0xE1, "SYSTEM"},
    {0x73, 0x2C, 0xE2, "ZOOM"},
    {0x73, 0x2C, 0xE3, "FILL"},
    {0x73, 0xBC, 0x0D, "", "COLOR"},
    {0x73, 0xBC, 0x17, "", "KEY"},
    {0x73, 0xBC, 0x22, "", "PROMPT"},
    {0x73, 0xBC, 0x4E, "", "SCHEME"},
    {0x73, 0xBC, 0xC3, "", "OF"},
    {0x73, 0xC6, 0x15, "", "FROM"},
    {0x73, 0xC6, 0x16, "", "IN"},
    {0x73, 0xC6, 0x40, "", "FONT"},
    {0x73, 0xC6, 0x57, "", "SHORTCUT"},
    {0x73, 0xC6, 0xC8, "", "MARGIN"},
    {0x73, 0xC6, 0xCC, "", "RELATIVE"},
    {0x73, 0xC6, 0xCE, "", "SCROLL"},
    {0x73, 0xC6, 0xCF, "", "SHADOW"},
    {0x73, 0xC9, 0xD0, "OF"},
    {0x73, 0xC9, 0xD6, "SKIP"},
    {0x73, 0xD3, 0xCA, "MOVER"},
    {0x73, 0xD3, 0xD4, "MARK"},
    {0x73, 0xD3, 0xD5, "MARGIN"},
    {0x73, 0xD3, 0xD9, "RELATIVE"},
    {0x73, 0xD3, 0xDB, "SCROLL"},
    {0x73, 0xD3, 0xDC, "SHADOW"},
    {0x73, kAnyObject, 0x06, "", "BAR"},
    {0x73, kAnyObject, 0x1C, "", "MENU"},
    {0x73, kAnyObject, 0x2C, "", "WINDOW"},
    {0x73, kAnyObject, 0xBC, "", "PAD"},
    {0x73, kAnyObject, 0xC6, "", "POPUP"},
    {0x73, 0xC6, 0x4E, "", "SCHEME"},
    {0x73, 0x2C, 0x4E, "", "SCHEME"},
    {0x73, 0x2C, 0xC1, "", "GROW"},
    {0x73, 0xBC, 0xBE, "", "BEFORE"},
    {0x73, 0x06, 0xBE, "", "BEFORE"},
    {0x73, 0x06, 0x2D, "", "AFTER"},
    {0x73, 0xBC, 0x2D, "", "AFTER"},
    {0x73, 0x2C, 0xBF, "", "FLOAT"},
    {0x73, 0x2C, 0xBE, "", "CLOSE"},
    {0x73, 0x2C, 0xCF, "", "SHADOW"},
    {0x73, 0x2C, 0xBD, "", "MINIMIZE"},
    {0x73, 0x2C, 0xC7, "", "MDI"},
    {0x73, 0x2C, 0xC0, "", "FOOTER"},
    {0x73, 0x06, 0x42, "", "RGB"},
    {0x73, 0x06, 0x4E, "", "SCHEME"},
    {0x73, 0x2C, 0xC4, "", "ICON"},
    // ACTIVATE
    {0x74, 0x1C, 0x3A, "", "NOWAIT"},
    {0x74, 0x1C, 0xBC, "", "PAD"},
    {0x74, 0x2C, 0x29, "", "TOP"},
    {0x74, 0x2C, 0xCE, "", "NOSHOW"},
    {0x74, 0x2C, 0xCF, "", "SAME"},
    {0x74, 0xC6, 0x05, "", "AT"},
    {0x74, 0xC6, 0x06, "", "BAR"},
    {0x74, kAnyObject, 0x1C, "", "MENU"},
    {0x74, kAnyObject, 0x26, "", "SCREEN"},
    {0x74, kAnyObject, 0x2C, "", "WINDOW"},
    {0x74, kAnyObject, 0xC6, "", "POPUP"},
    {0x74, kAnyObject, 0xD3, "POPUP"},
    {0x74, kAnyObject, 0xDB, "NOSHOW"},
    {0x74, kAnyObject, 0xDC, "SAME"},
    // DEACTIVATE
    {0x75, kAnyObject, 0x1C, "", "MENU"},
    {0x75, kAnyObject, 0x2C, "", "WINDOW"},
    {0x75, kAnyObject, 0xC6, "", "POPUP"},
    {0x75, kAnyObject, 0xD3, "POPUP"},
    // MOVE
    {0x7A, kAnyObject, 0x28, "", "TO"},
    {0x7A, kAnyObject, 0x2C, "", "WINDOW"},
    {0x7A, kAnyObject, 0xBD, "", "CENTER"},
    {0x7A, kAnyObject, 0xC6, "", "POPUP"},
    {0x7A, kAnyObject, 0xCA, "CENTER"},
    // ON, the second command code
    {0x7B, kFirstClause, 0x10, "ERROR"},
    {0x7B, kFirstClause, 0xCA, "ESCAPE"},
    {0x7B, kFirstClause, 0xDA, "SHUTDOWN"},
    {0x7B, kAnyObject, 0x10, "", "ERROR"},
    {0x7B, kAnyObject, 0x17, "", "KEY"},
    {0x7B, kAnyObject, 0x32, "", "LABEL"},
    {0x7B, kAnyObject, 0xBD, "", "ESCAPE"},
    {0x7B, kAnyObject, 0xC8, "", "READERROR"},
    {0x7B, kAnyObject, 0xCD, "", "SHUTDOWN"},
    // DECLARE
    {0x7C, kAnyObject, 0x16, "", "IN"},
    {0x7C, kAnyObject, 0x18, "", "@"},
    {0x7C, kAnyObject, 0x51, "", "AS"},
    {0x7C, kAnyObject, 0x57, "", "SHORT"},
    {0x7C, kAnyObject, 0xD1, "", "INTEGER"},
    {0x7C, kAnyObject, 0xD4, "", "LONG"},
    {0x7C, kAnyObject, 0xD6, "", "STRING"},
    {0x7C, kAnyObject, 0xD2, "", "SINGLE"},
    // CALCULATE
    {0x7D, kAnyObject, 0x02, "(", "("},
    {0x7D, kAnyObject, 0x03, ")", ")"},
    {0x7D, kAnyObject, 0x13, "", "FOR"},
    {0x7D, kAnyObject, 0x16, "", "IN"},
    {0x7D, kAnyObject, 0x24, "", "REST"},
    {0x7D, kAnyObject, 0x28, "", "TO"},
    {0x7D, kAnyObject, 0x2B, "", "WHILE"},
    {0x7D, kAnyObject, 0xBC, "", "AVG"},
    {0x7D, kAnyObject, 0xBE, "", "MAX"},
    {0x7D, kAnyObject, 0xBF, "", "MIN"},
    {0x7D, kAnyObject, 0xC2, "", "SUM"},
    // its functions by name, C9 to D0: AVG CNT MAX MIN NPV STD SUM VAR
    {0x7D, kAnyObject, 0xC9, "AVG"},
    {0x7D, kAnyObject, 0xCA, "CNT"},
    {0x7D, kAnyObject, 0xCB, "MAX"},
    {0x7D, kAnyObject, 0xCC, "MIN"},
    {0x7D, kAnyObject, 0xCD, "NPV"},
    {0x7D, kAnyObject, 0xCE, "STD"},
    {0x7D, kAnyObject, 0xCF, "SUM"},
    {0x7D, kAnyObject, 0xD0, "VAR"},
    {0x7D, kAnyObject, 0xBD, "", "CNT"},
    {0x7D, kAnyObject, 0xC0, "", "NPV"},
    {0x7D, kAnyObject, 0xC1, "", "STD"},
    {0x7D, kAnyObject, 0xC3, "", "VAR"},
    // SCAN
    {0x7E, kAnyObject, 0x03, "", "ALL"},
    {0x7E, kAnyObject, 0x13, "", "FOR"},
    {0x7E, kAnyObject, 0x24, "", "REST"},
    {0x7E, kAnyObject, 0x2B, "", "WHILE"},
    // SHOW
    {0x80, 0x2E, 0x22, "", "PROMPT"},
    {0x80, 0x2E, 0xBF, "", "DISABLE"},
    {0x80, 0x2E, 0xD6, "", "ENABLE"},
    {0x80, kAnyObject, 0x1C, "", "MENU"},
    {0x80, kAnyObject, 0x2C, "", "WINDOW"},
    {0x80, kAnyObject, 0x2E, "", "OBJECT"},
    {0x80, kAnyObject, 0xC1, "", "GET"},
    {0x80, kAnyObject, 0xC2, "", "GETS"},
    {0x80, kAnyObject, 0xCC, "DISABLE"},
    {0x80, kAnyObject, 0xCE, "GET"},
    {0x80, kAnyObject, 0xCF, "GETS"},
    {0x80, kAnyObject, 0xD1, "REFRESH"},
    {0x80, kAnyObject, 0xD3, "POPUP"},
    {0x80, kAnyObject, 0xDC, "SAME"},
    {0x80, kAnyObject, 0xE3, "ENABLE"},
    // SHOW GETS ... ONLY
    {0x80, 0xCF, 0xD1, "ONLY"},
    {0x80, kAnyObject, 0xBF, "", "DISABLE"},
    {0x80, kAnyObject, 0xD6, "", "ENABLE"},
    {0x80, 0x2C, 0xC4, "", "REFRESH"},
    // HIDE
    {0x87, kAnyObject, 0x1C, "", "MENU"},
    {0x87, kAnyObject, 0x25, "SAVE"},
    {0x87, kAnyObject, 0x2C, "", "WINDOW"},
    {0x87, kAnyObject, 0xD3, "POPUP"},
    {0x87, kAnyObject, 0xDC, "SAME"},
    // GETEXPR
    {0x82, kAnyObject, 0xE1, "TYPE"},
    // FOR
    {0x84, kAnyObject, 0x10, "", "="},
    {0x84, kAnyObject, 0x28, "", "TO"},
    {0x84, kAnyObject, 0xC7, "", "STEP"},
    {0x84, kAnyObject, 0xD4, "STEP"},
    // PUSH
    {0x8A, kAnyObject, 0x0C, "", "CLEAR"},
    {0x8A, kAnyObject, 0x17, "", "KEY"},
    {0x8A, kAnyObject, 0x1C, "", "MENU"},
    {0x8A, kAnyObject, 0xD3, "POPUP"},
    // POP
    {0x8B, kAnyObject, 0x17, "", "KEY"},
    {0x8B, kAnyObject, 0x1C, "", "MENU"},
    {0x8B, kAnyObject, 0xD3, "POPUP"},
    // ZOOM
    {0x8C, kAnyObject, 0x2C, "", "WINDOW"},
    {0x8C, kAnyObject, 0xBE, "", "MAX"},
    {0x8C, kAnyObject, 0xBF, "", "MIN"},
    {0x8C, kAnyObject, 0xCB, "MAX"},
    {0x8C, kAnyObject, 0xD6, "", "NORMAL"},
    {0x8C, kAnyObject, 0xE3, "NORMAL"},
    // EXTERNAL: a program the file runs with DO
    {0x90, kAnyObject, 0x04, "", "ARRAY"},
    {0x90, kAnyObject, 0xBE, "", "PROCEDURE"},
    {0x90, kAnyObject, 0xCB, "PROCEDURE"},
    {0x90, kAnyObject, 0x33, "", "REPORT"},
    // BLANK
    {0x93, kAnyObject, 0x03, "", "ALL"},
    {0x93, kAnyObject, 0x11, "", "FIELDS"},
    {0x93, kAnyObject, 0x13, "", "FOR"},
    {0x93, kAnyObject, 0x16, "", "IN"},
    {0x93, kAnyObject, 0x18, "", "LIKE"},
    {0x93, kAnyObject, 0x2B, "", "WHILE"},
    {0x93, kAnyObject, 0xBC, "", "EXCEPT"},
    // OPEN
    {0x95, kAnyObject, 0xBC, "", "EXCLUSIVE"},
    {0x95, kAnyObject, 0xC2, "", "DATABASE"},
    {0x95, 0xC2, 0xC2, "", "SHARED"},
    // ADD
    {0x96, kAnyObject, 0x10, "", "="},
    {0x96, kAnyObject, 0x2E, "", "OBJECT"},
    {0x96, kAnyObject, 0x51, "", "AS"},
    {0x96, kAnyObject, 0xD1, "", "WITH"},
    // BEGIN
    {0x9B, kAnyObject, 0xBD, "", "TRANSACTION"},
    // END
    {0x9D, kAnyObject, 0xBD, "", "TRANSACTION"},
    // WITH
    {0xA6, kAnyObject, 0x51, "", "AS"},
    {0xA6, kAnyObject, 0xC3, "", "OF"},
    // ASSERT
    {0xA9, kAnyObject, 0x1D, "", "MESSAGE"},
    // MOUSE
    {0xAD, kAnyObject, 0x55, "", "ALT"},
    {0xAD, kAnyObject, 0xC3, "", "CLICK"},
    {0xAD, kAnyObject, 0xC7, "", "MIDDLE"},
    {0xAD, kAnyObject, 0xC8, "", "CONTROL"},
    {0xAD, kAnyObject, 0xC9, "", "SHIFT"},
    {0xAD, kAnyObject, 0xCA, "", "PIXELS"},
    // LOCAL
    {0xAE, kAnyObject, 0x51, "", "AS"},
    {0xAE, kAnyObject, 0xC3, "", "OF"},
    // LPARAMETERS
    {0xAF, kAnyObject, 0x51, "", "AS"},
    // FOR EACH
    {0xB5, kAnyObject, 0x16, "", "IN"},
    {0xB5, kAnyObject, 0x51, "", "AS"},
    {0xB5, kAnyObject, 0xC2, "", "FOXOBJECT"},
    // DOEVENTS
    {0xB7, kAnyObject, 0xCA, "", "FORCE"},
    // CATCH
    {0xBB, kAnyObject, 0x28, "", "TO"},
    {0xBB, kAnyObject, 0xD2, "", "WHEN"},
    {0x83, kAnyObject, 0xC2, "", "DATABASE"},
    {0x83, kAnyObject, 0x52, "", "CLASSLIB"},
    {0x6A, kAnyObject, 0xC4, "", "VIEW"},
    {0x6A, 0x31, 0xC4, "", "RECYCLE"},
    {0x57, kAnyObject, 0xD4, "", "TYPE"},
    {0x57, kAnyObject, 0xC7, "", "XLS"},
    {0x2A, kAnyObject, 0xC1, "", "PREVIEW"},
    {0x8F, kAnyObject, 0xBD, "", "APP"},
    {0x8F, kAnyObject, 0xBE, "", "EXE"},
};

// The rows above in (command, object, code) order, and where each command's
// rows begin: made from the one list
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

// A format's word of a row: FE F2 or Visual FoxPro, the formats that read
// clauses by command.
constexpr std::string_view CommandClauseColumnWord(const CommandClauseRow& row, format::WordColumn column) {
  return column == format::WordColumn::Vfp ? row.vfpWord : row.word;
}

constexpr std::string_view IndexedCommandClauseWord(std::uint8_t command, std::uint8_t object, std::uint8_t code,
                                                    format::WordColumn column) {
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
    return CommandClauseColumnWord(kSortedCommandClauseRows[low], column);
  }
  return {};
}

// A key has one row, both formats' words side by side, so that no key reads
// one way in one place of the list and another way elsewhere. Every listed
// row's words are what the index finds for its key; a key not listed finds
// nothing, as the search ends on an equal row or not at all.
constexpr bool IndexAgreesWithList() {
  for (std::size_t i = 1; i < kCommandClauseCount; ++i) {
    if (!RowBefore(kSortedCommandClauseRows[i - 1], kSortedCommandClauseRows[i])) return false;
  }
  for (const CommandClauseRow& row : kCommandClauseRows) {
    for (format::WordColumn column : {format::WordColumn::FeF2, format::WordColumn::Vfp}) {
      if (IndexedCommandClauseWord(row.command, row.object, row.code, column) != CommandClauseColumnWord(row, column)) {
        return false;
      }
    }
  }
  for (std::size_t command = 0; command < 256; ++command) {
    if (kCommandClauseStarts[command] > kCommandClauseStarts[command + 1]) return false;
  }
  return kCommandClauseStarts[0] == 0 && kCommandClauseStarts[256] == kCommandClauseCount;
}

static_assert(IndexAgreesWithList());

// Visual FoxPro lines read no first clause apart: their object is known only
// after it.
constexpr bool VfpRowsValid() {
  for (const CommandClauseRow& row : kCommandClauseRows) {
    if (!row.vfpWord.empty() && row.object == kFirstClause) return false;
  }
  return true;
}

static_assert(VfpRowsValid());

// The commands whose first clause names an object that decides the words of
// the clauses after it.
constexpr std::array<std::uint8_t, 4> kObjectCommands = {0x2F, 0x31, 0x73, 0x7B};
// SHOW reads its first clause as any other, and that clause names the object
// whose readings come first (SHOW GETS ... ONLY, SHOW WINDOW ... REFRESH).
constexpr std::uint8_t kCommandShow = 0x80;
// In an @ line the item clause (SAY, GET, EDIT, BITMAP after SAY) is the
// object: EDIT and BITMAP give one code different options.
constexpr std::uint8_t kCommandAt = 0x04;
constexpr std::array<std::uint8_t, 4> kAtItems = {0x34, 0xCE, 0xD1, 0xDE};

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
      return row.vfpWord;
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

constexpr std::size_t kCommandCodes = 0xBF;
constexpr std::size_t kClauseCodes = 0xF0;
constexpr std::size_t kSetCodes = 0x94;
constexpr std::size_t kFunctionCodes = 0xF0;
constexpr std::size_t kSystemVariableCodes = 0x58;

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

// The second page of function codes, the byte after 0xEA that closes an
// argument list, in FE F2 and Visual FoxPro programs. From 0xFA on (FE F2):
// the totals of a query's column.
struct CodeWord {
  std::uint8_t code;
  std::string_view word;
  std::string_view vfpWord = {};
};

constexpr CodeWord kSecondPageFunctionRows[] = {
    {0x00, "", "PRMPAD"},
    {0x01, "PRMBAR", "PRMBAR"},
    {0x03, "MRKBAR"},
    {0x05, "CNTBAR", "CNTBAR"},
    {0x07, "GETBAR", "GETBAR"},
    {0x08, "MWINDOW"},
    {0x09, "OBJNUM", "OBJNUM"},
    {0x0A, "WPARENT"},
    {0x0B, "WCHILD"},
    {0x0C, "RDLEVEL"},
    {0x0D, "ACOPY", "ACOPY"},
    {0x0E, "AINS", "AINS"},
    {0x0F, "ADEL", "ADEL"},
    {0x10, "ASORT", "ASORT"},
    {0x11, "ASCAN", "ASCAN"},
    {0x12, "AELEMENT", "AELEMENT"},
    {0x13, "ASUBSCRIPT", "ASUBSCRIPT"},
    {0x14, "AFIELDS", "AFIELDS"},
    {0x15, "ADIR", "ADIR"},
    {0x16, "LOCFILE", "LOCFILE"},
    {0x17, "WBORDER"},
    {0x18, "ON", "ON"},
    {0x1A, "WLAST", "WLAST"},
    {0x1B, "SKPBAR", "SKPBAR"},
    {0x1E, "", "WMINIMUM"},
    {0x1F, "WREAD"},
    {0x20, "WTITLE"},
    {0x21, "", "GETPEM"},
    {0x23, "TXTWIDTH", "TXTWIDTH"},
    {0x24, "FONTMETRIC", "FONTMETRIC"},
    {0x25, "SYSMETRIC", "SYSM"},
    {0x26, "WFONT", "WFONT"},
    {0x27, "GETFONT", "GETFONT"},
    {0x28, "AFONT", "AFONT"},
    {0x2B, "", "DDEEXECUTE"},
    {0x2C, "", "DDEINITIATE"},
    {0x2E, "", "DDEREQUEST"},
    {0x31, "", "DDETERMINATE"},
    {0x32, "", "DDELASTERROR"},
    {0x33, "GETDIR", "GETDIR"},
    {0x35, "", "DDESETOPTION"},
    {0x36, "", "OEMTOANSI"},
    {0x37, "ANSITOOEM", "ANSITOOEM"},
    {0x38, "RGBSCHEME", "RGBSCHEME"},
    {0x39, "CPCONVERT", "CPCONVERT"},
    {0x3A, "", "CPCURRENT"},
    {0x3B, "CPDBF", "CPDBF"},
    {0x3E, "FLDLIST", "CAPSLOCK"},
    {0x3F, "", "NUMLOCK"},
    {0x40, "", "INSMODE"},
    {0x43, "", "COS"},
    {0x44, "", "SIN"},
    {0x45, "UNIQUE"},
    {0x46, "DESCENDING"},
    {0x48, "TAGNO"},
    {0x49, "FDATE"},
    {0x4A, "FTIME"},
    {0x4B, "", "LOG10"},
    {0x4E, "OBJVAR", "CREATEOBJECT"},
    {0x4F, "NORMALIZE"},
    {0x50, "ISREADONLY"},
    {0x51, "PCOUNT", "HOME"},
    {0x52, "", "ID"},
    {0x55, "", "DESCENDING"},
    {0x56, "", "TAGCOUNT"},
    {0x57, "", "TAGNO"},
    {0x5A, "", "ISBLANK"},
    {0x5C, "", "GETOBJECT"},
    {0x5D, "", "OBJTOCLIENT"},
    {0x5E, "", "RGB"},
    {0x5F, "", "OLDVAL"},
    {0x60, "", "ASELOBJ"},
    {0x61, "", "ACLASS"},
    {0x62, "", "AMEMBERS"},
    {0x64, "", "SQLCANCEL"},
    {0x65, "", "SQLCOLUMNS"},
    {0x66, "", "SQLCONNECT"},
    {0x67, "", "SQLDISCONNECT"},
    {0x68, "", "PEMSTATUS"},
    {0x69, "", "SQLEXEC"},
    {0x6A, "", "SQLGETPROP"},
    {0x6B, "", "SQLMORERESULTS"},
    {0x6C, "", "SQLSETPROP"},
    {0x6D, "", "SQLTABLES"},
    {0x6E, "", "FLDLIST"},
    {0x71, "", "OBJVAR"},
    {0x72, "", "NORMALIZE"},
    {0x73, "", "ISREADONLY"},
    {0x74, "", "PCOUNT"},
    {0x78, "", "MESSAGEBOX"},
    {0x79, "", "AUSED"},
    {0x7A, "", "AERROR"},
    {0x7B, "", "SQLCOMMIT"},
    {0x7C, "", "SQLROLLBACK"},
    {0x7D, "", "MTON"},
    {0x7E, "", "NTOM"},
    {0x7F, "", "DTOT"},
    {0x80, "", "TTOD"},
    {0x81, "", "TTOC"},
    {0x82, "", "CTOT"},
    {0x83, "", "HOUR"},
    {0x84, "", "MINUTE"},
    {0x85, "", "SEC"},
    {0x86, "", "DATETIME"},
    {0x87, "", "REQUERY"},
    {0x88, "", "CURSORSETPROP"},
    {0x89, "", "CURSORGETPROP"},
    {0x8A, "", "DBSETPROP"},
    {0x8B, "", "DBGETPROP"},
    {0x8C, "", "GETCOLOR"},
    {0x8D, "", "PRIMARY"},
    {0x8E, "", "CANDIDATE"},
    {0x8F, "", "CURVAL"},
    {0x90, "", "GETFLDSTATE"},
    {0x92, "", "GETNEXTMODIFIED"},
    {0x93, "", "TABLEUPDATE"},
    {0x94, "", "TABLEREVERT"},
    {0x95, "", "ADATABASES"},
    {0x96, "", "DBC"},
    {0x98, "", "ADBOBJ"},
    {0x99, "", "APRINTERS"},
    {0x9A, "", "GETPRINTER"},
    {0x9B, "", "GETPICT"},
    {0x9C, "", "WEEK"},
    {0x9D, "", "REFRESH"},
    {0x9F, "", "SQLSTRINGCONNECT"},
    {0xA0, "", "CREATEBINARY"},
    {0xA1, "", "DODEFAULT"},
    {0xA2, "", "ISEXCLUSIVE"},
    {0xA3, "", "TXNLEVEL"},
    {0xA4, "", "DBUSED"},
    {0xA5, "", "AINSTANCE"},
    {0xA6, "", "INDBC"},
    {0xA7, "", "BITLSHIFT"},
    {0xA8, "", "BITRSHIFT"},
    {0xA9, "", "BITAND"},
    {0xAA, "", "BITOR"},
    {0xAB, "", "BITNOT"},
    {0xAC, "", "BITXOR"},
    {0xAD, "", "BITSET"},
    {0xAE, "", "BITTEST"},
    {0xAF, "", "BITCLEAR"},
    {0xB0, "", "AT_C"},
    {0xB1, "", "ATCC"},
    {0xB2, "", "RATC"},
    {0xB3, "", "LEFTC"},
    {0xB4, "", "RIGHTC"},
    {0xB5, "", "SUBSTRC"},
    {0xB6, "", "STUFFC"},
    {0xB7, "", "LENC"},
    {0xB8, "", "CHRTRANC"},
    {0xBE, "", "STRCONV"},
    {0xBF, "", "BINTOC"},
    {0xC0, "", "CTOBIN"},
    {0xC2, "", "ISRLOCKED"},
    {0xC3, "", "LOADPICTURE"},
    {0xC4, "", "SAVEPICTURE"},
    {0xC5, "", "SQLPREPARE"},
    {0xC6, "", "DIRECTORY"},
    {0xCB, "", "STRTOFILE"},
    {0xCC, "", "FILETOSTR"},
    {0xCD, "", "ADDBS"},
    {0xCE, "", "DEFAULTEXT"},
    {0xD0, "", "FORCEEXT"},
    {0xD1, "", "FORCEPATH"},
    {0xD2, "", "JUSTDRIVE"},
    {0xD3, "", "JUSTEXT"},
    {0xD4, "", "JUSTFNAME"},
    {0xD5, "", "JUSTPATH"},
    {0xD6, "", "JUSTSTEM"},
    {0xD7, "", "INDEXSEEK"},
    {0xD8, "", "COMRETURNERROR"},
    {0xD9, "", "VARTYPE"},
    {0xDA, "", "ALINES"},
    {0xDB, "", "NEWOBJECT"},
    {0xDC, "", "AMOUSEOBJ"},
    {0xE0, "", "ANETRESOURCES"},
    {0xE1, "", "AGETFILEVERSION"},
    {0xE3, "", "COMARRAY"},
    {0xE4, "", "EXECSCRIPT"},
    {0xE7, "", "ATAGINFO"},
    {0xE8, "", "ASTACKINFO"},
    {0xEA, "", "EDITSOURCE"},
    {0xEB, "", "ADLLS"},
    {0xED, "", "GETWORDCOUNT"},
    {0xEE, "", "GETWORDNUM"},
    {0xF0, "", "STREXTRACT"},
    {0xF1, "", "INPUTBOX"},
    {0xF4, "", "ASESSIONS"},
    {0xF5, "", "TEXTMERGE"},
    {0xFA, "SUM", "SUM"},
    {0xFB, "", "AVG"},
    {0xFC, "COUNT", "COUNT"},
    {0xFD, "MIN", "MIN"},
    {0xFE, "MAX", "MAX"},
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

constexpr std::array<std::string_view, 256> VfpSecondPageTable() {
  std::array<std::string_view, 256> table{};
  for (const CodeWord& row : kSecondPageFunctionRows) table[row.code] = row.vfpWord;
  return table;
}

// The Visual FoxPro words of the tables above, indexed by any code byte.
constexpr format::WordColumn kVfp = format::WordColumn::Vfp;
constexpr auto kVfpCommandWords = TableOf<256>(kCommandRows, kVfp);
constexpr auto kVfpClauseWords = TableOf<256>(kClauseRows, kVfp);
constexpr auto kVfpSetWords = TableOf<256>(kSetRows, kVfp);
constexpr auto kVfpFunctionWords = TableOf<256>(kFunctionRows, kVfp);
constexpr auto kVfpSystemVariableWords = TableOf<256>(kSystemVariableRows, kVfp);
constexpr auto kVfpSecondPageWords = VfpSecondPageTable();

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
constexpr auto kAtItemSet = CodeSetOf(kAtItems);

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
  return IndexedCommandClauseWord(command, object, code, format::WordColumn::FeF2);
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
// in a SET line, the first clause in a DEFINE, MODIFY, ON or SHOW line, the
// item clause in an @ line.
std::uint8_t ClauseObject(const decode::DecodeContext& context) {
  if (context.lineCommand == kCommandSet) return context.setKeyword;
  if (IsObjectCommand(context.lineCommand) || context.lineCommand == kCommandShow ||
      context.lineCommand == kCommandAt) {
    return context.clauseObject;
  }
  return kAnyObject;
}

// Nothing but the command word is on the line yet.
bool IsFirstClause(const decode::DecodeContext& context) {
  // A command code past the table has no word, so no line holds it alone.
  if (context.lineCommand >= kFoxPro2CommandWords.size()) return false;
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
    bool first = IsFirstClause(context);
    std::uint8_t object = ClauseObject(context);
    if (object != kAnyObject) word = CommandClauseWord(command, object, code);
    // A code read one way as the first clause only (RELEASE PAD, RELEASE ALL EXCEPT).
    if (word.empty() && first) word = CommandClauseWord(command, kFirstClause, code);
    if (word.empty()) word = CommandClauseWord(command, kAnyObject, code);
    if ((command == kCommandShow && first) || (command == kCommandAt && kAtItemSet[code])) {
      context.clauseObject = code;
    }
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

std::string_view VfpCommandWord(std::uint8_t code) { return kVfpCommandWords[code]; }
std::string_view VfpFunctionWord(std::uint8_t code) { return kVfpFunctionWords[code]; }
std::string_view VfpSecondPageWord(std::uint8_t code) { return kVfpSecondPageWords[code]; }
std::string_view VfpSetWord(std::uint8_t code) { return kVfpSetWords[code]; }
std::string_view VfpSystemVariableWord(std::uint8_t code) { return kVfpSystemVariableWords[code]; }

// A Visual FoxPro row whose word is kNoWord says that the evidence of its
// context contradicts the word the code has elsewhere: the marker stays.
constexpr std::string_view kNoWord = "-";

std::string_view VfpClauseWordOrNone(std::uint8_t command, int object, int setKeyword, std::uint8_t code);

std::string_view VfpClauseWord(std::uint8_t command, int object, int setKeyword, std::uint8_t code) {
  std::string_view word = VfpClauseWordOrNone(command, object, setKeyword, code);
  return word == kNoWord ? std::string_view{} : word;
}

std::string_view VfpClauseWordOrNone(std::uint8_t command, int object, int setKeyword, std::uint8_t code) {
  std::string_view word;
  // A SET line's words are kept by its keyword, in the object's place.
  if (object >= 0 && object != kAnyObject && command != kCommandSet) {
    word = IndexedCommandClauseWord(command, static_cast<std::uint8_t>(object), code, kVfp);
  }
  if (word.empty() && setKeyword >= 0 && setKeyword != kAnyObject) {
    word = IndexedCommandClauseWord(kCommandSet, static_cast<std::uint8_t>(setKeyword), code, kVfp);
  }
  if (word.empty()) word = IndexedCommandClauseWord(command, kAnyObject, code, kVfp);
  return word.empty() ? kVfpClauseWords[code] : word;
}

}  // namespace decode
