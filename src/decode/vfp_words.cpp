// The Visual FoxPro word tables that have no counterpart in the other
// formats: the third page of functions, the system objects, the system menus
// (FE F2 numbers its built-in menus otherwise) and the clause orders. The
// format's other words, clause words included, are its column of the
// engine's word rows in keyword_tables.cpp.
#include "decode/vfp_words.h"

#include <array>

namespace decode {
namespace {

using namespace std::string_view_literals;

struct WordRow {
  std::uint8_t code;
  std::string_view word;
};

// The order sources write a command's clauses in, as codes; for SET by
// the SET keyword, for DEFINE and DO by the kind of object (-1: any).
struct ClauseOrderRow {
  std::uint8_t command;
  int context;
  std::string_view codes;
};

constexpr WordRow kThirdPageRows[] = {
    {0x00, "DISPLAYPATH"},
    {0x01, "CURSORTOXML"},
    {0x02, "XMLTOCURSOR"},
    {0x04, "BINDEVENT"},
    {0x05, "RAISEEVENT"},
    {0x07, "GETCURSORADAPTER"},
    {0x08, "UNBINDEVENTS"},
    {0x09, "AEVENTS"},
    {0x0A, "ADDPROPERTY"},
    {0x0B, "REMOVEPROPERTY"},
    {0x0C, "EVL"},
    {0x0E, "ICASE"},
    {0x0F, "CAST"},
    {0x10, "ASQLHANDLES"},
    {0x16, "GETAUTOINCVALUE"},
    {0x17, "MAKETRANSACTABLE"},
    {0x18, "ISTRANSACTABLE"},
};

constexpr WordRow kSystemObjectRows[] = {
    {0x39, "SCREEN"},
    {0x43, "VFP"},
};

// The system menus are numbered differently by different compilers: some
// objects number the Edit menu's bars one lower than others (an entry
// added before them in a later compiler), and the file's header does not
// tell the two apart. A code named differently by different objects has no
// row here, so it keeps its marker; the rows are the codes whose names
// always agree. 0x46 is seen only in the lower numbering (as _MED_SP300);
// in the common one it is the bar between _MED_LINK and _MED_SP300, so it
// keeps its marker too.
constexpr WordRow kMenuRows[] = {
    {0x01, "MLAST"},
    {0x02, "MSYSMENU"},
    {0x03, "MSM_SYSTM"},
    {0x04, "MSM_FILE"},
    {0x05, "MSM_EDIT"},
    {0x08, "MSM_PROG"},
    {0x09, "MSM_WINDO"},
    {0x0A, "MSM_VIEW"},
    {0x0B, "MSM_TOOLS"},
    {0x0D, "MSYSTEM"},
    {0x0F, "MST_HELP"},
    {0x10, "MST_HPSCH"},
    {0x12, "MST_MACRO"},
    {0x13, "MST_SP100"},
    {0x15, "MST_CALCU"},
    {0x16, "MST_DIARY"},
    {0x1B, "MST_SP200"},
    {0x1F, "MST_ABOUT"},
    {0x23, "MFILE"},
    {0x28, "MFI_SP100"},
    {0x29, "MFI_SAVE"},
    {0x2A, "MFI_SAVAS"},
    {0x2B, "MFI_REVRT"},
    {0x34, "MFI_PGSET"},
    {0x45, "MED_LINK"},
    {0x4B, "MED_FIND"},
    {0x4D, "MED_REPL"},
    {0x51, "MED_PREF"},
    {0x7D, "MWINDOW"},
    {0x7E, "MWI_ARRAN"},
    {0x81, "MWI_SHOWA"},
    {0x83, "MWI_SP100"},
    {0x88, "MWI_ROTAT"},
    {0x8E, "MVIEW"},
    {0x90, "MTOOLS"},
    {0x99, "MTL_DEBUGGER"},
    {0x9B, "MWI_TRACE"},
    {0x9D, "MWI_DEBUG"},
    {0xC4, "MSM_TEXT"},
    {0xFD, "MWI_CASCADE"},
};

constexpr ClauseOrderRow kClauseOrderRows[] = {
    {0x0F, -1, "\x31\xC2\x03"sv},
    {0x11, -1, "\x04\x11\x12\x28\x13\x18\x1E\x24\x2B\xBB\xBC\xBE\xC0\xC7\xCC\xCE\xD0\xD2\xD4"sv},
    {0x12, -1, "\x03\x13\x24\x2B\x28"sv},
    {0x14, -1, "\x03\x12\x13\x1E\x16\x2B\xC4"sv},
    {0x18, 20, "\x4A\xBE\x28\xCE\xD1"sv},
    {0x26, -1, "\x20\x01\x28\xCA\x3C\x13\xBD"sv},
    {0x2D, -1, "\x03\x13\x24\x2B"sv},
    {0x3F, -1, "\x14\x13\x16\x28\x21\x1E\x22\x23\x2B\x2C\x2E\x39\xC1\x3A\xBF\xC4\xC7\xCE"sv},
    {0x47, 5, "\x28\xC0"sv},
    {0x47, 17, "\x28\x12\x21\x26"sv},
    {0x47, 26, "\x28\x16"sv},
    {0x47, 40, "\x28\x16\x3C\xBD"sv},
    {0x47, 41, "\x28\x01"sv},
    {0x47, 42, "\x28\x0E\x4A"sv},
    {0x47, 43, "\x28\x01"sv},
    {0x47, 45, "\x16\x01\x1F\x28\xBC"sv},
    {0x47, 48, "\x06\x1F\x20"sv},
    {0x47, 58, "\x06\xC3\x1C\x28"sv},
    {0x47, 77, "\x28\xBC\xD1"sv},
    {0x47, 78, "\x06\xC3"sv},
    {0x47, 89, "\x28\x0E"sv},
    {0x47, 90, "\xBD\x1F\x20"sv},
    {0x47, 96, "\x20\x28\xC2\x01\xCE"sv},
    {0x47, 98, "\x28\x01"sv},
    {0x47, 121, "\x28\x16\xC7"sv},
    {0x47, 126, "\x28\x02\x01"sv},
    {0x49, -1, "\x20\x28"sv},
    {0x4B, -1, "\x03\x13\x2B\x28"sv},
    {0x51, -1, "\x16\xBC\xBE\x02\xC1\xC3\xC2"sv},
    {0x5E, -1, "\x11\x01\x08\x18\x1B\x28\x4A\xBC\xC2"sv},
    {0x5F, -1, "\x11\x15\x4A\xC2\x18\xBC\x1B"sv},
    {0x73, 6, "\xC3\x22\x17\x13\x1D\x40\x41\x5F\xC9\xC2"sv},
    {0x73, 28, "\x06\x05\xC1\x16\x0D\x40\x41"sv},
    {0x73, 44, "\x05\x15\x28\x40\xC3\x27\x16\xC6\x0F\xC2\xD3\xC8\xD1\xC9\xD4"sv},
    {0x73, 188, "\xC3\x22\x0D\x4E\x17"sv},
    {0x73, 198, "\x15\x0D\x16\x27\x40\x41\xC8\x4E\x57\xCC\xCE\xCF"sv},
};

template <std::size_t N>
constexpr std::array<std::string_view, 256> TableOf(const WordRow (&rows)[N]) {
  std::array<std::string_view, 256> table{};
  for (const WordRow& row : rows) table[row.code] = row.word;
  return table;
}

constexpr auto kThirdPage = TableOf(kThirdPageRows);
constexpr auto kSystemObjects = TableOf(kSystemObjectRows);
constexpr auto kMenus = TableOf(kMenuRows);

}  // namespace

std::string_view VfpThirdPageWord(std::uint8_t code) { return kThirdPage[code]; }
std::string_view VfpSystemObjectWord(std::uint8_t code) { return kSystemObjects[code]; }
std::string_view VfpMenuWord(std::uint8_t code) { return kMenus[code]; }

std::string_view VfpClauseOrder(std::uint8_t command, int context) {
  for (const ClauseOrderRow& row : kClauseOrderRows) {
    if (row.command == command && row.context == context) return row.codes;
  }
  return {};
}

}  // namespace decode
