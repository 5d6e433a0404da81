#include "format/format.h"

#include <string>

#include "platform/console.h"

namespace format {

void WriteVersionLine(std::string_view inputName, std::string_view versionText) {
  platform::ConsoleWriteLine(std::string(inputName) + " was complied with version " + std::string(versionText) +
                             " of FOXPRO");
}

}  // namespace format
