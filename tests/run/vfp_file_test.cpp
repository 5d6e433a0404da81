// The per-file run over Visual FoxPro programs built by the fixture library:
// the version line, the main program, procedures and classes framed in
// source order, the information file, and the files that get a verdict
// instead of being decoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings.h"
#include "support/decode_harness.h"
#include "support/fxp_builder.h"
#include "support/vfp_builder.h"

namespace {

using fixture::Bytes;
using fixture::Join;
using fixture::Quoted;
using fixture::Record2;
using fixture::U16;
using testing_support::DecodeInMemory;

struct VfpFileTest : ::testing::Test {
  void SetUp() override { settings::TheSettings() = settings::Settings{}; }
  void TearDown() override { settings::TheSettings() = settings::Settings{}; }
};

// A class block's entry for method `index` (1-based) of the procedure table.
Bytes MethodEntry(std::uint8_t command, std::uint32_t index) {
  return Join(U16(10), command, 0xE9, 0x00, fixture::U32(index), 0xFE);
}

// The main program, a procedure between the classes in the table, a class
// with a property, a PROTECTED and a HIDDEN method, and an OLEPUBLIC class
// without methods.
fixture::Vfp Program() {
  fixture::Vfp program;
  program.main.names = {"LOFORM", "CUSTOMER_NAME_OF_THE_ORDER"};
  program.main.lines = {Record2(0x54, fixture::Name(1), 0x10, fixture::Expr(Quoted("x"))), Record2(0x42)};
  program.procedures = {
      {"Helper", 0, 0xFFFF, {{Record2(0xAF, fixture::Name(0))}, {"TNVALUE"}}},
      {"Init", 1, 0, {{Record2(0x42, fixture::Expr(0x61))}, {}}},
      {"Refresh", 1, 0, {{Record2(0x42)}, {}}},
  };
  program.classes = {
      {"OrderForm", "frmBase:C:\\APP\\FORMS.VCX", 0,
       {{Record2(0x54, fixture::Name(0), 0x10, fixture::Expr(Quoted("Orders"))), MethodEntry(0xA3, 2),
         MethodEntry(0x9E, 3)},
        {"CAPTION"}}},
      {"Server", "Session", 1, {}},
  };
  return program;
}

TEST_F(VfpFileTest, ProgramsAndClassesAreFramedInSourceOrder) {
  testing_support::MemoryDecode outcome = DecodeInMemory(fixture::BuildVfp(Program()), "ORDERS.FXP");
  EXPECT_EQ(outcome.endCode, -1) << outcome.screen;
  EXPECT_NE(outcome.screen.find("ORDERS.FXP was complied with Visual FoxPro, compiler release $20\n"),
            std::string::npos)
      << outcome.screen;
  EXPECT_EQ(outcome.decoded,
            "* ORDERS.TVP\n"
            "CUSTOMER_NAME_OF_THE_ORDER = \"x\"\n"
            "RETURN\n"
            "********************\n"
            "PROCEDURE Helper\n"
            "LPARAMETERS TNVALUE\n"
            "ENDPROC\n"
            "*\n"
            "********************\n"
            "DEFINE CLASS OrderForm AS frmBase OF C:\\APP\\FORMS.VCX\n"
            "CAPTION = \"Orders\"\n"
            "PROTECTED PROCEDURE Init\n"
            "RETURN .T.\n"
            "ENDPROC\n"
            "HIDDEN PROCEDURE Refresh\n"
            "RETURN\n"
            "ENDPROC\n"
            "ENDDEFINE\n"
            "*\n"
            "********************\n"
            "DEFINE CLASS Server AS Session OLEPUBLIC\n"
            "ENDDEFINE\n"
            "*\n"
            "* EOF ORDERS.TVP\n");
}

TEST_F(VfpFileTest, InformationFileListsEveryBlockWithItsWholeNames) {
  settings::TheSettings().informationFile = true;
  testing_support::MemoryDecode outcome = DecodeInMemory(fixture::BuildVfp(Program()), "ORDERS.FXP");
  const std::string& info = outcome.information;
  EXPECT_NE(info.find("Version: VFP $20\n"), std::string::npos) << info;
  EXPECT_NE(info.find("The program was compiled with Visual FoxPro.\n"
                      "It was compiled from C:\\APP\\PROG.PRG.\n"
                      "Debugging info was included in the compiled file.\n"
                      "There were 16 original lines of code.\n"
                      "3 procedures and methods, 2 classes.\n"),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("> The main program contained the following variable names:\n"
                      "   CUSTOMER_NAME_OF_THE_ORDER\n   LOFORM\n\n"),
            std::string::npos)
      << info;
  EXPECT_NE(info.find("> HELPER contained the following variable names:\n   TNVALUE\n\n"), std::string::npos);
  EXPECT_NE(info.find("> ORDERFORM contained the following variable names:\n   CAPTION\n\n"), std::string::npos);
  EXPECT_NE(info.find("> ORDERFORM.INIT contained no variable names.\n"), std::string::npos);
  EXPECT_NE(info.find("* EOF ORDERS.MAP\n"), std::string::npos);
}

TEST_F(VfpFileTest, HeaderlessObjectDecodesOnlyWhenItsLayoutIsExact) {
  fixture::Vfp program = Program();
  program.headerless = true;
  Bytes bytes = fixture::BuildVfp(program);
  testing_support::MemoryDecode exact = DecodeInMemory(bytes, "P.FXP");
  EXPECT_NE(exact.screen.find("P.FXP was complied with Visual FoxPro (an object without file header)\n"),
            std::string::npos)
      << exact.screen;
  EXPECT_NE(exact.decoded.find("DEFINE CLASS OrderForm AS frmBase OF C:\\APP\\FORMS.VCX\n"), std::string::npos);

  bytes.push_back(0);
  testing_support::MemoryDecode longer = DecodeInMemory(bytes, "P.FXP");
  EXPECT_EQ(longer.screen, "\nP.FXP is a file of unknown type.\n");
  EXPECT_EQ(longer.decoded, "");
}

TEST_F(VfpFileTest, AnEncryptedFileGetsItsVerdict) {
  Bytes encrypted = {0xFE, 0xF2, 0xEE, 0x4D, 0x46, 0x1A, 0x1F, 0x22};
  encrypted.resize(300, 0x5A);
  testing_support::MemoryDecode outcome = DecodeInMemory(encrypted, "P.FXP");
  EXPECT_EQ(outcome.endCode, -1);
  EXPECT_EQ(outcome.screen, "\nP.FXP is an encrypted Visual FoxPro file.\nNo known disassembler is available.\n");
  EXPECT_EQ(outcome.decoded, "") << "no output is opened";
}

// A damaged or cut file is never a clean decode: it ends as a read past the
// end, with "Disk Read Error", before any output is opened.
TEST_F(VfpFileTest, DamagedAndCutFilesEndAsAReadPastTheEnd) {
  Bytes damaged = fixture::BuildVfp(Program());
  fixture::Poke32(damaged, 0x29 + 0x18, 0x7FFFFFF0);  // the line table far past the end
  Bytes cut = fixture::BuildVfp(Program());
  cut.resize(cut.size() / 2);
  struct Case {
    const char* label;
    const Bytes& bytes;
  };
  const Case cases[] = {{"line table past the end", damaged}, {"cut in half", cut}};
  for (const Case& c : cases) {
    testing_support::MemoryDecode outcome = DecodeInMemory(c.bytes, "P.FXP");
    EXPECT_EQ(outcome.endCode, 100) << c.label;  // Disk Read Error
    EXPECT_TRUE(outcome.runTimeError) << c.label;
    EXPECT_NE(outcome.screen.find("P.FXP was complied with Visual FoxPro, compiler release $20\nP.FXP is damaged ("),
              std::string::npos)
        << c.label << outcome.screen;
    EXPECT_EQ(outcome.decoded, "") << c.label;
  }
}

}  // namespace

