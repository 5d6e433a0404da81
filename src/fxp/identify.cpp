#include "fxp/identify.h"

#include "platform/console.h"

namespace fxp {

std::string WriteVerdict(std::string_view name, const std::string& kind) {
  platform::ConsoleWrite(name);
  platform::ConsoleWriteLine(" is a" + kind);
  std::string verdict = "a" + kind;
  if (!verdict.empty() && verdict.back() == '.') verdict.pop_back();
  return verdict;
}

std::string IdentifyFile(std::string_view name, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
  using platform::ConsoleWriteLine;
  std::string verdict;
  if (b0 == 0x00 && b1 == 0x01 && b2 == 0x91) {
    verdict = WriteVerdict(name, " compiled dBASE III+ RunTime+ file.");
    ConsoleWriteLine("Use Zolvern to decompile.");
  } else if (b0 == 0x00 && b1 == 0x02 && b2 == 0x91) {
    verdict = WriteVerdict(name, " compiled and then linked dBASE III+ RunTime+ file.");
    ConsoleWriteLine("Use Zolvern to decompile.");
  } else if (b0 == 0xFB && b1 == 0x2B) {
    verdict = WriteVerdict(name, " compiled FoxBASE+ file.");
    ConsoleWriteLine("Use Kestrum to decompile the file.");
  } else if (b0 == 0xFB && b1 == 0x2A) {
    verdict = WriteVerdict(name, "n encrypted FoxBASE+ file.");
    ConsoleWriteLine("First, use Bramix+ to unencrypt the file.");
    ConsoleWriteLine("Then use Kestrum to decompile the file.");
  } else if (b0 == 0xFE && b1 == 0x2A) {
    verdict = WriteVerdict(name, "n encrypted FoxPro file.");
    ConsoleWriteLine("No known disassembler is available.");
  } else {
    verdict = WriteVerdict(name, " file of unknown type.");
  }
  return verdict;
}

}  // namespace fxp
