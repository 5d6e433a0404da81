#include "screen/file_picker.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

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
      for (int i = first, line = 1; i <= last; ++i, ++line) {
        WriteInWindow(2, line, DisplayOf(records[static_cast<std::size_t>(i - 1)]), kListColour);
      }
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
