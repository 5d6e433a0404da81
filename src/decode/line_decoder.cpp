#include "decode/line_decoder.h"

#include "decode/expression.h"
#include "decode/keyword_tables.h"
#include "decode/literals.h"
#include "decode/name_table.h"
#include "decode/operand_order.h"
#include "fxp/reader.h"
#include "output/output.h"
#include "platform/run_end.h"
#include "settings/settings.h"
#include "text/string_utils.h"

namespace decode {
namespace {

// Command codes with a treatment of their own.
constexpr std::uint8_t kCommandText = 0x01;
constexpr std::uint8_t kCommandPrint = 0x02;       // ?
constexpr std::uint8_t kCommandPrintMore = 0x03;   // ??
constexpr std::uint8_t kCommandDisplay = 0x17;
constexpr std::uint8_t kCommandList = 0x2B;
constexpr std::uint8_t kCommandSet = 0x47;
constexpr std::uint8_t kCommandNoWord = 0x54;
constexpr std::uint8_t kCommandSelect = 0x6F;  // FE F2: SELECT of a query
constexpr std::uint8_t kSelectStar = 0xD4;     // its "*"
constexpr std::uint8_t kCommandVerbatim = 0xFB;

// Tokens of the token stream.
constexpr std::uint8_t kTokenOpen = 0x02;
constexpr std::uint8_t kTokenClose = 0x03;
constexpr std::uint8_t kTokenComma = 0x07;
constexpr std::uint8_t kTokenAssign = 0x10;
constexpr std::uint8_t kTokenSystemVariable = 0xED;
constexpr std::uint8_t kTokenAlias = 0xF4;
constexpr std::uint8_t kTokenArea = 0xF5;
constexpr std::uint8_t kTokenArrayName = 0xF6;
constexpr std::uint8_t kTokenName = 0xF7;
constexpr std::uint8_t kTokenByteNumber = 0xF8;
constexpr std::uint8_t kTokenWordNumber = 0xF9;
constexpr std::uint8_t kTokenDecimalNumber = 0xFA;
constexpr std::uint8_t kTokenString = 0xFB;
constexpr std::uint8_t kTokenExpression = 0xFC;

// Later tokens at statement level.
constexpr std::uint8_t kTokenFixedPoint = 0xE7;
constexpr std::uint8_t kTokenLongNumber = 0xE9;
constexpr std::uint8_t kTokenMenuName = 0xEC;
// The byte that ends every FE F2 record.
constexpr std::uint8_t kRecordEnd = 0xFE;
// The bytes of a jump (F9 05 and its distance) between a condition and the
// record's end byte.
constexpr std::int64_t kJumpBytes = 4;

constexpr std::uint8_t kTextLineEnd = 0x0A;
// A whole text line of IF, CASE or DO WHILE keeps its jump behind the text.
constexpr std::uint8_t kTextJump = 0xF9;
constexpr std::int64_t kTextJumpSize = 4;
constexpr std::size_t kMovedClauseWindow = 255;

// The length word, the command code and the final byte: a record shorter
// than that is malformed, and its tokens are taken to end right after the
// command code so that the record still ends after where it started.
constexpr std::int64_t kSmallestRecordEnd = 3;

void Append(decode::DecodeContext& context, std::string_view text) {
  text::AppendShort(context.lineText, text, context.lineText);
}

void AppendSpaced(decode::DecodeContext& context, std::string_view text) {
  // As appending " " and then the text, with the same cut.
  text::LongText& line = context.lineText;
  if (line.length < text::LongText::capacity) line.chars[line.length++] = ' ';
  text::AppendUpToNul(line, text);
}

void ResetLine(decode::DecodeContext& context) {
  context.lineText.Clear();
  context.lineNote.Clear();
  context.movedClause.Clear();
  context.colourClauseStart = 0;
  context.lineError = false;
  context.colourContext = false;
  context.noDelimiters = false;
  context.setKeyword = 0;
  context.clauseObject = 0;
  context.openSubscript = false;
  context.openRgb = false;
}

bool IsTextLineStop(std::uint8_t byte) {
  return byte == kTextLineEnd || (byte >= 0xF0 && byte <= 0xFD);
}

// A stored source line: its bytes up to the line end or a code byte. As
// everywhere in the line buffer, a NUL byte adds nothing.
void CopyTextLine(decode::DecodeContext& context) {
  fxp::FxpReader& reader = *context.reader;
  context.currentToken = fxp::ReadByte(reader);
  do {
    char c = static_cast<char>(context.currentToken);
    Append(context, std::string_view(&c, 1));
    context.currentToken = fxp::ReadByte(reader);
  } while (!IsTextLineStop(context.currentToken));
}

// The whole source line, any byte included: it runs to the record's last
// byte, which is the line end, or to the jump in front of it.
void CopyWholeTextLine(decode::DecodeContext& context, std::int64_t end) {
  fxp::FxpReader& reader = *context.reader;
  std::int64_t textStart = fxp::Position(reader);
  std::int64_t textEnd = end;
  if (end - kTextJumpSize >= textStart) {
    fxp::Seek(reader, end);
    std::uint8_t last = fxp::ReadByte(reader);
    fxp::Seek(reader, end - kTextJumpSize);
    if (last != kTextLineEnd && fxp::ReadByte(reader) == kTextJump) textEnd = end - kTextJumpSize;
    fxp::Seek(reader, textStart);
  }
  while (fxp::Position(reader) < textEnd) {
    char c = static_cast<char>(fxp::ReadByte(reader));
    Append(context, std::string_view(&c, 1));
  }
}

// "?" and "??" may carry a leading number that is not part of the source.
void SkipLeadingNumber(decode::DecodeContext& context) {
  fxp::FxpReader& reader = *context.reader;
  std::uint8_t byte = fxp::ReadByte(reader);
  if (byte == kTokenByteNumber) {
    DecodeByteNumber(context);
  } else if (byte == kTokenWordNumber) {
    DecodeWordNumber(context);
  } else {
    fxp::Seek(reader, fxp::Position(reader) - 1);
  }
}

// The COLOR clause and its operands go to the end of the line, behind the
// clauses that followed it in the compiled order.
void MoveColourClause(decode::DecodeContext& context) {
  std::string_view window = context.lineText.View();
  if (window.size() > kMovedClauseWindow) window = window.substr(0, kMovedClauseWindow);
  std::size_t drop = static_cast<std::size_t>(context.colourClauseStart) + 1;
  context.movedClause = drop < window.size() ? window.substr(drop) : std::string_view();
  context.lineText.Cut(context.colourClauseStart);
  context.colourClauseStart = 0;
}

// Among the later tokens: the clause code of RGB( and the close of a
// subscript that the source wrote a[i]. COLOR and SCHEME have each format's
// own codes.
constexpr std::uint8_t kTokenRgb = 0x42;
constexpr std::uint8_t kTokenSubscriptClose = 0x16;

bool ContinuesColourClause(const decode::DecodeContext& context, std::uint8_t token) {
  if (token == kTokenComma || token == kTokenByteNumber || token == kTokenExpression) return true;
  return token == context.rules.schemeClause || (context.rules.laterTokens && token == kTokenRgb);
}

// The colour list after RGB( ends with the first token that does not go on
// with it; its closing bracket is not stored.
void CloseRgb(decode::DecodeContext& context) {
  if (!context.openRgb) return;
  context.openRgb = false;
  Append(context, ")");
}

// FE F2 clause codes 02 and 03 are ALIAS and ALL in most commands; a word
// that is a bracket joins the text without a space, as in FE 2B lines.
void AppendClause(decode::DecodeContext& context, std::uint8_t token) {
  text::NameText word = ClauseWord(context, token);
  if (word == "(" || word == ")") {
    Append(context, word.View());
  } else {
    AppendSpaced(context, word.View());
  }
}

// The statement-level tokens that the later tokens read their own way;
// false for the others.
bool DecodeLaterToken(decode::DecodeContext& context, std::uint8_t token) {
  if (context.openSubscript && (token == kTokenClose || token == kTokenSubscriptClose)) {
    context.openSubscript = false;
    Append(context, ")");
    return true;
  }
  switch (token) {
    case kTokenOpen:
    case kTokenClose:
      AppendClause(context, token);
      return true;
    case kTokenAssign: {
      // 10 is "=" but for ON ERROR, whose first clause it is.
      text::NameText word = ClauseWord(context, token);
      if (word == "=") {
        Append(context, " =");
      } else {
        AppendSpaced(context, word.View());
      }
      return true;
    }
    case kTokenArrayName:
      AppendSpaced(context, ReadNameRef(context).View());
      Append(context, "(");
      context.openSubscript = true;
      return true;
    case kTokenRgb: {
      if (context.openRgb) {
        // A second colour list: the comma before it separates the two.
        bool separated = context.lineText.Length() > 0 && context.lineText[context.lineText.Length() - 1] == ',';
        if (separated) context.lineText.Cut(context.lineText.Length() - 1);
        CloseRgb(context);
        if (separated) Append(context, ",");
      }
      text::NameText word = ClauseWord(context, token);
      AppendSpaced(context, word.View());
      context.openRgb = word == "RGB(";
      return true;
    }
    default:
      return false;
  }
}

// The byte at the reading position, left unread.
std::uint8_t PeekByte(fxp::FxpReader& reader) {
  std::int64_t at = fxp::Position(reader);
  std::uint8_t byte = fxp::ReadByte(reader);
  fxp::Seek(reader, at);
  return byte;
}

void DecodeToken(decode::DecodeContext& context) {
  fxp::FxpReader& reader = *context.reader;
  std::uint8_t token = context.currentToken;
  if (context.rules.laterTokens && DecodeLaterToken(context, token)) return;
  if (token == context.rules.colourClause) {
    context.colourClauseStart = static_cast<std::uint16_t>(context.lineText.Length());
    AppendSpaced(context, ClauseWord(context, token).View());
    return;
  }
  switch (token) {
    case kTokenOpen:
      Append(context, "(");
      return;
    case kTokenClose:
      Append(context, ")");
      return;
    case kTokenComma:
      Append(context, ",");
      return;
    case kTokenAssign:
      Append(context, " =");
      return;
    case kTokenSystemVariable: {
      std::uint8_t code = fxp::ReadByte(reader);
      Append(context, " _");
      Append(context, SystemVariableWord(context, code).View());
      return;
    }
    case kTokenAlias: {
      text::ShortText alias = ReadAliasRef(context);
      AppendSpaced(context, alias.View());
      // SELECT alias.* stores the star as the clause after the bare alias.
      if (context.rules.laterTokens && context.lineCommand == kCommandSelect && alias.Length() > 0 &&
          alias[alias.Length() - 1] == '.' && PeekByte(reader) == kSelectStar) {
        fxp::ReadByte(reader);
        Append(context, "*");
      }
      return;
    }
    case kTokenArea:
      AppendSpaced(context, ReadAreaRef(context).View());
      return;
    case kTokenArrayName:
      AppendSpaced(context, ReadNameRef(context).View());
      Append(context, "(");
      return;
    case kTokenName:
      AppendSpaced(context, ReadNameRefView(context));
      return;
    case kTokenByteNumber: {
      // DISPLAY and LIST store a number here that the source did not spell.
      text::ShortText number = DecodeByteNumber(context);
      if (context.lineCommand != kCommandDisplay && context.lineCommand != kCommandList) {
        AppendSpaced(context, number.View());
      }
      return;
    }
    case kTokenWordNumber:
      DecodeWordNumber(context);
      return;
    case kTokenDecimalNumber:
      AppendSpaced(context, DecodeDecimalNumber(context).View());
      return;
    case kTokenString:
      AppendSpaced(context, ReadCountedString(context).View());
      return;
    case kTokenExpression:
      DecodeExpression(context);
      return;
    case kTokenFixedPoint:
      if (!context.rules.laterTokens) break;
      AppendSpaced(context, DecodeFixedPoint(context).View());
      return;
    case kTokenLongNumber:
      if (!context.rules.laterTokens) break;
      AppendSpaced(context, DecodeLongNumber(context).View());
      return;
    case kTokenMenuName:
      if (!context.rules.laterTokens) break;
      Append(context, " _");
      Append(context, MenuNameWord(context, fxp::ReadByte(reader)).View());
      return;
    default:
      break;
  }
  AppendSpaced(context, ClauseWord(context, token).View());
}

void FinishLine(decode::DecodeContext& context) {
  text::LongText& line = context.lineText;
  // Most lines begin with their command word and end in a word or sign:
  // the trims are asked for only where there is something to trim.
  auto blankAt = [&line](std::size_t i) { return static_cast<unsigned char>(line.chars[i]) <= 0x20; };
  if (context.lineCommand != kCommandVerbatim && line.length > 0 && blankAt(0)) text::TrimLeftText(line, line);
  // The two separating blanks alone would be trimmed again at once.
  if (!context.movedClause.Empty() || !context.lineNote.Empty()) {
    Append(context, " ");
    Append(context, context.movedClause.View());
    Append(context, " ");
    Append(context, context.lineNote.View());
  }
  if (line.length > 0 && blankAt(line.length - 1u)) text::TrimRightText(line, line);

  // A failed write ends the run in the output itself, as a write error.
  int level = context.settings != nullptr && context.settings->indent
                  ? IndentLevel(context.indent, context.lineCommand, line.View())
                  : 0;
  if (level > 0) {
    output::WriteLine(*context.output, std::string(static_cast<std::size_t>(level), '\t') + line.Str());
  } else {
    output::WriteLine(*context.output, line.View());
  }
  ++context.lineCount;
  if (context.lineError) decode::RecordErrorLine(context);
}

}  // namespace

void DecodeLine(decode::DecodeContext& context) {
  platform::CheckUserBreak();
  fxp::FxpReader& reader = *context.reader;
  ResetLine(context);

  std::int64_t start = fxp::Position(reader);
  std::int32_t length = fxp::ReadWord(reader);
  std::int64_t end = fxp::Position(reader) + length - 3;
  if (end < start + kSmallestRecordEnd) end = start + kSmallestRecordEnd;

  context.currentToken = fxp::ReadByte(reader);
  context.lineCommand = context.currentToken;

  switch (context.lineCommand) {
    case kCommandText:
      if (context.rules.wholeTextLines) {
        CopyWholeTextLine(context, end);
      } else {
        CopyTextLine(context);
      }
      fxp::Seek(reader, end);
      break;
    case kCommandSet:
      text::ShortToText("SET", context.lineText);
      if (fxp::Position(reader) < end) {
        context.setKeyword = fxp::ReadByte(reader);
        AppendSpaced(context, SetWord(context, context.setKeyword).View());
      }
      break;
    case kCommandNoWord:
      break;
    case kCommandVerbatim:
      text::ShortToText(ReadCountedString(context).View(), context.lineText);
      break;
    default:
      text::ShortToText(CommandWord(context, context.lineCommand).View(), context.lineText);
      break;
  }

  if (context.lineCommand == kCommandPrint || context.lineCommand == kCommandPrintMore) {
    SkipLeadingNumber(context);
  }

  LinePieces pieces;
  // The format's rule is tested here as well so that a format whose operands
  // never move makes no call per line.
  bool mayReorder = context.rules.operandsAfterClauses && MayReorder(context);
  // The 2.x compilers sometimes end a record early (an IF whose jump was
  // never written): the end byte stands where the jump belongs, and the four
  // bytes from there to the record's length are left over, not tokens.
  const bool mayEndAtJump = context.rules.recordEndsAtJump;
  bool endedAtJump = false;
  while (fxp::Position(reader) < end) {
    context.currentToken = fxp::ReadByte(reader);
    if (mayEndAtJump && context.currentToken == kRecordEnd && fxp::Position(reader) + kJumpBytes == end + 1) {
      endedAtJump = true;
      break;
    }
    // Only an open colour list or COLOR clause asks whether the token goes
    // on with it.
    if ((context.openRgb || context.colourClauseStart != 0) && !ContinuesColourClause(context, context.currentToken)) {
      CloseRgb(context);
      if (context.colourClauseStart != 0) MoveColourClause(context);
    }
    if (mayReorder) NotePiece(pieces, context, context.currentToken);
    DecodeToken(context);
  }
  CloseRgb(context);
  if (mayReorder) PutOperandFirst(context, pieces);

  FinishLine(context);
  if (endedAtJump) fxp::Seek(reader, end);
  context.currentToken = fxp::ReadByte(reader);
}

}  // namespace decode
