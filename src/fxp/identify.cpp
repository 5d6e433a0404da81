#include "fxp/identify.h"

#include "platform/console.h"

namespace fxp {

void IdentifyFile(std::string_view name, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
  using platform::ConsoleWrite;
  using platform::ConsoleWriteLine;
  ConsoleWrite(name);
  ConsoleWrite(" is a");
  if (b0 == 0x00 && b1 == 0x01 && b2 == 0x91) {
    ConsoleWrite(" compiled ");
    ConsoleWriteLine("dBASE III+ RunTime+ file.");
    ConsoleWriteLine("Use Zolvern to decompile.");
  } else if (b0 == 0x00 && b1 == 0x02 && b2 == 0x91) {
    ConsoleWrite(" compiled ");
    ConsoleWrite("and then linked ");
    ConsoleWriteLine("dBASE III+ RunTime+ file.");
    ConsoleWriteLine("Use Zolvern to decompile.");
  } else if (b0 == 0xFB && b1 == 0x2B) {
    ConsoleWrite(" compiled");
    ConsoleWriteLine(" FoxBASE+ file.");
    ConsoleWrite("U");
    ConsoleWriteLine("se Kestrum to decompile the file.");
  } else if (b0 == 0xFB && b1 == 0x2A) {
    ConsoleWrite("n encrypted");
    ConsoleWriteLine(" FoxBASE+ file.");
    ConsoleWriteLine("First, use Bramix+ to unencrypt the file.");
    ConsoleWrite("Then u");
    ConsoleWriteLine("se Kestrum to decompile the file.");
  } else if (b0 == 0xFE && b1 == 0x2A) {
    ConsoleWrite("n encrypted");
    ConsoleWriteLine(" FoxPro file.");
    ConsoleWriteLine("No known disassembler is available.");
  } else {
    ConsoleWriteLine(" file of unknown type.");
  }
}

}  // namespace fxp