namespace {

TEST_F(VfpFileTest, IndentTakesInWithAndTryBlocks) {
  settings::TheSettings().indent = true;
  Bytes jump = Join(0xF9, 0x05, U16(0x10));
  fixture::Vfp program;
  program.main.names = {"LOFORM", "CAPTION"};
  program.main.lines = {
      Record2(0xBA, jump),
      Record2(0xA6, fixture::Name(0), jump),
      Record2(0x54, 0xE2, fixture::Name(1), 0x10, fixture::Expr(Quoted("t"))),
      Record2(0xA7),
      Record2(0xBB, jump),
      Record2(0x25, fixture::Expr(fixture::Name(0)), jump),
      Record2(0x42),
      Record2(0x1E),
      Record2(0xBE),
  };
  testing_support::MemoryDecode outcome = DecodeInMemory(fixture::BuildVfp(program), "P.FXP");
  EXPECT_EQ(outcome.decoded,
            "* P.TVP\n"
            "TRY\n"
            "\tWITH LOFORM\n"
            "\t\t.CAPTION = \"t\"\n"
            "\tENDWITH\n"
            "CATCH\n"
            "\tIF LOFORM\n"
            "\t\tRETURN\n"
            "\tENDIF\n"
            "ENDTRY\n"
            "* EOF P.TVP\n");
}

}  // namespace
