#include "form/class_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "run/decode_form.h"
#include "settings/settings.h"
#include "support/decode_harness.h"
#include "support/form_builder.h"
#include "support/vfp_builder.h"

namespace {

using fixture::Bytes;
using fixture::FormRecord;
using fixture::Join;
using fixture::Quoted;
using fixture::U16;

Bytes Name(std::uint16_t index) { return Join(0xF7, U16(index)); }
Bytes Expr(const Bytes& inside) { return Join(0xFC, inside, 0xFD); }
// NAME = "text": an assignment to the block's first name.
Bytes Assign(std::string_view text) { return fixture::Record2(0x54, Name(0), 0x10, Expr(Quoted(text))); }

struct Decoded {
  run::FileOutcome outcome;
  std::string text;
  std::string information;
  std::string screen;
};

Decoded DecodePair(const fixture::FormPair& pair, const std::string& name, bool information = true) {
  settings::TheSettings() = settings::Settings{};
  settings::TheSettings().informationFile = information;
  Decoded result;
  platform::ConsoleCapture(&result.screen);
  result.outcome = run::DecodeFormToStrings(name, pair.table, pair.memo, &result.text, &result.information);
  platform::ConsoleCapture(nullptr);
  return result;
}

// A form as the designer saves it: header, data environment with a cursor,
// the form, a button with a Click method, a grid column's text box (a
// member path below the grid) and the closing record.
std::vector<FormRecord> SmallForm() {
  std::vector<FormRecord> records{fixture::FormHeaderRecord(false)};
  FormRecord environment;
  environment.className = environment.baseClass = "dataenvironment";
  environment.objectName = "Dataenvironment";
  environment.properties = "Top = 0\r\nLeft = 0\r\nName = \"Dataenvironment\"\r\n";
  records.push_back(environment);
  FormRecord cursor;
  cursor.className = cursor.baseClass = "cursor";
  cursor.objectName = "Cursor1";
  cursor.parent = "Dataenvironment";
  cursor.properties = "Alias = \"customer\"\r\nName = \"Cursor1\"\r\n";
  records.push_back(cursor);
  FormRecord form;
  form.className = form.baseClass = "form";
  form.objectName = "Form1";
  // An empty value, and a long one as the designer stores it: 517 bytes of
  // 01, the length in eight digits, the value with its line breaks.
  form.properties = "Caption = \"Customers\"\r\ncnote = \r\n_memberdata = " + std::string(517, '\x01') +
                    "      15<a>\r\"b\"'[c]</a>\r\nName = \"Form1\"\r\n";
  form.reserved3 = "ncount Number of rows\r\n^arows[1,0]\r\n*refreshall \r\n";
  records.push_back(form);
  FormRecord button;
  button.className = "okbutton";
  button.classLocation = "..\\libs\\controls.vcx";
  button.baseClass = "commandbutton";
  button.objectName = "cmdOk";
  button.parent = "Form1";
  button.properties = "Top = 10\r\nLeft = 20\r\nName = \"cmdOk\"\r\n";
  // The built object places its first method's PROCEDURE on line 2.
  button.methods = "\r\nPROCEDURE Click\r\nx = \"done\"\r\nX = 'closed'\r\nENDPROC\r\n";
  button.objectCode = fixture::MethodObject({{"Click", {Assign("done"), Assign("open")}}}, {{"X"}});
  records.push_back(button);
  FormRecord text;
  text.className = text.baseClass = "textbox";
  text.objectName = "Text1";
  text.parent = "Form1.grdList.Column1";
  records.push_back(text);
  FormRecord closing;
  closing.platform = "COMMENT";
  closing.uniqueId = "RESERVED";
  closing.properties = "Arial, 0, 9, 5, 15, 12, 32, 3, 0\n";
  records.push_back(closing);
  return records;
}

TEST(ClassCode, AFormIsWrittenAsOneClassPerTopLevelObject) {
  for (std::uint16_t blockSize : {1, 33, 64}) {
    SCOPED_TRACE(blockSize);
    Decoded decoded = DecodePair(fixture::BuildFormPair(SmallForm(), blockSize), "CUST.SCX");
    ASSERT_TRUE(decoded.outcome.decoded) << decoded.screen;
    EXPECT_EQ(decoded.text,
              "* CUST.SCX.TVP\n"
              "DEFINE CLASS Dataenvironment AS dataenvironment\n"
              "\tTop = 0\n"
              "\tLeft = 0\n"
              "\tName = \"Dataenvironment\"\n"
              "\tADD OBJECT Cursor1 AS cursor WITH ;\n"
              "\t\tAlias = \"customer\", ;\n"
              "\t\tName = \"Cursor1\"\n"
              "ENDDEFINE\n"
              "*\n"
              "DEFINE CLASS Form1 AS form\n"
              "\t*-- ncount: Number of rows\n"
              "\tCaption = \"Customers\"\n"
              "\tcnote = \"\"\n"
              "\t_memberdata = \"<a>\" + CHR(13) + '\"' + \"b\" + '\"' + \"'[c]</a>\"\n"
              "\tName = \"Form1\"\n"
              "\tncount = .F.\n"
              "\tDIMENSION arows[1,0]\n"
              "\tADD OBJECT cmdOk AS okbutton OF ..\\libs\\controls.vcx WITH ;\n"
              "\t\tTop = 10, ;\n"
              "\t\tLeft = 20, ;\n"
              "\t\tName = \"cmdOk\"\n"
              "\tADD OBJECT grdList.Column1.Text1 AS textbox\n"
              "PROCEDURE refreshall\n"
              "ENDPROC\n"
              "PROCEDURE cmdOk.Click\n"
              "X = \"done\"\n"
              "X = \"open\"\n"
              "ENDPROC\n"
              "ENDDEFINE\n"
              "*\n"
              "* EOF CUST.SCX.TVP\n");
    // METHODS is compared line for line: the second statement differs.
    EXPECT_NE(decoded.information.find("   Form1: 3 objects, 1 methods, 2 statements, 1 of 2 agree\n"),
              std::string::npos)
        << decoded.information;
    EXPECT_NE(decoded.information.find("   Dataenvironment: 2 objects, 0 methods, 0 statements\n"), std::string::npos);
  }
}

TEST(ClassCode, AClassLibraryDeclaresItsProtectedAndHiddenMembers) {
  std::vector<FormRecord> records{fixture::FormHeaderRecord(true)};
  FormRecord head;
  head.className = "custom";
  head.baseClass = "custom";
  head.objectName = "engine";
  head.reserved1 = "Class";
  head.properties = "cstate = \"\"\r\nName = \"engine\"\r\n";
  head.protectedMembers = "cstate\r\nnsecret^\r\nstep\r\nreset^\r\n";
  head.reserved3 = "cstate\r\nnsecret\r\n*step \r\n*reset \r\n";
  head.objectCode = fixture::MethodObject({{"step", {Assign("a")}}, {"Init", {}}}, {{"X"}, {}});
  records.push_back(head);
  FormRecord member;
  member.className = member.baseClass = "timer";
  member.objectName = "tmrTick";
  member.parent = "engine";
  member.objectCode = fixture::MethodObject({{"Timer", {Assign("b")}}}, {{"Y"}});
  records.push_back(member);
  FormRecord deleted = member;
  deleted.objectName = "tmrGone";
  deleted.deleted = true;
  records.push_back(deleted);
  Decoded decoded = DecodePair(fixture::BuildFormPair(records), "LIB.VCX");
  ASSERT_TRUE(decoded.outcome.decoded) << decoded.screen;
  EXPECT_EQ(decoded.text,
            "* LIB.VCX.TVP\n"
            "DEFINE CLASS engine AS custom\n"
            "\tPROTECTED cstate\n"
            "\tHIDDEN nsecret\n"
            "\tcstate = \"\"\n"
            "\tName = \"engine\"\n"
            "\tnsecret = .F.\n"
            "\tADD OBJECT tmrTick AS timer\n"
            "PROTECTED PROCEDURE step\n"
            "X = \"a\"\n"
            "ENDPROC\n"
            "PROCEDURE Init\n"
            "ENDPROC\n"
            "HIDDEN PROCEDURE reset\n"
            "ENDPROC\n"
            "PROCEDURE tmrTick.Timer\n"
            "Y = \"b\"\n"
            "ENDPROC\n"
            "ENDDEFINE\n"
            "*\n"
            "* EOF LIB.VCX.TVP\n");
  EXPECT_NE(decoded.information.find("no METHODS to compare with"), std::string::npos) << decoded.information;
  EXPECT_NE(decoded.information.find("2 objects have compiled methods and empty METHODS."), std::string::npos);
}

// A large class library's text runs past 32,767 lines: the summary names
// the lines its markers stand on.
TEST(ClassCode, ErrorLinesOfALargeLibraryDoNotWrap) {
  std::vector<FormRecord> records{fixture::FormHeaderRecord(true)};
  for (const char* name : {"first", "second"}) {
    FormRecord head;
    head.className = head.baseClass = "custom";
    head.objectName = name;
    head.reserved1 = "Class";
    for (int i = 0; i < 20000; ++i) head.properties += "p" + std::to_string(i) + " = 0\r\n";
    head.objectCode = fixture::MethodObject({{"Init", {Assign("a")}}}, {{"X"}});
    head.objectCode.resize(head.objectCode.size() - 10);
    records.push_back(head);
  }
  Decoded decoded = DecodePair(fixture::BuildFormPair(records), "BIG.VCX", false);
  ASSERT_TRUE(decoded.outcome.decoded) << decoded.screen;
  std::vector<std::string> lines = testing_support::SplitLines(decoded.text);
  std::string expected = "* Errors by Line Number : ";
  int markers = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("*!* ")) continue;
    expected += (markers++ > 0 ? ", " : "") + std::to_string(i + 1);
  }
  ASSERT_EQ(markers, 2);
  EXPECT_GT(lines.size(), 40000u);
  EXPECT_NE(decoded.text.find(expected + "\n"), std::string::npos) << expected;
}

