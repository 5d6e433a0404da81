#include "screen/keyboard.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/video.h"

namespace screen {
namespace {

constexpr std::size_t kMaxText = 255;

std::uint8_t functionBase = 0x10;

bool IsWordChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Within the accepted set, upper case changes only a-z.
char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

struct Editor {
  std::string& text;
  std::string_view templateText;
  int width;
  std::size_t cursor = 0;
  bool insert = true;
};

void EnterCharacter(Editor& e, std::uint8_t character) {
  if (!EditorAccepts(character)) {
    Beep();
    return;
  }
  const char c = UpperCase(static_cast<char>(character));
  if (e.cursor >= static_cast<std::size_t>(e.width)) {
    Beep();
    return;
  }
  const std::size_t at = e.cursor++;
  if (e.insert) {
    if (e.text.size() >= static_cast<std::size_t>(e.width)) e.text.pop_back();
    e.text.insert(std::min(at, e.text.size()), 1, c);
  } else if (at < e.text.size()) {
    e.text[at] = c;
  } else {
    e.text.resize(at, ' ');
    e.text.push_back(c);
  }
}

void WordLeft(Editor& e) {
  const std::string& t = e.text;
  std::size_t& cur = e.cursor;
  if (cur == 0 || (cur == 1 && IsWordChar(t[0]))) {
    cur = t.size();
    return;
  }
  while (!IsWordChar(t[cur - 1])) {
    if (--cur == 0) {
      cur = t.size();
      return;
    }
  }
  while (cur > 0 && IsWordChar(t[cur - 1])) --cur;
}

void WordRight(Editor& e) {
  const std::string& t = e.text;
  std::size_t& cur = e.cursor;
  if (cur >= t.size()) {
    cur = 0;
    return;
  }
  ++cur;
  while (IsWordChar(t[cur - 1])) {
    if (cur >= t.size()) {
      cur = 0;
      return;
    }
    ++cur;
  }
  while (!IsWordChar(t[cur - 1])) {
    if (cur >= t.size()) {
      cur = 0;
      return;
    }
    ++cur;
  }
  --cur;
}

// An extended key becomes the control character of its action; others keep
// their character (0 or 0xE0).
std::uint8_t ControlCharacterOf(std::uint8_t scan, std::uint8_t character) {
  switch (scan) {
    case kScanHome: return 23;
    case kScanLeft: return 19;
    case kScanRight: return 4;
    case kScanEnd: return 26;
    case kScanIns: return 22;
    case kScanDel: return 7;
    case kScanCtrlLeft: return 1;
    case kScanCtrlRight: return 6;
    default: return character;
  }
}

}  // namespace

void InitToolkit() {
  functionBase = platform::KeyboardIsEnhanced() ? 0x10 : 0x00;
  // A failed allocation in the toolkit gives no block to its caller (the
  // window and box operations catch it) instead of ending the run.
  ResetWindows();
}

std::uint8_t KeyboardFunctionBase() { return functionBase; }

KeyCode ReadKey() {
  KeyCode key = platform::ReadHostKey();
  // The standard read function reports the separate cursor keys like the
  // keypad's, with character 0.
  if (functionBase == 0 && platform::KeyChar(key) == 0xE0 && platform::KeyScan(key) != 0) {
    key = platform::MakeKey(0, platform::KeyScan(key));
  }
  return key;
}

KeyCode FlushAndReadKey() {
  while (platform::HostKeyAvailable()) ReadKey();
  return ReadKey();
}

bool EditorAccepts(std::uint8_t c) {
  return c == 33 || (c >= 35 && c <= 42) || (c >= 45 && c <= 58) || (c >= 63 && c <= 90) || c == 92 ||
         c == 95 || (c >= 97 && c <= 123) || c == 125;
}

void EditLine(std::string& text, std::string_view templateText, int width, int column, int row,
              std::uint8_t attribute, char fill, const TerminatorSet& terminators, KeyCode& lastKey) {
  if (width < 1) width = 1;   // a field is at least one cell wide
  if (width > static_cast<int>(kMaxText)) width = static_cast<int>(kMaxText);
  if (text.size() > static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width));
  if (templateText.size() > static_cast<std::size_t>(width)) templateText = templateText.substr(0, static_cast<std::size_t>(width));
  Editor e{text, templateText, width};
  bool controls = true;
  KeyCode key = 0;
  for (;;) {
    if (e.cursor >= static_cast<std::size_t>(width)) {
      --e.cursor;
      if (width == 1) {
        // A one-cell field takes the character and is done at once.
        EnterCharacter(e, platform::KeyChar(key));
        break;
      }
      Beep();
    }
    WriteAt(column, row, text, attribute);
    if (text.size() < static_cast<std::size_t>(width)) {
      FillBlock(column + static_cast<int>(text.size()), row, width - static_cast<int>(text.size()), 1, fill,
                attribute);
    }
    PlaceCursor(column + static_cast<int>(e.cursor), row);

    key = ReadKey();
    std::uint8_t character = platform::KeyChar(key);
    const std::uint8_t scan = platform::KeyScan(key);
    if ((character != 0 && scan == 0) || !controls) {
      controls = true;
      EnterCharacter(e, character);
      continue;
    }
    if (character == 0 || character == 0xE0) {
      character = ControlCharacterOf(scan, character);
      key = platform::MakeKey(character, scan);
    }
    bool done = false;
    switch (character) {
      case 1: WordLeft(e); break;
      case 4:
        if (e.cursor < text.size()) ++e.cursor;
        else if (templateText.size() > e.cursor) EnterCharacter(e, static_cast<std::uint8_t>(templateText[e.cursor]));
        else Beep();
        break;
      case 6: WordRight(e); break;
      case 7:
        if (e.cursor < text.size()) text.erase(e.cursor, 1);
        break;
      case 8:
        if (e.cursor > 0) text.erase(--e.cursor, 1);
        else Beep();
        break;
      case 16: controls = false; break;
      case 18:
        text.assign(templateText);
        e.cursor = text.size();
        break;
      case 19:
        if (e.cursor > 0) --e.cursor;
        else Beep();
        break;
      case 20: text.resize(e.cursor); break;
      case 22: e.insert = !e.insert; break;
      case 23: e.cursor = 0; break;
      case 25:
        text.clear();
        e.cursor = 0;
        break;
      case 26: e.cursor = text.size(); break;
      default:
        if (terminators.test(character)) done = true;
        else EnterCharacter(e, character);
    }
    if (done) break;
  }
  lastKey = key;
}

