#include "decode/literals.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "fxp/reader.h"
#include "platform/codepage.h"
#include "text/string_utils.h"

namespace decode {
namespace {

constexpr std::array<std::string_view, 8> kColourNames = {"N", "B", "G", "BG", "R", "RB", "GR", "W"};

// Printing carries at most this many significant digits and decimals.
constexpr int kSignificantDigits = 18;
constexpr int kMaxDecimals = 18;

using DoubleBytes = std::array<std::uint8_t, 8>;

// 2^-128 to 2^126, the powers a 6-byte real holds: every stored number
// needs one, and doubling and halving give them exactly.
constexpr std::array<long double, 255> kPowersOfTwo = [] {
  std::array<long double, 255> powers{};
  powers[128] = 1.0L;
  for (std::size_t i = 129; i < powers.size(); ++i) powers[i] = powers[i - 1] * 2.0L;
  for (std::size_t i = 128; i > 0; --i) powers[i - 1] = powers[i] / 2.0L;
  return powers;
}();

DoubleBytes ReadDoubleBytes(fxp::FxpReader& reader) {
  DoubleBytes bytes;
  fxp::ReadBytes(reader, bytes.data(), bytes.size());
  return bytes;
}

long double DoubleFromBytes(const DoubleBytes& b) {
  // The eight bytes as one little-endian word, which the compiler reads in
  // one load.
  std::uint64_t word = 0;
  for (int k = 7; k >= 0; --k) word = (word << 8) | b[static_cast<std::size_t>(k)];
  int exponent = static_cast<int>((word >> 52) & 0x7FF);
  std::uint64_t fraction = word & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0 && fraction == 0) return 0.0L;  // +0 and -0 both read as +0
  // Scaling by a power of two is exact: a product, not a library call.
  long double mantissa = 1.0L + static_cast<long double>(fraction) * 0x1p-52L;
  long double sign = (b[7] & 0x80) ? -1.0L : 1.0L;
  return sign * mantissa * PowerOfTwo(2, static_cast<std::int16_t>(exponent - 1023));
}

// The power is held in a 6-byte real: 40 significant bits, magnitudes from
// 2^-128 up to below 2^127. Below that range it is zero; above it, where the
// real would overflow, it is held as infinity so that callers can tell.
long double ToSixByteReal(long double value) {
  if (value == 0.0L) return 0.0L;
  if (!std::isfinite(value)) return HUGE_VALL;
  int exponent = 0;
  long double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent, fraction in [0.5, 1)
  long double bits = std::round(std::ldexp(fraction, 40));
  if (bits >= 0x1p40L) {
    bits = 0x1p39L;
    ++exponent;
  }
  int binaryExponent = exponent - 1;                    // value = 1.m * 2^binaryExponent
  if (binaryExponent < -128) return 0.0L;
  if (binaryExponent > 126) return HUGE_VALL;
  return std::ldexp(bits, exponent - 40);
}

// The significant decimal digits of a positive finite value and the power of
// ten of the first one, rounded half away from zero to at most `digits`.
// Held in place: a number is decoded for nearly every line.
struct DecimalDigits {
  // The longest expansion (the slow path's 251 digits) and a carry digit.
  std::array<char, 256> digits;   // no leading zero
  int count = 0;
  int exponent = 0;     // weight of digits[0] is 10^exponent

  void Push(char digit) { digits[static_cast<std::size_t>(count++)] = digit; }
};

// Rounds the digit string half away from zero so that `keep` digits remain.
void RoundDigits(DecimalDigits& number, int keep) {
  if (keep >= number.count) return;
  if (keep < 0) {
    number.count = 0;
    return;
  }
  bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
  number.count = keep;
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
    number.digits[static_cast<std::size_t>(i)] = '0';
    --i;
  }
  if (i >= 0) {
    ++number.digits[static_cast<std::size_t>(i)];
  } else {
    text::MoveBytes(number.digits.data(), number.digits.data() + 1, static_cast<std::size_t>(number.count));
    number.digits[0] = '1';
    ++number.count;
    ++number.exponent;
  }
}

// The digits that the rounding below looks at: the first 18 significant
// digits and the one after them, exact (cut, not rounded).
constexpr int kDigitsNeeded = kSignificantDigits + 1;

