// Writes a form or class library as class code: one DEFINE CLASS per
// top-level object (a form, a form set, the data environment; in a class
// library each class), its properties, each contained object as ADD OBJECT
// ... WITH its properties, then every method decoded from the object's
// OBJCODE, and ENDDEFINE. The method text always comes from OBJCODE; where
// METHODS still holds the source, each decoded statement is compared with
// the METHODS line its record was compiled from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "decode/decode_context.h"
#include "form/form_file.h"

namespace form {

// One DEFINE CLASS of the output and how far its decoded methods are
// verified against METHODS.
struct ClassSummary {
  std::string name;
  std::size_t objects = 0;            // the class and its contained objects
  std::size_t methods = 0;            // decoded from OBJCODE
  std::size_t statements = 0;         // decoded method statements
  std::size_t compared = 0;           // of them, with a METHODS line to compare with
  std::size_t agreeing = 0;           // of those, the same statement as METHODS writes it
  std::size_t unreadObjectCode = 0;   // objects whose OBJCODE did not read
  std::size_t noDebugObjects = 0;     // OBJCODE compiled without debug information
};

// The decoded METHODS text of one object record, for writing it back.
struct RestoredMethods {
  std::size_t objectIndex = 0;  // into FormFile::objects
  std::string text;             // PROCEDURE name / statements / ENDPROC, CR LF lines
};

struct ClassCodeResult {
  std::vector<ClassSummary> classes;
  std::vector<RestoredMethods> restored;  // objects with OBJCODE and empty METHODS
};

ClassCodeResult WriteClassCode(decode::DecodeContext& context, const FormFile& file);

// A statement as the comparison with METHODS sees it: without comments
// after &&, blanks outside strings, in upper case outside strings, every
// string in double quotes, subscripts in parentheses, the operators the
// language spells two ways (<> != #, ! .NOT. NOT, .AND. AND, .OR. OR) in
// one spelling, and the command word cut to the four letters the language
// reads of it.
std::string ComparableStatement(std::string_view statement);

}  // namespace form
