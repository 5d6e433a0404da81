// The words of the codes in Visual FoxPro line records: commands, the three
// pages of functions, SET keywords, clause words by command and by SET
// keyword, system variables, system objects and system menus. Each word was
// settled by compiled records that match their source lines; a code without
// such evidence has no word here (the empty view), and the decoder shows its
// marker instead. The commands, SET keywords, functions of the first two
// pages, system variables and clause words (by command, by object, by SET
// keyword and the word a code has in most commands) are the Visual FoxPro
// column of the engine's word rows (keyword_tables.cpp), beside the other
// formats' words for the same code; the tables no other format has (third
// page, system objects, system menus, clause orders) are in vfp_words.cpp.
#pragma once

#include <cstdint>
#include <string_view>

namespace decode {

std::string_view VfpCommandWord(std::uint8_t code);
std::string_view VfpFunctionWord(std::uint8_t code);    // one-byte codes
std::string_view VfpSecondPageWord(std::uint8_t code);  // after EA
std::string_view VfpThirdPageWord(std::uint8_t code);   // after 1A
std::string_view VfpSetWord(std::uint8_t code);
std::string_view VfpSystemVariableWord(std::uint8_t code);  // after ED, without "_"
std::string_view VfpSystemObjectWord(std::uint8_t code);    // after E1, without "_"
std::string_view VfpMenuWord(std::uint8_t code);            // after EC, without "_"
// A clause word of a command's line: by the kind of object the line's first
// clause names when object is given (DEFINE WINDOW), by the SET keyword
// when setKeyword is given, by the command, and then the word the code has
// in most commands.
std::string_view VfpClauseWord(std::uint8_t command, int object, int setKeyword, std::uint8_t code);

// The codes of a command's clauses in the order sources write them (for SET
// the context is the SET keyword, for DEFINE and DO the first clause's
// code, else -1); empty when no order was settled.
std::string_view VfpClauseOrder(std::uint8_t command, int context);

}  // namespace decode
