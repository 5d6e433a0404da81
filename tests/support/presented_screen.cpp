#include "support/presented_screen.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/codepage.h"

namespace presented {

namespace {

// Unicode back to code page 437; printable bytes win where two share a form.
const std::map<char32_t, std::uint8_t>& ReverseMap() {
  static const std::map<char32_t, std::uint8_t> map = [] {
    std::map<char32_t, std::uint8_t> m;
    for (int b = 0x20; b <= 0xFF; ++b) m.emplace(platform::Cp437ToUnicode(static_cast<unsigned char>(b)), b);
    for (int b = 0x00; b < 0x20; ++b) m.emplace(platform::Cp437ToUnicode(static_cast<unsigned char>(b)), b);
    return m;
  }();
  return map;
}

// ANSI colours are RGB, PC colours BGR: the swap is its own inverse.
int PcColour(int ansi) { return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2); }

std::uint8_t AttributeOf(const std::vector<int>& params) {
  int fg = 7, bg = 0;
  bool blink = false;
  for (int n : params) {
    if (n == 0) { fg = 7; bg = 0; blink = false; }
    else if (n >= 30 && n <= 37) fg = PcColour(n - 30);
    else if (n >= 90 && n <= 97) fg = 8 + PcColour(n - 90);
    else if (n >= 40 && n <= 47) { bg = PcColour(n - 40); blink = false; }
    else if (n >= 100 && n <= 107) { bg = PcColour(n - 100); blink = true; }
  }
  return static_cast<std::uint8_t>(fg | (bg << 4) | (blink ? 0x80 : 0));
}

}  // namespace

std::string Picture::Text(int column, int row, int count) const {
  std::string out;
  for (int i = 0; i < count; ++i) {
    int at = (row - 1) * 80 + (column - 1) + i;
    if (at < 0 || at >= 80 * 25) break;
    out.push_back(static_cast<char>(chars[static_cast<std::size_t>(at)]));
  }
  return out;
}

std::uint8_t Picture::Attribute(int column, int row) const {
  return attributes[static_cast<std::size_t>((row - 1) * 80 + (column - 1))];
}

Picture Replay(std::string_view output) {
  Picture picture;
  picture.chars.fill(' ');
  picture.attributes.fill(0x07);
  int row = 1, column = 1;
  std::uint8_t attribute = 0x07;
  std::size_t i = 0;
  while (i < output.size()) {
    auto byte = static_cast<unsigned char>(output[i]);
    if (byte == 0x1B) {
      if (i + 1 >= output.size() || output[i + 1] != '[') throw std::runtime_error("unexpected escape");
      std::size_t j = i + 2;
      bool priv = j < output.size() && output[j] == '?';
      if (priv) ++j;
      std::vector<int> params;
      int value = -1;
      while (j < output.size() && ((output[j] >= '0' && output[j] <= '9') || output[j] == ';')) {
        if (output[j] == ';') {
          params.push_back(value < 0 ? 0 : value);
          value = -1;
        } else {
          value = (value < 0 ? 0 : value * 10) + (output[j] - '0');
        }
        ++j;
      }
      if (value >= 0) params.push_back(value);
      if (j >= output.size()) throw std::runtime_error("cut escape sequence");
      char final = output[j];
      if (!priv && final == 'H') {
        row = params.size() > 0 && params[0] > 0 ? params[0] : 1;
        column = params.size() > 1 && params[1] > 0 ? params[1] : 1;
      } else if (!priv && final == 'J') {
        picture.chars.fill(' ');
        picture.attributes.fill(0x07);
      } else if (!priv && final == 'm') {
        attribute = AttributeOf(params.empty() ? std::vector<int>{0} : params);
      }
      i = j + 1;
      continue;
    }
    if (byte == 0x07) {   // the bell
      ++i;
      continue;
    }
    std::size_t need = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    char32_t code = need == 1 ? byte : byte & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < need && i + k < output.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(output[i + k]) & 0x3F);
    }
    i += need;
    auto found = ReverseMap().find(code);
    std::uint8_t c = found == ReverseMap().end() ? static_cast<std::uint8_t>('?') : found->second;
    if (row >= 1 && row <= 25 && column >= 1 && column <= 80) {
      std::size_t at = static_cast<std::size_t>((row - 1) * 80 + (column - 1));
      picture.chars[at] = c;
      picture.attributes[at] = attribute;
    }
    ++column;
  }
  return picture;
}

}  // namespace presented
