#include "screen/file_picker.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/codepage.h"
#include "platform/host_limits.h"
#include "platform/text_screen.h"
#include "screen/dos_services.h"
#include "screen/keyboard.h"
#include "screen/record_sort.h"
#include "screen/video.h"

namespace screen {

namespace {

// The list follows a 14,000-byte budget of 14-byte display slots. Host
// memory checks report plenty, so the budget itself sets the capacity.
inline constexpr std::size_t kBudget = 14000;
inline constexpr std::size_t kSlotSize = 14;
inline constexpr std::size_t kDisplayWidth = 13;
inline constexpr std::size_t kExtensionColumn = 9;   // 0-based: column 10 of the display form

inline constexpr std::uint8_t kListColour = 0x07, kFrameColour = 0x0F, kBarColour = 0x70;
inline constexpr int kLeft = 15, kRight = 30, kBarColumn = 16, kBarWidth = 14;
inline constexpr std::uint8_t kEnter = 13, kEsc = 27;

// One listed file: the counted display form the list shows and sorts by,
// and the name as the directory spells it. Host names may be longer than
// the 13-cell display or hold spaces and several dots, so the display form
// cannot be turned back into the name; the name is what is returned.
struct PickerRecord {
  std::uint8_t displayLength = 0;
  char display[kDisplayWidth] = {};
  std::uint8_t nameLength = 0;
  char name[platform::kNameMax] = {};
};

std::string_view DisplayOf(const PickerRecord& record) {
  return std::string_view(record.display, record.displayLength);
}

int CompareDisplay(const void* a, const void* b) {
  return CompareText(DisplayOf(*static_cast<const PickerRecord*>(a)),
                     DisplayOf(*static_cast<const PickerRecord*>(b)));
}

// The name padded to 13 cells with its extension moved to column 10; the
// extension is what follows the last "." (a leading "." starts no extension).
std::string DisplayForm(std::string_view name) {
  std::string form(name);
  std::size_t dot = form.rfind('.');
  if (dot != std::string::npos && dot > 0) {
    form[dot] = ' ';
    if (dot + 1 < kExtensionColumn) form.insert(dot + 1, kExtensionColumn - dot - 1, ' ');
  }
  form.resize(kDisplayWidth, ' ');
  return form;
}

void StoreRecord(PickerRecord& record, std::string_view name) {
  std::string form = DisplayForm(name);
  std::memcpy(record.display, form.data(), kDisplayWidth);
  record.displayLength = static_cast<std::uint8_t>(kDisplayWidth);
  std::size_t n = std::min(name.size(), sizeof record.name);
  std::memcpy(record.name, name.data(), n);
  record.nameLength = static_cast<std::uint8_t>(n);
}

// Host names in UTF-8, on a terminal that shows it, are shown as the host
// spells them: each name's display form is laid out in characters (one
// column each, two for the wide ones), and the characters of the rows on
// the screen get bytes of the text area's own map. Without such a name the
// list is shown as it always was.
struct UnicodeNames {
  bool active = false;
  platform::CellCharacters map;
  std::u32string assigned;   // the character of byte 0x81 + i
};

inline constexpr std::uint8_t kSecondColumnByte = 0x80;
inline constexpr char32_t kCutMark = U'\u2026';   // the name goes on past the last column

bool IsUnicodeName(std::string_view name) {
  std::u32string characters;
  return platform::DecodeUtf8Text(name, characters) && characters.size() != name.size();
}

// The display form of DisplayForm in characters: a UTF-8 name as spelt, any
// other through the programs' code page as before. A UTF-8 name wider than
// the display shows its cut in the last column.
std::u32string DisplayCells(std::string_view name) {
  std::u32string characters;
  bool unicode = platform::DecodeUtf8Text(name, characters) && characters.size() != name.size();
  if (!unicode) {
    std::string converted;
    platform::AppendAsUtf8(converted, name, platform::TextCodePage());
    characters.clear();
    if (!platform::DecodeUtf8Text(converted, characters)) characters.assign(name.size(), U'?');
  }
  std::u32string cells;
  auto put = [&cells](char32_t c) {
    cells.push_back(c);
    if (platform::CharacterColumns(c) == 2) cells.push_back(platform::kSecondColumn);
  };
  std::size_t dot = characters.rfind(U'.');
  if (dot == std::u32string::npos || dot == 0) {
    for (char32_t c : characters) put(c);
  } else {
    for (std::size_t i = 0; i < dot; ++i) put(characters[i]);
    put(U' ');
    while (cells.size() < kExtensionColumn) cells.push_back(U' ');
    for (std::size_t i = dot + 1; i < characters.size(); ++i) put(characters[i]);
  }
  if (cells.size() > kDisplayWidth) {
    bool splitsWide = cells[kDisplayWidth] == platform::kSecondColumn;
    cells.resize(kDisplayWidth);
    if (splitsWide) cells.back() = U' ';
    if (unicode) {
      if (cells[kDisplayWidth - 1] == platform::kSecondColumn) cells[kDisplayWidth - 2] = U' ';
      cells.back() = kCutMark;
    }
  }
  cells.resize(kDisplayWidth, U' ');
  return cells;
}

// The row's bytes for the area's map; characters past what the map holds
// show as "?".
std::string CellBytes(UnicodeNames& names, const std::u32string& cells) {
  std::string bytes;
  for (char32_t c : cells) {
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
      continue;
    }
    if (c == platform::kSecondColumn) {
      bytes.push_back(static_cast<char>(kSecondColumnByte));
      continue;
    }
    std::size_t at = names.assigned.find(c);
    if (at == std::u32string::npos && names.assigned.size() < names.map.high.size() - 1) {
      names.assigned.push_back(c);
      at = names.assigned.size() - 1;
      names.map.high[at + 1] = c;
    }
    bytes.push_back(at == std::u32string::npos ? '?' : static_cast<char>(0x81 + at));
  }
  return bytes;
}

// The list window is taken off the screen on every way out, a user break
// during the key wait included, so that no window stays linked into the
// stack after it is gone.
struct WindowGuard {
  std::unique_ptr<ScreenWindow> window;
  ~WindowGuard() {
    if (window) DisposeWindow(window);
  }
};

// The cursor is hidden for the whole call and shown again on every way out.
struct HiddenCursor {
  HiddenCursor() { SetCursorShape(HiddenCursorShape()); }
  ~HiddenCursor() { SetCursorShape(NormalCursorShape()); }
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;
};

}  // namespace

