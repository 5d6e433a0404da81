#include "decode/expression.h"

#include "decode/dates.h"
#include "decode/keyword_tables.h"
#include "decode/literals.h"
#include "decode/name_table.h"
#include "fxp/reader.h"
#include "output/output.h"
#include "platform/codepage.h"
#include "text/string_utils.h"

namespace decode {
namespace {

constexpr std::uint8_t kEndCode = 0xFD;
constexpr std::uint8_t kBracket = 0x03;
constexpr std::uint8_t kNot = 0x0A;
constexpr std::uint8_t kNegate = 0x67;
constexpr std::uint8_t kAndClose = 0x09;
constexpr std::uint8_t kOrClose = 0x0B;
constexpr std::uint8_t kUserFunction = 0xF6;
constexpr std::uint8_t kBareList = 0xE1;
constexpr std::size_t kWarningLength = 1024;

// The later tokens (the 2.x compilers' additions).
constexpr std::uint8_t kByReference = 0x18;
constexpr std::uint8_t kFixedPoint = 0xE7;
constexpr std::uint8_t kLongNumber = 0xE9;
constexpr std::uint8_t kSecondPage = 0xEA;
constexpr std::uint8_t kArrayArgument = 0xEB;
constexpr std::uint8_t kMenuName = 0xEC;
constexpr std::uint8_t kSystemVariable = 0xED;
constexpr std::uint8_t kDate = 0xEE;
constexpr std::uint8_t kSecondPageArray = 0x19;  // after 0xEA: an array argument, not a function
// FE F2: the LIKE operator of a query's conditions closes a list of its two
// operands; the LIKE() function has a code of its own.
constexpr std::uint8_t kQueryLike = 0xE6;
constexpr std::uint8_t kCommandSelect = 0x6F;

void ReadToken(decode::DecodeContext& context) { context.currentToken = fxp::ReadByte(*context.reader); }

// The byte after the current token, left unread.
std::uint8_t PeekByte(decode::DecodeContext& context) {
  std::uint8_t byte = fxp::ReadByte(*context.reader);
  fxp::Seek(*context.reader, fxp::Position(*context.reader) - 1);
  return byte;
}

// The codes that go on inside an argument list; any other code closes it.
// With the later tokens, lists also hold system variables, dates, menu names, the newer number
// forms and the marks of array and by-reference arguments; 0xEA closes a
// list with a second-page function unless it marks an array argument.
constexpr bool IsSharedElementCode(std::uint8_t code) {
  return code <= 0x12 || code == 0x14 || code == 0x2F || code == 0x46 || code == 0x65 || code == 0x67 ||
         code == 0xE3 || (code >= 0xF0 && code <= 0xF5) || (code >= 0xF7 && code <= 0xFB);
}

// The same test as one load per element: made from it when compiling.
constexpr std::array<bool, 256> kSharedElementCodes = [] {
  std::array<bool, 256> codes{};
  for (int code = 0; code < 256; ++code) codes[code] = IsSharedElementCode(static_cast<std::uint8_t>(code));
  return codes;
}();

bool IsElementCode(decode::DecodeContext& context, std::uint8_t code) {
  if (kSharedElementCodes[code]) return true;
  if (!context.rules.laterTokens) return false;
  switch (code) {
    case kByReference:
    case kFixedPoint:
    case kLongNumber:
    case kArrayArgument:
    case kMenuName:
    case kSystemVariable:
    case kDate:
      return true;
    case kSecondPage:
      return PeekByte(context) == kSecondPageArray;
    default:
      return false;
  }
}

// The jump distance after 0xF0-0xF3: one byte, or 16 bits in the formats
// that say so.
void SkipJump(decode::DecodeContext& context) {
  fxp::ReadByte(*context.reader);
  if (context.rules.twoByteJumps) fxp::ReadByte(*context.reader);
}

// Inserts text at a position inside the list being closed and moves the
// starts of the operands behind it; the operand that begins there takes the
// text in.
void InsertInList(ExpressionState& state, std::uint16_t at, std::string_view text, std::uint16_t listTop) {
  std::size_t before = state.expressionText.Length();
  text::InsertShort(text, state.expressionText, at);
  auto grown = static_cast<std::uint16_t>(state.expressionText.Length() - before);
  for (std::uint16_t i = listTop; i <= state.operandTop; ++i) {
    if (state.operandStarts[i] > at) state.operandStarts[i] = static_cast<std::uint16_t>(state.operandStarts[i] + grown);
  }
}

std::uint16_t TextLength(const ExpressionState& state) {
  return static_cast<std::uint16_t>(state.expressionText.Length());
}

// Where the top operand begins. With no operand left this is the floor
// (position 0), and the line is marked: the stream lacks an operand.
std::uint16_t TopStart(decode::DecodeContext& context, const ExpressionState& state) {
  if (state.operandTop == 0) context.lineError = true;
  return state.operandStarts[state.operandTop];
}

// Two operands become one; the floor is never popped.
void PopOperand(decode::DecodeContext& context, ExpressionState& state) {
  if (state.operandTop == 0) {
    context.lineError = true;
    return;
  }
  --state.operandTop;
}

void AppendMarker(decode::DecodeContext& context, ExpressionState& state, std::uint8_t code) {
  text::ShortText marker(" UNK_X:$");
  marker.Append(text::HexByte(code).View());
  text::AppendShort(state.expressionText, marker.View(), state.expressionText);
  context.lineError = true;
}

void PushString(decode::DecodeContext& context, ExpressionState& state) {
  text::FixedText<2> delimiters;
  text::ShortText text = DecodeStringLiteral(context, delimiters);
  text::ShortText operand;
  if (delimiters.Length() == 2) operand.Append(delimiters[0]);
  // The string is cut where the operand is full, between characters of a
  // double-byte page.
  std::string_view string = text.View();
  std::size_t room = text::ShortText::capacity - operand.Length();
  if (string.size() > room) string = string.substr(0, platform::PairSafeLength(string, room, platform::TextCodePage()));
  operand.Append(string);
  if (delimiters.Length() == 2) operand.Append(delimiters[1]);
  PushOperand(context, state, operand.View());
}

// Opens one level of nesting for a list or a short-circuit operand; false
// when the record nests deeper than any expression the compiler writes.
bool EnterNesting(ExpressionState& state) {
  if (state.nesting >= kMaxNesting) return false;
  ++state.nesting;
  return true;
}

// The elements of the later tokens; false for a code that is none of them.
bool DecodeLaterElement(decode::DecodeContext& context, ExpressionState& state, std::uint8_t code) {
  switch (code) {
    case kByReference:
      // The argument that follows is passed by reference: "@" in front of it
      // when the list turns out to call a user function.
      if (state.byReferenceCount < kMaxByReference) state.byReference[state.byReferenceCount++] = TextLength(state);
      return true;
    case kArrayArgument:
      return true;  // marks the array argument that follows; no source text
    case kSecondPage: {
      std::uint8_t page = fxp::ReadByte(*context.reader);
      if (page != kSecondPageArray) {
        // A second-page function code where no list is open.
        AppendMarker(context, state, code);
        AppendMarker(context, state, page);
      }
      return true;
    }
    case kFixedPoint:
      PushOperand(context, state, DecodeFixedPoint(context).View());
      return true;
    case kLongNumber:
      PushOperand(context, state, DecodeLongNumber(context).View());
      return true;
    case kMenuName: {
      text::ShortText operand("_");
      operand.Append(MenuNameWord(context, fxp::ReadByte(*context.reader)).View());
      PushOperand(context, state, operand.View());
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void DecodeExpression(decode::DecodeContext& context) {
  // One workspace per thread serves every expression: clearing a fresh
  // 1280-character text and 1281-entry stack for each one cost more than
  // decoding most expressions. An expression never starts inside another (the elements
  // nest within this one call), so resetting it here gives each call its own
  // empty state.
  static thread_local ExpressionState workspace;
  ExpressionState& state = workspace;
  state.expressionText.Clear();
  state.operandTop = 0;
  state.operandStarts[0] = 0;
  state.nesting = 0;
  state.byReferenceCount = 0;
  ReadToken(context);
  if (context.currentToken == kEndCode) {
    // 0xFC directly followed by 0xFD holds no element: the end code shows as
    // the element level's marker, and nothing past the end is read.
    AppendMarker(context, state, kEndCode);
  } else {
    do {
      DecodeElement(context, state);
    } while (context.currentToken != kEndCode);
  }

  if (state.expressionText.Length() + context.lineText.Length() + 1 > kWarningLength) {
    output::WriteLine(*context.output, "* ERROR! Next line is too long.");
    ++context.lineCount;
    context.lineError = true;
  }
  // A space and the expression join the line: appended in turn, with the
  // same cuts as inserting the space first, and no move of the expression.
  // Every piece of the expression came in cut at its first NUL, so it holds
  // none and needs no search for one.
  text::AppendShort(context.lineText, " ", context.lineText);
  context.lineText.Append(state.expressionText.View());
}

void DecodeElement(decode::DecodeContext& context, ExpressionState& state) {
  std::uint8_t code = context.currentToken;
  switch (code) {
    case 0x00:
    case 0xE3:
      break;
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: case 0x08:
    case 0x0C: case 0x0D: case 0x0E: case 0x0F: case 0x10: case 0x11: case 0x12: case 0x13: case 0x14:
    case kNegate:
      ApplyOperator(context, state, code);
      break;
    case kNot: {
      text::NameText word = OperatorWord(context, kNot);
      text::InsertShort(word.View(), state.expressionText, TopStart(context, state));
      break;
    }
    case 0x2F:
    case 0x65:
      PushOperand(context, state, FunctionWord(context, code).View());
      break;
    case 0x46:
      if (!EnterNesting(state)) {
        AppendMarker(context, state, code);
        break;
      }
    {
      // Where colour pairs are attribute bytes only as clause operands, the
      // numbers of a call (SCHEME(5,7) after COLOR) stay numbers, and the
      // clause's own pairs after the call are pairs again.
      bool colourContext = context.colourContext;
      bool inClausesOnly = context.rules.colourPairsInClausesOnly;
      if (inClausesOnly) context.colourContext = false;
      DecodeArgumentList(context, state);
      if (inClausesOnly) context.colourContext = colourContext;
      --state.nesting;
      break;
    }
    case 0xED: {
      std::uint8_t variable = fxp::ReadByte(*context.reader);
      text::ShortText operand(" _");
      operand.Append(SystemVariableWord(context, variable).View());
      PushOperand(context, state, operand.View());
      break;
    }
    case 0xEE:
      PushOperand(context, state, DecodeDateLiteral(context).View());
      break;
    case 0xF0:
    case 0xF1:
      if (!EnterNesting(state)) {
        AppendMarker(context, state, code);
        break;
      }
      DecodeShortCircuit(context, state);
      --state.nesting;
      break;
    case 0xF2:
    case 0xF3:
      SkipJump(context);  // a jump distance: no source text
      break;
    case 0xF4:
      PushOperand(context, state, ReadAliasRef(context).View());
      break;
    case 0xF5:
      PushOperand(context, state, ReadAreaRef(context).View());
      break;
    case 0xF7:
      PushOperand(context, state, ReadNameRefView(context));
      break;
    case 0xF8:
      PushOperand(context, state, DecodeByteNumber(context).View());
      break;
    case 0xF9:
      PushOperand(context, state, DecodeWordNumber(context).View());
      break;
    case 0xFA:
      PushOperand(context, state, DecodeDecimalNumber(context).View());
      break;
    case 0xFB:
      PushString(context, state);
      break;
    default:
      if (!context.rules.laterTokens || !DecodeLaterElement(context, state, code)) AppendMarker(context, state, code);
      break;
  }
  ReadToken(context);
}

void PushOperand(decode::DecodeContext& context, ExpressionState& state, std::string_view text) {
  if (state.operandTop >= kMaxOperandTop) {
    // No entry is left: the text joins the top operand.
    context.lineError = true;
  } else {
    ++state.operandTop;
    state.operandStarts[state.operandTop] = TextLength(state);
  }
  text::AppendShort(state.expressionText, text, state.expressionText);
}

void ApplyOperator(decode::DecodeContext& context, ExpressionState& state, std::uint8_t code) {
  if (code == kBracket) {
    text::AppendShort(state.expressionText, ")", state.expressionText);
    text::NameText word = OperatorWord(context, code);
    text::InsertShort(word.View(), state.expressionText, TopStart(context, state));
    return;
  }
  if (code == kNegate) {
    text::NameText word = FunctionWord(context, code);
    text::InsertShort(word.View(), state.expressionText, TopStart(context, state));
    return;
  }
  text::NameText word = OperatorWord(context, code);
  text::InsertShort(word.View(), state.expressionText, TopStart(context, state));
  PopOperand(context, state);
}

void DecodeShortCircuit(decode::DecodeContext& context, ExpressionState& state) {
  std::uint16_t joint = TextLength(state);
  SkipJump(context);  // a jump distance: no source text
  ReadToken(context);
  while (context.currentToken != kAndClose && context.currentToken != kOrClose) DecodeElement(context, state);
  text::NameText word = OperatorWord(context, context.currentToken);
  text::InsertShort(word.View(), state.expressionText, joint);
  PopOperand(context, state);
}

void DecodeArgumentList(decode::DecodeContext& context, ExpressionState& state) {
  std::uint16_t listStart = TextLength(state);
  std::uint16_t listTop = static_cast<std::uint16_t>(state.operandTop + 1);
  if (listTop > kMaxOperandTop) {
    // The stack is full: the call takes over the top entry.
    listTop = kMaxOperandTop;
    context.lineError = true;
  }
  std::size_t byReferenceBase = state.byReferenceCount;
  ReadToken(context);
  while (IsElementCode(context, context.currentToken)) DecodeElement(context, state);

  std::uint8_t closing = context.currentToken;
  // A mark with no argument after it marks the list's own result: an array
  // element passed by reference (OBJNUM(a[2]) is 46 46 .. 18 F6 a EA 09). It
  // belongs to the enclosing list, not to this one.
  bool resultByReference = state.byReferenceCount > byReferenceBase &&
                           state.byReference[state.byReferenceCount - 1] == TextLength(state);
  if (resultByReference) --state.byReferenceCount;
  // Only a user function shows its by-reference arguments; a built-in one
  // takes them as they are written. The last one first, so that each insert
  // moves only text behind the ones still to come.
  if (closing == kUserFunction) {
    for (std::size_t i = state.byReferenceCount; i > byReferenceBase; --i) {
      std::uint16_t at = state.byReference[i - 1];
      if (at >= listStart) InsertInList(state, at, "@", listTop);
    }
  }
  state.byReferenceCount = byReferenceBase;
  if (resultByReference) state.byReference[state.byReferenceCount++] = listStart;

  // a LIKE b, written between its operands.
  if (closing == kQueryLike && context.rules.laterTokens && context.lineCommand == kCommandSelect &&
      state.operandTop == listTop + 1 && state.operandStarts[listTop] == listStart) {
    text::InsertShort(" LIKE ", state.expressionText, state.operandStarts[state.operandTop]);
    state.operandTop = listTop;
    return;
  }

  bool bare = closing == 0x13 || closing == 0x15 || closing == kBareList;
  if (!bare) text::AppendShort(state.expressionText, ")", state.expressionText);
  // A comma before every argument but the first, from the last one leftwards,
  // so that each insert moves only finished text. The floor's start is 0 and
  // so never passes the list start.
  while (state.operandStarts[state.operandTop] > listStart) {
    text::InsertShort(",", state.expressionText, state.operandStarts[state.operandTop]);
    --state.operandTop;
  }

  if (closing == kBareList) {
    context.noDelimiters = false;
  } else if (closing == kUserFunction) {
    text::ShortText call(ReadNameRef(context).View());
    call.Append('(');
    text::InsertShort(call.View(), state.expressionText, listStart);
  } else if (bare) {
    text::InsertShort(OperatorWord(context, closing).View(), state.expressionText, listStart);
  } else {
    text::ShortText call(closing == kSecondPage && context.rules.laterTokens
                       ? SecondPageFunctionWord(context, fxp::ReadByte(*context.reader)).View()
                       : FunctionWord(context, closing).View());
    call.Append('(');
    text::InsertShort(call.View(), state.expressionText, listStart);
  }
  state.operandTop = listTop;
  state.operandStarts[listTop] = listStart;
}

}  // namespace decode