// The exact expansion by integer arithmetic, for the magnitudes that compiled
// numbers have (from about 1e-17 up to 2^64); false for the others. The value
// is mantissa / 2^fractionBits with a 64-bit mantissa, so the fraction times
// ten stays within 128 bits.
bool FastDigits(long double magnitude, DecimalDigits& number) {
  int binaryExponent = 0;
  long double fraction = std::frexp(magnitude, &binaryExponent);
  if (binaryExponent > 64 || binaryExponent < -56) return false;
  // Exact and below 2^64 where long double keeps 64 mantissa bits. Where it
  // is narrower the product can round up to 2^64, whose conversion is
  // undefined and whose zero mantissa would never give a digit: those take
  // the general path.
  long double scaled = fraction * 0x1p64L;
  if (!(scaled >= 0x1p63L && scaled < 0x1p64L)) return false;
  auto mantissa = static_cast<std::uint64_t>(scaled);
  int fractionBits = 64 - binaryExponent;  // 0 to 120
  __extension__ typedef unsigned __int128 Wide;
  Wide mask = (Wide{1} << fractionBits) - 1;
  auto integer = static_cast<std::uint64_t>(Wide{mantissa} >> fractionBits);
  Wide rest = Wide{mantissa} & mask;
  number.count = 0;
  if (integer != 0) {
    auto end = std::to_chars(number.digits.data(), number.digits.data() + number.digits.size(), integer).ptr;
    number.count = static_cast<int>(end - number.digits.data());
    number.exponent = number.count - 1;
  } else {
    number.exponent = -1;
  }
  // The fraction times ten fits 64 bits for most numbers (those from 1/16
  // on): the same digits with the narrower arithmetic.
  auto fractionDigits = [&number, fractionBits](auto rest, auto mask) {
    if (number.count >= kDigitsNeeded) return;
    if (number.count == 0) {
      // The leading zeros of a value below 1 (its rest is not zero).
      for (;;) {
        rest *= 10;
        int digit = static_cast<int>(rest >> fractionBits);
        rest &= mask;
        if (digit != 0) {
          number.Push(static_cast<char>('0' + digit));
          break;
        }
        --number.exponent;
      }
    }
    char* out = number.digits.data() + number.count;
    for (int i = number.count; i < kDigitsNeeded; ++i) {
      rest *= 10;
      *out++ = static_cast<char>('0' + static_cast<int>(rest >> fractionBits));
      rest &= mask;
    }
    number.count = kDigitsNeeded;
  };
  if (fractionBits <= 60) {
    fractionDigits(static_cast<std::uint64_t>(rest), static_cast<std::uint64_t>(mask));
  } else {
    fractionDigits(rest, mask);
  }
  return true;
}

void ExactDigits(long double magnitude, DecimalDigits& number) {
  if (FastDigits(magnitude, number)) return;
  // Every value that reaches here is m * 2^k with |k| below 200, whose exact
  // decimal expansion is shorter than the precision asked for.
  std::array<char, 320> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.250Le", magnitude);
  number.count = 0;
  std::string_view text(buffer.data());
  std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] >= '0' && text[i] <= '9') number.Push(text[i]);
  }
  number.exponent = std::atoi(text.data() + e + 1);
}

// Fixed-point text of the value with `decimals` places (none: no point). At
// most a sign, 39 integer digits (values stay below 2^128), a point and 18
// decimals: well within a short text.
text::ShortText FormatFixed(long double value, int decimals) {
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  DecimalDigits number;
  long double magnitude = std::fabs(value);
  if (magnitude != 0.0L) {
    ExactDigits(magnitude, number);
    RoundDigits(number, kSignificantDigits);
    RoundDigits(number, number.exponent + decimals + 1);
  }
  // The digit of weight 10^w is digits[exponent - w] where that index
  // lies among the digits, else 0. Written without a check per character:
  // the longest text fits.
  static_assert(1 + 39 + 1 + kMaxDecimals <= text::ShortText::capacity);
  text::ShortText text;
  char* out = text.chars.data();
  const char* digits = number.digits.data();
  if (std::signbit(value)) *out++ = '-';
  if (number.count != 0 && number.exponent >= 0) {
    int whole = number.exponent + 1;
    int stored = number.count < whole ? number.count : whole;
    for (int i = 0; i < stored; ++i) *out++ = digits[i];
    for (int i = stored; i < whole; ++i) *out++ = '0';
  } else {
    *out++ = '0';
  }
  if (decimals > 0) {
    *out++ = '.';
    int first = number.exponent + 1;  // the index of the first decimal
    int zeros = first < 0 ? (-first < decimals ? -first : decimals) : 0;
    int from = first < 0 ? 0 : first;
    int stored = number.count - from;
    if (stored < 0) stored = 0;
    if (stored > decimals - zeros) stored = decimals - zeros;
    for (int i = 0; i < zeros; ++i) *out++ = '0';
    for (int i = 0; i < stored; ++i) *out++ = digits[from + i];
    for (int i = zeros + stored; i < decimals; ++i) *out++ = '0';
  }
  text.length = static_cast<std::uint16_t>(out - text.chars.data());
  return text;
}