// A PARENT that names no record before it (a form renamed after its
// controls were written) stays with the last top-level object.
TEST(ClassCode, AParentThatNamesNothingStaysWithTheLastClass) {
  std::vector<FormRecord> records{fixture::FormHeaderRecord(false)};
  FormRecord form;
  form.className = form.baseClass = "form";
  form.objectName = "frmNew";
  records.push_back(form);
  FormRecord label;
  label.className = label.baseClass = "label";
  label.objectName = "lblTitle";
  label.parent = "frmOld.cntTop";
  records.push_back(label);
  Decoded decoded = DecodePair(fixture::BuildFormPair(records), "R.SCX", false);
  EXPECT_NE(decoded.text.find("DEFINE CLASS frmNew AS form\n\tADD OBJECT cntTop.lblTitle AS label\nENDDEFINE\n"),
            std::string::npos)
      << decoded.text;
}

// Compiled code that does not read, or memos outside the memo file, are
// marked in the text and counted as decoding errors; the rest is written.
TEST(ClassCode, DamageIsMarkedAndTheRestWritten) {
  std::vector<FormRecord> records = SmallForm();
  records[4].objectCode.resize(records[4].objectCode.size() - 10);
  fixture::FormPair pair = fixture::BuildFormPair(records);
  // The cursor's OBJNAME memo points past the memo file.
  std::size_t cursorRecord = pair.headerLength + 2 * pair.recordLength;
  fixture::Poke32(pair.table, cursorRecord + 1 + 8 + 10 + 3 * 4, 0x7FFFFFFF);
  Decoded decoded = DecodePair(pair, "CUST.SCX");
  ASSERT_TRUE(decoded.outcome.decoded);
  EXPECT_TRUE(decoded.outcome.decodingErrors);
  EXPECT_NE(decoded.text.find("*!* The compiled methods of cmdOk did not read ("), std::string::npos) << decoded.text;
  EXPECT_NE(decoded.text.find("*!* Record 3: a memo lies outside the memo file"), std::string::npos) << decoded.text;
  EXPECT_NE(decoded.text.find("* This File Contained 2 Possible Errors. Check Before Use!"), std::string::npos);
  EXPECT_NE(decoded.text.find("DEFINE CLASS Form1 AS form\n"), std::string::npos);
}

