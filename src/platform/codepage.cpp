#include "platform/codepage.h"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

constexpr std::array<char16_t, 32> kLowGraphics = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr char32_t kUndefined = 0xFFFD;

// Bytes through an open converter to one character of UTF-32 (big-endian,
// read byte by byte, so the host's byte order does not matter); bytes that
// the page leaves undefined fail to convert. `incomplete`: the bytes begin a
// character that needs more of them (a lead byte alone).
char32_t ConvertBytes(iconv_t converter, std::string_view bytes, bool* incomplete = nullptr) {
  std::array<char, 2> in{};
  bytes.copy(in.data(), in.size());
  std::array<unsigned char, 4> out{};
  char* inPtr = in.data();
  std::size_t inLeft = bytes.size();
  char* outPtr = reinterpret_cast<char*>(out.data());
  std::size_t outLeft = out.size();
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || outLeft != 0 ||
      inLeft != 0) {
    if (incomplete != nullptr) *incomplete = errno == EINVAL;
    return kUndefined;
  }
  return (char32_t{out[0]} << 24) | (char32_t{out[1]} << 16) | (char32_t{out[2]} << 8) | char32_t{out[3]};
}

bool IsDoubleBytePage(std::uint16_t number) {
  return number == 932 || number == 936 || number == 949 || number == 950;
}

// The pair that begins at the byte, when the page has one there.
char32_t PairAt(const CodePage& page, std::string_view bytes, std::size_t at) {
  auto first = static_cast<unsigned char>(bytes[at]);
  if (!page.doubleByte || first < 0x80 || !page.lead[first - 0x80] || at + 1 >= bytes.size()) return kUndefined;
  return page.pairs[(first - 0x80) * 256u + static_cast<unsigned char>(bytes[at + 1])];
}

// Closes the converter on every way out.
struct Converter {
  iconv_t handle;
  explicit Converter(const char* from) : handle(iconv_open("UTF-32BE", from)) {}
  ~Converter() {
    if (Open()) iconv_close(handle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Open() const { return handle != reinterpret_cast<iconv_t>(-1); }
};

}  // namespace

bool IsOfferedCodePage(std::uint16_t number) {
  switch (number) {
    case 437: case 850: case 852: case 866:
    case 874: case 932: case 936: case 949: case 950:
    case 1250: case 1251: case 1252: case 1253: case 1254: case 1257:
      return true;
    default:
      return false;
  }
}

const CodePage& Cp437() {
  static const CodePage page = [] {
    CodePage made;
    for (std::size_t i = 0; i < made.high.size(); ++i) made.high[i] = kHigh[i];
    return made;
  }();
  return page;
}

bool LoadCodePage(std::uint16_t number, CodePage& page) {
  if (!IsOfferedCodePage(number)) return false;
  Converter converter(("CP" + std::to_string(number)).c_str());
  if (!converter.Open()) return false;
  page.number = number;
  page.doubleByte = IsDoubleBytePage(number);
  page.pairs.clear();
  if (page.doubleByte) page.pairs.assign(128 * 256, kUndefined);
  for (std::size_t i = 0; i < page.high.size(); ++i) {
    const char byte = static_cast<char>(0x80 + i);
    bool incomplete = false;
    page.high[i] = ConvertBytes(converter.handle, std::string_view(&byte, 1), &incomplete);
    page.lead[i] = page.doubleByte && incomplete;
    if (!page.lead[i]) continue;
    for (unsigned trail = 0x40; trail <= 0xFF; ++trail) {
      const char pair[2] = {byte, static_cast<char>(trail)};
      page.pairs[i * 256 + trail] = ConvertBytes(converter.handle, std::string_view(pair, 2));
    }
  }
  return true;
}

namespace {
CodePage textPage = Cp437();
}  // namespace

const CodePage& TextCodePage() { return textPage; }
void SetTextCodePage(const CodePage& page) { textPage = page; }

void AppendAsUtf8(std::string& out, std::string_view bytes, const CodePage& page) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      out.push_back(bytes[i]);
      continue;
    }
    char32_t pair = PairAt(page, bytes, i);
    if (pair != kUndefined) {
      AppendUtf8(out, pair);
      ++i;
      continue;
    }
    AppendUtf8(out, page.high[byte - 0x80]);
  }
}

std::size_t PairSafeLength(std::string_view bytes, std::size_t cut, const CodePage& page) {
  if (!page.doubleByte) return cut;
  if (cut > bytes.size()) cut = bytes.size();
  std::size_t at = 0;
  while (at < cut) {
    auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte < 0x80 || !page.lead[byte - 0x80]) {
      ++at;
    } else if (at + 1 >= cut) {
      return at;  // its trail lies past the cut
    } else {
      at += 2;
    }
  }
  return cut;
}

char32_t Cp437ToUnicode(unsigned char byte) {
  if (byte < 0x20) return kLowGraphics[byte];
  if (byte == 0x7F) return 0x2302;
  if (byte < 0x80) return byte;
  return kHigh[byte - 0x80];
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool DecodeUtf8Text(std::string_view bytes, std::u32string& characters) {
  std::u32string decoded;
  for (std::size_t i = 0; i < bytes.size();) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t need = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (need == 0 || lead > 0xF4 || i + need > bytes.size()) return false;
    char32_t code = need == 1 ? lead : lead & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < need; ++k) {
      auto b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      code = (code << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no UTF-8.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[need] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    decoded.push_back(code);
    i += need;
  }
  characters += decoded;
  return true;
}

int CharacterColumns(char32_t c) {
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
                    (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
                    (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

}  // namespace platform