void EditString(std::string& text) {
  const int column = platform::ConsoleWhereX();
  const int row = platform::ConsoleWhereY();
  TerminatorSet terminators;
  terminators.set(13);
  terminators.set(27);
  KeyCode last = 0;
  // The template stays empty: Ctrl+R clears the field, Right at its end beeps.
  EditLine(text, "", static_cast<int>(std::max<std::size_t>(text.size(), 1)), column, row, 0x70, ' ',
           terminators, last);
  platform::ConsoleGotoXY(column, row);
  TrimSpaces(text);
  FillArea(column, row, column + static_cast<int>(text.size()), row, ' ', 0x07);
  WriteAt(column, row, text, platform::ConsoleAttribute());
  platform::ConsoleGotoXY(column, row);
}

void TrimSpaces(std::string& text) {
  std::size_t end = text.find_last_not_of(' ');
  if (end == std::string::npos) {
    text.clear();
    return;
  }
  text.resize(end + 1);
  text.erase(0, text.find_first_not_of(' '));
}

void PadRight(std::string& text, std::size_t n) {
  n = std::min(n, kMaxText);
  text.resize(n, ' ');
}

void KeepRight(std::string& text, std::size_t n) {
  n = std::min(n, kMaxText);
  if (text.size() >= n) text.erase(0, text.size() - n);
  else text.insert(0, n - text.size(), ' ');
}

int ScanChar(const char* start, char character, int count, bool find) {
  if (start == nullptr || count == 0) return 0;
  const int n = count < 0 ? -count : count;
  for (int k = 0; k < n; ++k) {
    const char c = count > 0 ? start[k] : *(start - k);
    if ((c == character) == find) return count > 0 ? k + 1 : n - k;
  }
  return 0;
}

}  // namespace screen