// count bytes of the file as the text's next characters, those past its
// capacity read and dropped: in blocks, with the reads (and a read past the
// end) that one byte at a time would make.
void AppendFileBytes(fxp::FxpReader& reader, text::ShortText& text, int count) {
  std::size_t want = count > 0 ? static_cast<std::size_t>(count) : 0;
  std::size_t room = text::ShortText::capacity - text.Length();
  std::size_t keep = want < room ? want : room;
  char* piece = text.chars.data() + text.Length();
  fxp::ReadBytes(reader, reinterpret_cast<std::uint8_t*>(piece), keep);
  // Where the text is cut, a double-byte character is kept whole or left out.
  if (keep < want) keep = platform::PairSafeLength(std::string_view(piece, keep), keep, platform::TextCodePage());
  text.length = static_cast<std::uint16_t>(text.Length() + keep);
  std::array<std::uint8_t, 256> dropped;
  for (std::size_t left = want - keep; left > 0;) {
    std::size_t piece = left < dropped.size() ? left : dropped.size();
    fxp::ReadBytes(reader, dropped.data(), piece);
    left -= piece;
  }
}

// Written straight into the text: a sign and at most 20 digits fit.
text::ShortText DecimalText(unsigned long magnitude, bool negative) {
  text::ShortText text;
  char* start = text.chars.data();
  if (negative) *start++ = '-';
  char* end = std::to_chars(start, text.chars.data() + 24, magnitude).ptr;
  text.length = static_cast<std::uint16_t>(end - text.chars.data());
  return text;
}

}  // namespace

text::ShortText DecodeByteNumber(decode::DecodeContext& context) {
  fxp::ReadByte(*context.reader);  // the source width: not needed
  std::uint8_t value = fxp::ReadByte(*context.reader);
  if (context.colourContext) return ColourPairText(value);
  return DecimalText(value, false);
}

text::ShortText DecodeWordNumber(decode::DecodeContext& context) {
  fxp::ReadByte(*context.reader);  // the source width: not needed
  std::int32_t raw = fxp::ReadWord(*context.reader);
  std::int32_t value = raw >= 0x8000 ? raw - 0x10000 : raw;
  return DecimalText(static_cast<unsigned long>(value < 0 ? -value : value), value < 0);
}

