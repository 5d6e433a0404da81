#include "screen/bar_menu.h"

#include <algorithm>
#include <cstddef>

#include "screen/keyboard.h"
#include "screen/video.h"

namespace screen {

namespace {

inline constexpr std::uint8_t kEnter = 13, kEsc = 27, kSpace = ' ';

bool IsExtended(KeyCode key) {
  std::uint8_t c = platform::KeyChar(key);
  return c == 0 || c == 0xE0;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// The first item whose first character matches the key, ignoring case of
// ASCII letters; 0 when none does.
int FirstLetterMatch(const std::vector<std::string>& items, int count, KeyCode key) {
  char typed = UpperAscii(static_cast<char>(platform::KeyChar(key)));
  for (int i = 1; i <= count; ++i) {
    const std::string& item = items[static_cast<std::size_t>(i - 1)];
    if (!item.empty() && UpperAscii(item[0]) == typed) return i;
  }
  return 0;
}

// The direct-screen primitives do not clip, so every text the choosers
// write is cut to the cells left before the right edge.
void WriteClipped(int column, int row, int right, std::string_view text, std::uint8_t colour) {
  if (column > right) return;
  std::size_t room = static_cast<std::size_t>(right - column + 1);
  WriteAt(column, row, text.substr(0, std::min(room, text.size())), colour);
}

void PaintClipped(int column, int row, int right, int count, std::uint8_t colour) {
  if (column > right || count <= 0) return;
  PaintAttributes(column, row, std::min(count, right - column + 1), colour);
}

struct Bar {
  const std::vector<std::string>& items;
  int count;
  int column, row, width, right;
  std::uint8_t normalColour, barColour;
  int first = 0, last = 0;
};

const std::string& ItemOf(const Bar& bar, int index) {
  return bar.items[static_cast<std::size_t>(index - 1)];
}

// Screen column of an item on the page being shown.
int ItemColumn(const Bar& bar, int index) {
  int column = bar.column;
  for (int i = bar.first; i < index; ++i) column += Length(ItemOf(bar, i)) + 2;
  return column;
}

void PaintItem(const Bar& bar, int index, std::uint8_t colour) {
  if (index < bar.first || index > bar.last) return;
  PaintClipped(ItemColumn(bar, index), bar.row, bar.right, Length(ItemOf(bar, index)), colour);
}

void DrawPage(Bar& bar, int selected) {
  // Pages are cut from item 1 on, so the same item always opens the same page.
  int pageStart = 1;
  int total = 0;
  for (int i = 1; i <= bar.count; ++i) {
    int need = Length(ItemOf(bar, i)) + 2;
    if (i > pageStart && total + need > bar.width) {
      pageStart = i;
      total = 0;
    }
    total += need;
    if (i == selected) break;
  }
  bar.first = pageStart;

  int column = bar.column;
  int index = bar.first;
  for (;;) {
    const std::string& item = ItemOf(bar, index);
    WriteClipped(column, bar.row, bar.right, item, bar.normalColour);
    column += Length(item);
    int blanks = column > bar.right ? 0 : std::min(2, bar.right - column + 1);
    if (blanks > 0) FillBlock(column, bar.row, blanks, 1, ' ', bar.normalColour);
    column += blanks;
    bar.last = index;
    if (index >= bar.count || blanks == 0) break;
    if (column + Length(ItemOf(bar, index + 1)) - 1 > bar.right) break;
    ++index;
  }
  if (column <= bar.right) FillBlock(column, bar.row, bar.right - column + 1, 1, ' ', bar.normalColour);
  PaintItem(bar, selected, bar.barColour);
}

}  // namespace

int BarMenu(int initial, const std::vector<std::string>& items, const std::vector<std::string>& helps,
            int count, int column, int row, int width, std::uint8_t normalColour,
            std::uint8_t barColour, std::uint8_t helpColour) {
  const bool showHelp = &helps != &items;
  count = std::min(count, static_cast<int>(items.size()));
  if (showHelp) count = std::min(count, static_cast<int>(helps.size()));
  if (count <= 0 || width <= 0) return 0;

  Bar bar{items, count, column, row, width, column + width - 1, normalColour, barColour};
  int selected = initial;
  int previous = initial;
  for (;;) {
    if (selected > bar.last) {
      if (selected > count) selected = 1;
      DrawPage(bar, selected);
    } else if (selected < bar.first) {
      if (selected <= 0) selected = count;
      DrawPage(bar, selected);
    } else {
      PaintItem(bar, previous, normalColour);
      PaintItem(bar, selected, barColour);
    }
    if (showHelp) {
      std::string_view help = helps[static_cast<std::size_t>(selected - 1)];
      help = help.substr(0, std::min(help.size(), static_cast<std::size_t>(width)));
      WriteAt(column, row + 1, help, helpColour);
      int rest = width - static_cast<int>(help.size());
      if (rest > 0) FillBlock(column + static_cast<int>(help.size()), row + 1, rest, 1, ' ', normalColour);
    }

    previous = selected;
    KeyCode key = ReadKey();
    if (platform::KeyChar(key) == kSpace) key = platform::MakeKey(0, kScanRight);
    if (IsExtended(key)) {
      switch (platform::KeyScan(key)) {
        case kScanHome: selected = 1; break;
        case kScanEnd: selected = count; break;
        case kScanPgUp: selected = bar.first - 1; break;
        case kScanPgDn: selected = bar.last + 1; break;
        case kScanRight: selected += 1; break;
        case kScanLeft: selected -= 1; break;
        default: break;
      }
      continue;
    }
    std::uint8_t c = platform::KeyChar(key);
    if (c == kEnter) return selected;
    if (c == kEsc) return 0;
    int match = FirstLetterMatch(items, count, key);
    if (match != 0) {
      // The chosen item is shown highlighted before the menu gives way to
      // the action it stands for.
      DrawPage(bar, match);
      return match;
    }
  }
}

int PickList(int initial, const std::vector<std::string>& items, int count, int textColumn, int topRow,
             int barColumn, int barWidth, std::uint8_t normalColour, std::uint8_t barColour) {
  count = std::min(count, static_cast<int>(items.size()));
  if (count <= 0) return 0;

  FillArea(barColumn, topRow, barColumn + barWidth - 1, topRow + count - 1, ' ', normalColour);
  for (int i = 1; i <= count; ++i) {
    WriteAt(textColumn, topRow + i - 1, items[static_cast<std::size_t>(i - 1)], normalColour);
  }
  auto paintBar = [&](int index, std::uint8_t colour) {
    if (index >= 1 && index <= count && barWidth > 0) {
      PaintAttributes(barColumn, topRow + index - 1, barWidth, colour);
    }
  };

  int selected = initial;
  int previous = initial;
  for (;;) {
    if (selected < 1) selected = count;
    if (selected > count) selected = 1;
    paintBar(previous, normalColour);
    paintBar(selected, barColour);
    previous = selected;

    KeyCode key = ReadKey();
    if (platform::KeyChar(key) == kSpace) key = platform::MakeKey(0, kScanDown);
    if (IsExtended(key)) {
      switch (platform::KeyScan(key)) {
        case kScanHome: selected = 1; break;
        case kScanEnd: selected = count; break;
        case kScanDown: selected += 1; break;
        case kScanUp: selected -= 1; break;
        default: break;
      }
      continue;
    }
    std::uint8_t c = platform::KeyChar(key);
    if (c == kEnter) return selected;
    if (c == kEsc) return 0;
    int match = FirstLetterMatch(items, count, key);
    if (match != 0) {
      paintBar(selected, normalColour);
      paintBar(match, barColour);
      return match;
    }
  }
}

}  // namespace screen
