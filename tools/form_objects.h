// The compiled objects of a form or class library (.SCX/.SCT, .VCX/.VCT):
// for each object record that has both, its OBJCODE (a complete compiled
// Visual FoxPro program, one procedure per method) and its METHODS (the
// source of those methods, line for line). The matcher scores one against
// the other as it scores a program against its .PRG.
#pragma once

#include <string>
#include <vector>

namespace match {

struct FormObject {
  std::string path;     // PARENT.OBJNAME, for the reports
  std::string objcode;  // the compiled object
  std::string methods;  // its source
  // The #INCLUDE file of the form or class (RESERVED8) as written, whose
  // #DEFINEs the methods use without an #INCLUDE of their own; empty if none.
  std::string include;
};

// Reads the table and its memo file. Every count, offset and length is
// checked against the bytes; a record whose memo does not lie inside the
// memo file is left out, and a table that does not read gives nothing.
std::vector<FormObject> ReadFormObjects(const std::string& table, const std::string& memo);

}  // namespace match