namespace {

// The text's value, or NaN when it is not a number (a marker).
double ValueOf(const text::ShortText& text) {
  double value = std::nan("");
  std::string_view digits = text.View();
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// The compiler's own reading of a literal can be an ulp or two away from the
// nearest double (1.66 is stored as 1.6600000000000001): such a text is
// still the one it compiled. A wider gap means digits were lost.
constexpr double kCompilerReadingGap = 1e-13;

// A value that its stored width and decimals print as another number (a
// constant the compiler folded, 10000/360 kept with no decimals) gets as
// many decimals as it takes to read back as the stored double, so that
// compiling the text stores it again.
text::ShortText WithExactDecimals(long double value, int decimals, text::ShortText text) {
  double stored = static_cast<double>(value);
  double read = ValueOf(text);
  if (std::fabs(read - stored) <= kCompilerReadingGap * std::fabs(stored)) return text;
  while (read != stored && decimals < kMaxDecimals) {
    text = FormatFixed(value, ++decimals);
    read = ValueOf(text);
  }
  return text;
}

}  // namespace

text::ShortText DecodeDecimalNumber(decode::DecodeContext& context) {
  int width = fxp::ReadByte(*context.reader);
  int decimals = fxp::ReadByte(*context.reader);
  // Signed on purpose: a width byte below the decimals byte gives a negative
  // integer part, which the widening rule then treats like a short one.
  int integerPart = width - decimals;
  int keep = decimals;
  bool strip = false;
  if (decimals > 0 && 16 - integerPart > decimals && width < 17) {
    width = 17;
    decimals = 16 - integerPart;
    strip = true;
  } else if (decimals == 0 && width < 3) {
    width = 17;
    keep = 1;
    decimals = 15;
    strip = true;
  }
  DoubleBytes bytes = ReadDoubleBytes(*context.reader);
  long double value = DoubleFromBytes(bytes);
  if (!std::isfinite(value)) {
    // Magnitudes from 2^127 on (and infinities and NaNs) cannot be held:
    // show the stored bytes, most significant first, and flag the line.
    text::ShortText marker("UNK_N:$");
    for (int i = 7; i >= 0; --i) marker.Append(text::HexByte(bytes[static_cast<std::size_t>(i)]).View());
    context.lineError = true;
    return marker;
  }
  // The field width would only add leading spaces, which the source never
  // shows: the text is made without them, and so needs no trimming.
  text::ShortText text = FormatFixed(value, decimals);
  if (strip) {
    // Drop trailing zeros but keep at least `keep` decimals.
    while (text.Length() > static_cast<std::size_t>(keep) && text[text.Length() - 1 - static_cast<std::size_t>(keep)] != '.' &&
           text[text.Length() - 1] == '0') {
      text.Cut(text.Length() - 1);
    }
  }
  if (context.rules.exactNumbers) return WithExactDecimals(value, decimals, text);
  return text;
}

long double ReadDouble(fxp::FxpReader& reader) { return DoubleFromBytes(ReadDoubleBytes(reader)); }

long double PowerOfTwo(std::int16_t base, std::int16_t exponent) {
  if (base == 0) return 0.0L;
  if (base == 2) {
    // What the logarithm route gives for base 2, without computing it for
    // every number: exact powers within the 6-byte real's range.
    if (exponent < -128) return 0.0L;
    if (exponent > 126) return HUGE_VALL;
    return kPowersOfTwo[static_cast<std::size_t>(exponent + 128)];
  }
  long double magnitude = std::fabs(static_cast<long double>(base));
  return ToSixByteReal(std::exp(static_cast<long double>(exponent) * std::log(magnitude)));
}

text::ShortText ColourPairText(std::uint8_t attribute) {
  text::ShortText text(kColourNames[attribute & 7]);
  if (attribute & 0x08) text.Append('+');
  text.Append('/');
  text.Append(kColourNames[(attribute & 0x70) >> 4]);
  if (attribute & 0x80) text.Append('*');
  return text;
}

text::ShortText DecodeLongNumber(decode::DecodeContext& context) {
  fxp::ReadByte(*context.reader);  // the width: not part of the source
  return text::ShortText(std::to_string(fxp::ReadLong(*context.reader)));
}

text::ShortText DecodeFixedPoint(decode::DecodeContext& context) {
  // Thousandths rounded half away from zero, in integers: the 16 fraction
  // bits have no exact decimal form.
  std::int64_t raw = fxp::ReadLong(*context.reader);
  bool negative = raw < 0;
  std::int64_t magnitude = negative ? -raw : raw;
  std::int64_t thousandths = (magnitude * 1000 + 32768) / 65536;
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%03lld", negative && thousandths != 0 ? "-" : "",
                static_cast<long long>(thousandths / 1000), static_cast<long long>(thousandths % 1000));
  return text::ShortText(std::string_view(text));
}

text::ShortText ReadCountedString(decode::DecodeContext& context) {
  int length = context.rules.twoByteStringLengths ? fxp::ReadWord(*context.reader) : fxp::ReadByte(*context.reader);
  text::ShortText text;
  AppendFileBytes(*context.reader, text, length);
  return text;
}

text::ShortText DecodeStringLiteral(decode::DecodeContext& context, text::FixedText<2>& delimiters) {
  text::ShortText text = ReadCountedString(context);
  delimiters.Clear();
  if (context.noDelimiters) return text;
  std::string_view view = text.View();
  if (view.find('"') == std::string_view::npos) {
    delimiters = "\"\"";
  } else if (view.find('\'') == std::string_view::npos) {
    delimiters = "''";
  } else {
    delimiters = "[]";
  }
  return text;
}

}  // namespace decode