TEST(ClassCode, MethodsCompiledWithoutDebugInformationDecode) {
  std::vector<FormRecord> records = SmallForm();
  records[4].methods.clear();
  records[4].objectCode = fixture::MethodObject({{"Click", {Assign("done")}}}, {{"X"}}, true);
  Decoded decoded = DecodePair(fixture::BuildFormPair(records), "CUST.SCX");
  ASSERT_TRUE(decoded.outcome.decoded);
  EXPECT_FALSE(decoded.outcome.decodingErrors);
  EXPECT_NE(decoded.text.find("PROCEDURE cmdOk.Click\nX = \"done\"\nENDPROC\n"), std::string::npos) << decoded.text;
  EXPECT_NE(decoded.information.find("1 objects were compiled without debug information"), std::string::npos)
      << decoded.information;
}

TEST(ClassCode, TablesThatAreNoFormGetAVerdict) {
  fixture::FormPair pair = fixture::BuildFormPair(SmallForm());
  struct Case {
    const char* what;
    Bytes table;
    Bytes memo;
    const char* verdict;
  };
  Bytes screen2x = pair.table;
  screen2x[0] = 0xF5;
  screen2x[8] = 0xFF;  // and a header length past the end
  screen2x[9] = 0xFF;
  Bytes zeroBlocks = pair.memo;
  zeroBlocks[6] = zeroBlocks[7] = 0;
  std::vector<Case> cases = {
      {"empty table", {}, pair.memo, "CUST.SCX is a form that could not be read (table header past the end)."},
      {"2.x screen", screen2x, pair.memo, "CUST.SCX is a FoxPro 2.x screen table"},
      {"memo block size 0", pair.table, zeroBlocks, "CUST.SCX is a form that could not be read (memo block size 0)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::FormPair damaged{c.table, c.memo};
    Decoded decoded = DecodePair(damaged, "CUST.SCX");
    EXPECT_FALSE(decoded.outcome.decoded);
    EXPECT_TRUE(decoded.text.empty());
    EXPECT_NE(decoded.screen.find(c.verdict), std::string::npos) << decoded.screen;
  }
}

TEST(ClassCode, StatementsCompareWithoutCaseSpacingQuotesOrComments) {
  struct Case {
    const char* source;
    const char* decoded;
    bool same;
  };
  const Case cases[] = {
      {"this.Caption = 'Ok'  && set", "THIS.CAPTION = \"Ok\"", true},
      {"x = [a b]", "X = \"a b\"", true},
      {"a[1] = 2", "A[1] = 2", true},
      {"x = 'Ok'", "X = \"OK\"", false},
      {"REPL x WITH 1", "REPLACE X WITH 1", true},
      {"LPARAMETER a, b", "LPARAMETERS A, B", true},
      {"WAIT 'x'", "WAIT \"x\"", true},
      {"ENDPROC", "ENDPROC", true},
      {"IF !EOF() .AND. x <> 1", "IF NOT EOF() AND X#1", true},
      {"IF a != [b]", "IF A#\"b\"", true},
      {"IF EOF()", "IF NOT EOF()", false},
      {"x = 4 + 32", "X = 36", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form::ComparableStatement(c.source) == form::ComparableStatement(c.decoded), c.same) << c.source;
  }
}

}  // namespace
