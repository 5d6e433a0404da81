#include "decode/keyword_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using decode::NameText;
using fxp::DecodeContext;

using Lookup = NameText (*)(DecodeContext&, std::uint8_t);

struct WordCase {
  const char* table;
  Lookup lookup;
  int code;
  std::string word;
  bool error;
};

TEST(KeywordTables, WordsMarkersAndTheirErrorFlag) {
  const WordCase cases[] = {
      {"command", decode::CommandWord, 0x00, " UNK_C:$00", true},
      {"command", decode::CommandWord, 0x01, "!", false},
      {"command", decode::CommandWord, 0x31, "ON", false},
      {"command", decode::CommandWord, 0x7B, "ON", false},
      {"command", decode::CommandWord, 0x77, "ENDPRINTJO", false},
      {"command", decode::CommandWord, 0x88, "FILER", false},
      {"command", decode::CommandWord, 0x54, " UNK_C:$54", true},
      {"command", decode::CommandWord, 0x8F, " UNK_C:$8F", true},
      {"command", decode::CommandWord, 0xFF, " UNK_C:$FF", true},
      {"clause", decode::ClauseWord, 0x00, " UNK_E:$00", true},
      {"clause", decode::ClauseWord, 0x02, "(", false},
      {"clause", decode::ClauseWord, 0x03, "(", false},
      {"clause", decode::ClauseWord, 0x01, "$", false},
      {"clause", decode::ClauseWord, 0x13, "$", false},
      {"clause", decode::ClauseWord, 0x15, "$", false},
      {"clause", decode::ClauseWord, 0x2F, "ENVIRONMEN", false},
      {"clause", decode::ClauseWord, 0xE4, "AUTOMATIC", false},
      {"clause", decode::ClauseWord, 0xAB, "INFO", false},
      {"clause", decode::ClauseWord, 0xE5, " UNK_E:$E5", true},
      {"clause", decode::ClauseWord, 0xF3, " UNK_E:$F3", true},
      {"set", decode::SetWord, 0x00, " UNK_S:$00", true},
      {"set", decode::SetWord, 0x07, "COLOR", false},
      {"set", decode::SetWord, 0x45, "DEVELOPMEN", false},
      {"set", decode::SetWord, 0x5F, "MULTILOCKS", false},
      {"set", decode::SetWord, 0x60, " UNK_S:$60", true},
      {"set", decode::SetWord, 0x70, " UNK_S:$70", true},
      {"function", decode::FunctionWord, 0x00, " UNK_F:$00", true},
      {"function", decode::FunctionWord, 0x18, " UNK_F:$18", true},
      {"function", decode::FunctionWord, 0x19, "ABS", false},
      {"function", decode::FunctionWord, 0x2F, ".F.", false},
      {"function", decode::FunctionWord, 0x65, ".T.", false},
      {"function", decode::FunctionWord, 0x67, "-", false},
      {"function", decode::FunctionWord, 0x94, "PRINTSTATU", false},
      {"function", decode::FunctionWord, 0xE2, "FCHSIZE", false},
      {"function", decode::FunctionWord, 0xAE, " UNK_F:$AE", true},
      {"function", decode::FunctionWord, 0xF0, " UNK_F:$F0", true},
      {"sysvar", decode::SystemVariableWord, 0x00, "ALIGNMENT", false},
      {"sysvar", decode::SystemVariableWord, 0x1D, "CLIPTEXT", false},
      {"sysvar", decode::SystemVariableWord, 0x1E, "UNK_V:$1E", true},
      {"sysvar", decode::SystemVariableWord, 0x20, "UNK_V:$20", true},
      {"sysvar", decode::SystemVariableWord, 0x2A, "UNK_V:$2A", true},
      {"sysvar", decode::SystemVariableWord, 0xAB, "UNK_V:$AB", true},
  };
  for (const WordCase& c : cases) {
    DecodeContext context;
    NameText word = c.lookup(context, static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(word.Str(), c.word) << c.table << " " << std::hex << c.code;
    EXPECT_EQ(context.lineError, c.error) << c.table << " " << std::hex << c.code;
  }
}

TEST(KeywordTables, EveryWordFitsTenCharactersAndEveryCodeAnswers) {
  // Markers and words alike fit a name text; no code of any byte value
  // leaves a lookup without a result.
  for (int code = 0; code < 256; ++code) {
    DecodeContext context;
    for (Lookup lookup : {decode::CommandWord, decode::ClauseWord, decode::SetWord,
                          decode::FunctionWord, decode::SystemVariableWord}) {
      context.lineError = false;
      NameText word = lookup(context, static_cast<std::uint8_t>(code));
      // MACRO outside SAVE, RESTORE and PLAY is empty by design.
      if (code == 0xCD && lookup == decode::ClauseWord) continue;
      EXPECT_FALSE(word.Empty()) << std::hex << code;
      EXPECT_EQ(context.lineError, word.View().find("UNK_") != std::string_view::npos)
          << std::hex << code;
    }
  }
}

struct ClauseCase {
  std::uint8_t command;
  std::uint8_t setKeyword;
  std::uint8_t code;
  std::string word;
  bool colour;
  bool noDelimiters;
  bool note;
};

TEST(KeywordTables, ClauseContextRules) {
  const ClauseCase cases[] = {
      // BROWSE field options become their short forms in BROWSE only.
      {0x09, 0, 0x3E, ":H", false, false, false},
      {0x09, 0, 0x5F, ":B", false, false, false},
      {0x09, 0, 0x30, ":E", false, false, false},
      {0x09, 0, 0x56, ":P", false, false, false},
      {0x09, 0, 0x76, ":V", false, false, false},
      {0x09, 0, 0x8C, ":W", false, false, false},
      {0x09, 0, 0x35, "FIELDS", false, false, false},
      {0x17, 0, 0x3E, "HEADING", false, false, false},
      {0x17, 0, 0x5F, "RANGE", false, false, false},
      // MACRO is a keyword only in SAVE, RESTORE and PLAY.
      {0x44, 0, 0xCD, "MACRO", false, false, false},
      {0x40, 0, 0xCD, "MACRO", false, false, false},
      {0x81, 0, 0xCD, "MACRO", false, false, false},
      {0x51, 0, 0xCD, "", false, true, false},
      // Colour context: COLOR anywhere, TO only in SET COLOR.
      {0x04, 0, 0x8D, "COLOR", true, false, false},
      {0x47, 0x07, 0x70, "TO", true, false, false},
      {0x47, 0x0B, 0x70, "TO", false, false, false},
      {0x4A, 0, 0x70, "TO", false, false, false},
      // Syntax notes: the word is still returned.
      {0x4B, 0, 0x03, "(", false, false, true},
      {0x08, 0, 0x03, "(", false, false, true},
      {0x7D, 0, 0x78, "WHILE", false, false, true},
      {0x4B, 0, 0x78, "WHILE", false, false, false},
      {0x7D, 0, 0x03, "(", false, false, false},
  };
  for (const ClauseCase& c : cases) {
    DecodeContext context;
    context.lineCommand = c.command;
    context.setKeyword = c.setKeyword;
    NameText word = decode::ClauseWord(context, c.code);
    std::string label = "command " + std::to_string(c.command) + " code " + std::to_string(c.code);
    EXPECT_EQ(word.Str(), c.word) << label;
    EXPECT_EQ(context.colourContext, c.colour) << label;
    EXPECT_EQ(context.noDelimiters, c.noDelimiters) << label;
    EXPECT_EQ(context.lineError, c.note) << label;
    EXPECT_EQ(context.lineNote.Str(),
              c.note ? "&& PROBABLE ERROR: Verify syntactical sequence!" : "")
        << label;
  }
}

TEST(KeywordTables, ColourContextLastsUntilTheNextClauseLookup) {
  DecodeContext context;
  context.lineCommand = 0x04;
  decode::ClauseWord(context, 0x8D);
  EXPECT_TRUE(context.colourContext);
  decode::CommandWord(context, 0x04);
  decode::FunctionWord(context, 0x19);
  EXPECT_TRUE(context.colourContext);
  decode::ClauseWord(context, 0x07);
  EXPECT_FALSE(context.colourContext);

  context.noDelimiters = true;
  decode::ClauseWord(context, 0x56);
  EXPECT_TRUE(context.noDelimiters) << "only the expression decoder clears it";
}

TEST(KeywordTables, FoxPro2OnlyLookups) {
  const WordCase cases[] = {
      {"second page", decode::SecondPageFunctionWord, 0x09, "OBJNUM", false},
      {"second page", decode::SecondPageFunctionWord, 0x16, "LOCFILE", false},
      {"second page", decode::SecondPageFunctionWord, 0x46, "DESCENDING", false},
      {"second page", decode::SecondPageFunctionWord, 0x00, " UNK_G:$00", true},
      {"second page", decode::SecondPageFunctionWord, 0xF0, " UNK_G:$F0", true},
      {"menu", decode::MenuNameWord, 0x02, "MSYSMENU", false},
      {"menu", decode::MenuNameWord, 0x87, "MST_SP300", false},
      {"menu", decode::MenuNameWord, 0x40, "UNK_M:$40", true},
      {"menu", decode::MenuNameWord, 0x88, "UNK_M:$88", true},
  };
  for (const WordCase& c : cases) {
    DecodeContext context;
    context.format = fxp::CompiledFormat::FoxPro2;
    NameText word = c.lookup(context, static_cast<std::uint8_t>(c.code));
    EXPECT_EQ(word.Str(), c.word) << c.table << " " << std::hex << c.code;
    EXPECT_EQ(context.lineError, c.error) << c.table << " " << std::hex << c.code;
  }
}

TEST(KeywordTables, OperatorWordsInBothFormats) {
  // FE 2B operator words are clause words with their side effects; FE F2
  // keeps the operator codes but has no other clause word inside
  // expressions.
  for (fxp::CompiledFormat format : {fxp::CompiledFormat::FoxPro1, fxp::CompiledFormat::FoxPro2}) {
    DecodeContext context;
    context.format = format;
    context.colourContext = true;
    EXPECT_EQ(decode::OperatorWord(context, 0x06).Str(), "+");
    EXPECT_EQ(decode::OperatorWord(context, 0x14).Str(), "==");
    EXPECT_EQ(decode::OperatorWord(context, 0x0A).Str(), ".NOT.");
    EXPECT_FALSE(context.colourContext);
    EXPECT_FALSE(context.lineError);
    context.lineCommand = 0x4B;
    EXPECT_EQ(decode::OperatorWord(context, 0x03).Str(), "(");
    EXPECT_EQ(context.lineNote.Str(), "&& PROBABLE ERROR: Verify syntactical sequence!");
  }
  DecodeContext fe2b;
  EXPECT_EQ(decode::OperatorWord(fe2b, 0x8D).Str(), "COLOR");
  EXPECT_TRUE(fe2b.colourContext);
  DecodeContext fe2;
  fe2.format = fxp::CompiledFormat::FoxPro2;
  EXPECT_EQ(decode::OperatorWord(fe2, 0x8D).Str(), " UNK_E:$8D");
  EXPECT_TRUE(fe2.lineError);
}

}  // namespace
