// Assembles a form or class library (a Visual FoxPro table of object
// records and its memo file) from a readable description of its records.
// Character fields are PLATFORM and UNIQUEID; the others are memos, written
// one after another from the first block after the memo's header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/fxp_builder.h"

namespace fixture {

struct FormRecord {
  std::string platform = "WINDOWS";
  std::string uniqueId = "_1";
  std::string className;
  std::string classLocation;
  std::string baseClass;
  std::string objectName;
  std::string parent;
  std::string properties;
  std::string protectedMembers;
  std::string methods;
  std::string reserved1;
  std::string reserved3;
  Bytes objectCode;
  bool deleted = false;
};

struct FormPair {
  Bytes table;
  Bytes memo;
  // Where each record's fields start in the table, and the first byte of
  // each memo field's stored block number, for tests that damage them.
  std::size_t headerLength = 0;
  std::size_t recordLength = 0;
  std::size_t objectCodeField = 0;  // offset inside a record
  std::size_t methodsField = 0;
};

// The COMMENT header record a form or class library begins with.
FormRecord FormHeaderRecord(bool library);

FormPair BuildFormPair(const std::vector<FormRecord>& records, std::uint16_t blockSize = 64);

// A compiled object holding one method per name, each with the records
// given: an OBJCODE memo, with an empty path area as memos keep them.
Bytes MethodObject(const std::vector<std::pair<std::string, std::vector<Bytes>>>& methods,
                   const std::vector<std::vector<std::string>>& names = {}, bool noDebug = false);

// A form whose button keeps its compiled Click (X = "done") and, unless
// stripped, its METHODS.
FormPair ButtonForm(bool withMethods = true);

}  // namespace fixture