bool PickFile(std::string_view searchSpecification, std::string& chosen) {
  chosen.clear();
  const std::size_t capacity = kBudget / kSlotSize;

  HiddenCursor cursor;
  std::unique_ptr<PickerRecord[]> records(new (std::nothrow) PickerRecord[capacity]);
  if (!records) return false;

  std::string mask;
  std::string directory;
  if (!SplitSearchSpec(searchSpecification.substr(0, std::min(searchSpecification.size(), platform::kPathMax)),
                       mask, directory)) {
    return false;
  }
  std::uint16_t attribute = 0;
  std::string found;
  if (FindFile(mask, attribute, found, false) != 0) return false;

  // As designed, the last slot stays unused: at most capacity - 1 names.
  std::size_t slot = 1;
  for (;;) {
    StoreRecord(records[slot - 1], found);
    ++slot;
    if (slot >= capacity) break;
    attribute = 0;
    if (FindFile(mask, attribute, found, true) != 0) break;
  }
  const int entries = static_cast<int>(slot - 1);

  const int rows = std::min(entries + 2, 25);
  WindowGuard list{CreateWindow(kLeft, 1, kRight, rows, kListColour, false)};
  if (!list.window) return false;
  SetWindowFrame(*list.window, "", kFrameColour, 0);
  if (!OpenWindow(list.window.get())) return false;
  // The names inside the frame are shown in the programs' code page.
  platform::TextArea names(kLeft + 1, 2, kRight - 1, rows - 1);
  UnicodeNames unicode;
  unicode.map.high[0] = platform::kSecondColumn;
  if (platform::TerminalShowsUnicode()) {
    for (int i = 0; i < entries && !unicode.active; ++i) {
      const PickerRecord& record = records[static_cast<std::size_t>(i)];
      unicode.active = IsUnicodeName(std::string_view(record.name, record.nameLength));
    }
  }

  SortRecords(records.get(), static_cast<std::size_t>(entries), sizeof(PickerRecord), CompareDisplay);

  const int visible = rows - 2;
  int selected = 1;
  int barRow = 1;
  bool redraw = true;
  bool made = false;
  for (;;) {
    if (redraw) {
      redraw = false;
      int first = std::max(1, selected - barRow + 1);
      int last = std::min(first + visible - 1, entries);
      if (unicode.active) {
        unicode.assigned.clear();
        unicode.map.high.fill(0);
        unicode.map.high[0] = platform::kSecondColumn;
      }
      for (int i = first, line = 1; i <= last; ++i, ++line) {
        const PickerRecord& record = records[static_cast<std::size_t>(i - 1)];
        if (unicode.active) {
          std::u32string cells = DisplayCells(std::string_view(record.name, record.nameLength));
          WriteInWindow(2, line, CellBytes(unicode, cells), kListColour);
        } else {
          WriteInWindow(2, line, DisplayOf(record), kListColour);
        }
      }
      if (unicode.active) platform::SetTextAreaCharacters(&unicode.map);
    }
    PaintAttributes(kBarColumn, barRow + 1, kBarWidth, kBarColour);
    KeyCode key = ReadKey();
    PaintAttributes(kBarColumn, barRow + 1, kBarWidth, kListColour);

    std::uint8_t c = platform::KeyChar(key);
    if (c == 0 || c == 0xE0) {
      int step = 0;
      switch (platform::KeyScan(key)) {
        case kScanUp: step = -1; break;
        case kScanDown: step = 1; break;
        case kScanPgUp: step = 1 - visible; break;
        case kScanPgDn: step = visible - 1; break;
        case kScanHome: step = 1 - selected; break;
        case kScanEnd: step = entries - selected; break;
        default: break;
      }
      selected = std::clamp(selected + step, 1, entries);
      barRow += step;
      if (barRow > visible) {
        barRow = visible;
        redraw = true;
      }
      if (barRow < 1) {
        barRow = 1;
        redraw = true;
      }
      continue;
    }
    if (c == kEsc) break;
    if (c == kEnter) {
      made = true;
      break;
    }
  }

  if (made) {
    const PickerRecord& record = records[static_cast<std::size_t>(selected - 1)];
    chosen = directory;
    chosen.append(record.name, record.nameLength);
    if (chosen.size() > platform::kPathMax) chosen.resize(platform::kPathMax);
  }
  DisposeWindow(list.window);
  return made;
}

}  // namespace screen
