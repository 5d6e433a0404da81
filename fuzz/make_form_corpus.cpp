// Writes the form fuzzer's starting corpus into the directory given: small
// forms and class libraries with compiled methods, with and without METHODS
// and debug information, in every memo block size seen.
#include <cstdint>
#include <string>
#include <vector>

#include "form_input.h"
#include "start_corpus.h"
#include "support/form_builder.h"
#include "support/fxp_builder.h"

namespace {

using fixture::Bytes;

Bytes Assign() {
  using fixture::Join;
  using fixture::U16;
  return fixture::Record2(0x54, Join(0xF7, U16(0)), 0x10, Join(0xFC, 0xD9, U16(1), 'x', 0xFD));
}

std::vector<fixture::FormRecord> Records(bool library, bool methods, bool noDebug) {
  std::vector<fixture::FormRecord> records{fixture::FormHeaderRecord(library)};
  fixture::FormRecord head;
  head.className = head.baseClass = library ? "custom" : "form";
  head.objectName = "Head";
  head.reserved1 = library ? "Class" : "";
  head.properties = "Caption = \"x\"\r\nName = \"Head\"\r\n";
  head.protectedMembers = "a\r\nb^\r\n";
  head.reserved3 = "a Desc\r\n^b[2]\r\n*m \r\n";
  head.objectCode = fixture::MethodObject({{"Init", {Assign()}}}, {{"X"}}, noDebug);
  if (methods) head.methods = "\r\nPROCEDURE Init\r\nX = 'x'\r\nENDPROC\r\n";
  records.push_back(head);
  fixture::FormRecord member = head;
  member.objectName = "Child";
  member.parent = "Head.Inner";
  member.reserved1.clear();
  records.push_back(member);
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  fuzzstart::StartCorpus corpus;
  if (!fuzzstart::Begin(argc, argv, corpus)) return 2;
  for (bool library : {false, true}) {
    for (bool methods : {false, true}) {
      for (bool noDebug : {false, true}) {
        for (std::uint16_t blockSize : {1, 33, 64}) {
          fixture::FormPair pair = fixture::BuildFormPair(Records(library, methods, noDebug), blockSize);
          std::string name = std::string(library ? "library" : "form") + (methods ? "_methods" : "") +
                             (noDebug ? "_nodebug" : "") + "_" + std::to_string(blockSize);
          fuzzstart::Write(corpus, name, fuzzform::Join(pair.table, pair.memo));
        }
      }
    }
  }
  return fuzzstart::End(corpus);
}
