// A form (.SCX with its .SCT memo) or class library (.VCX with its .VCT)
// as records: what each object record says of the object, in record order.
// The memo texts are copied out; OBJCODE stays a view into the memo bytes,
// which outlive the records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace form {

struct ObjectRecord {
  std::size_t record = 0;        // in the table, from 0
  std::string platform;          // WINDOWS; COMMENT for header and closing records
  std::string uniqueId;
  std::string className;         // CLASS
  std::string classLocation;     // CLASSLOC: the library of CLASS, empty for a base class
  std::string baseClass;
  std::string objectName;        // OBJNAME
  std::string parent;            // dotted path of the container; empty at the top
  std::string properties;        // name = value lines
  std::string protectedMembers;  // one a line; a trailing ^ marks a hidden one
  std::string methods;           // the methods' source, when kept
  std::string reserved1;         // "Class" on a class library's class head
  std::string reserved3;         // user-defined properties and methods
  std::string includeFile;       // RESERVED8: the #INCLUDE file of a form or class
  std::span<const std::uint8_t> objectCode;  // OBJCODE: a whole compiled object
  // The table positions of METHODS and OBJCODE, for writing METHODS back.
  std::uint32_t methodsBlock = 0;
  bool damaged = false;          // a memo of the record lies outside the memo file
  bool IsComment() const { return platform == "COMMENT"; }
};

struct FormFile {
  bool read = false;
  std::string damage;                 // why the pair could not be read
  std::vector<ObjectRecord> objects;  // every record not deleted, COMMENT ones included
  bool hasMethodsField = false;
};

FormFile ReadFormFile(std::span<const std::uint8_t> table, std::span<const std::uint8_t> memo);

}  // namespace form
