#include "format/fef2_scramble.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "format/little_endian.h"

namespace format::fef2 {
namespace {

constexpr std::size_t kHeaderSize = 0x48;        // signature, image header, program header
constexpr std::size_t kTrailerSize = 17;         // the 2.5/2.6 trailer, a one-entry directory
constexpr std::size_t kEntrySize = 17;           // a directory entry of a 2.x image
constexpr std::size_t kProcEntrySize = 15;
constexpr std::size_t kBlockInfoSize = 12;
constexpr std::uint32_t kMainBlockRel = 0x1E;    // the main block at 0x48, counted from 0x2A
constexpr std::uint8_t kRelease25 = 0x0C;
constexpr std::uint8_t kLastMemberType = 10;
constexpr std::size_t kIndexAlignment = 512;     // index members start on this boundary
// The best-scoring states that are decrypted and checked whole. The right
// state scored best on nearly every file seen and never below third (a
// state that differs in its high bits shares the low bits of every step,
// and with them part of the key); the check, not the score, decides.
constexpr std::size_t kCheckedStates = 16;

// The table lengths by the state's low two bits.
constexpr std::uint16_t kLengthA[4] = {241, 251, 239, 273};
constexpr std::uint16_t kLengthB[4] = {263, 257, 271, 237};

// The multiplier and the increment of n generator steps taken at once.
constexpr std::size_t kLongestTables = 273 + 263;
struct Steps {
  std::array<std::uint32_t, kLongestTables> m{}, c{};
};
const Steps& TheSteps() {
  static const Steps steps = [] {
    Steps made;
    std::uint16_t m = 1, c = 0;
    for (std::size_t n = 0; n < kLongestTables; ++n) {
      made.m[n] = m;
      made.c[n] = c;
      c = NextScrambleState(c);
      m = static_cast<std::uint16_t>(0x0C41u * m);
    }
    return made;
  }();
  return steps;
}

// count bytes of the cipher at an offset, decrypted.
template <std::size_t kCount>
std::array<std::uint8_t, kCount> DecryptAt(std::span<const std::uint8_t> cipher, const ScrambleTables& tables,
                                           std::size_t at) {
  std::array<std::uint8_t, kCount> plain{};
  for (std::size_t i = 0; i < kCount; ++i) plain[i] = static_cast<std::uint8_t>(cipher[at + i] ^ KeyByteAt(tables, at + i));
  return plain;
}

// A table repeated over the score window from its entry at the window's
// first offset.
void RepeatTable(const std::uint8_t* table, std::size_t length, std::uint8_t* out, std::size_t count) {
  std::size_t at = kScrambledFrom % length;
  for (std::size_t done = 0; done < count;) {
    std::size_t piece = std::min(length - at, count - done);
    std::memcpy(out + done, table + at, piece);
    done += piece;
    at = 0;
  }
}

// The zero bytes of the score window decrypted with the state's keystream:
// the window's key bytes are made once, as the two tables repeated.
std::uint32_t ZeroScore(std::span<const std::uint8_t> cipher, const ScrambleTables& tables) {
  std::size_t count = std::min(cipher.size(), kScrambledFrom + kScoreWindow) - kScrambledFrom;
  std::array<std::uint8_t, kScoreWindow> a, b;
  RepeatTable(tables.a.data(), tables.p, a.data(), count);
  RepeatTable(tables.b.data(), tables.q, b.data(), count);
  const std::uint8_t* body = cipher.data() + kScrambledFrom;
  std::uint32_t zeros = 0;
  for (std::size_t i = 0; i < count; ++i) zeros += body[i] == (a[i] ^ b[i]) ? 1u : 0u;
  return zeros;
}

std::vector<std::uint8_t> DecryptWhole(std::span<const std::uint8_t> cipher, std::size_t size,
                                       const ScrambleTables& tables) {
  std::vector<std::uint8_t> plain(cipher.begin(), cipher.begin() + static_cast<std::ptrdiff_t>(size));
  ApplyScramble(plain, tables);
  return plain;
}

// The header every plain 2.5/2.6 file begins with: the build bytes, the
// release, the member count and main index, the directory (a program's
// trailer), the name area (its path area) and its length. The check value
// at 0x28 is not derived; it stays 0.
void RebuildHeader(std::vector<std::uint8_t>& plain, std::uint8_t platform, std::uint32_t members,
                   std::uint32_t mainMember, std::uint32_t directory, std::uint32_t nameArea) {
  std::fill(plain.begin(), plain.begin() + kScrambledFrom, std::uint8_t{0});
  plain[0] = 0xFE;
  plain[1] = 0xF2;
  plain[2] = 0xFF;
  plain[3] = platform;
  plain[4] = kRelease25;
  plain[5] = 0x02;
  PutWord(plain, 0x06, members);
  PutWord(plain, 0x08, mainMember);
  PutLong(plain, 0x0A, directory);
  PutLong(plain, 0x0E, nameArea);
  PutLong(plain, 0x12, directory - nameArea);
}

// A single program: its plain form ends kScrambledProgramTail bytes before
// the file, with a trailer that names 0x2A as the object's start.
bool ReadsAsProgram(std::span<const std::uint8_t> cipher, const ScrambleTables& tables, Unscrambled& result) {
  if (cipher.size() < kScrambledProgramTail + kHeaderSize + kTrailerSize) return false;
  const std::size_t size = cipher.size() - kScrambledProgramTail;
  const std::size_t trailer = size - kTrailerSize;
  std::array<std::uint8_t, kTrailerSize> entry = DecryptAt<kTrailerSize>(cipher, tables, trailer);
  std::span<const std::uint8_t> fields(entry);
  std::uint32_t pathArea = LongAt(fields, 5);
  if (entry[0] != 0 || LongAt(fields, 1) != kScrambledFrom || LongAt(fields, 9) != 0) return false;
  if (pathArea < kHeaderSize || pathArea > trailer || LongAt(fields, 13) >= trailer - pathArea) return false;

  std::vector<std::uint8_t> plain = DecryptWhole(cipher, size, tables);
  RebuildHeader(plain, cipher[3], 1, 0, static_cast<std::uint32_t>(trailer), pathArea);
  if (!ProgramLayoutReads(plain)) return false;
  result.plain = std::move(plain);
  result.layout = ScrambledLayout::Program;
  result.members = 1;
  result.mainMember = 0;
  result.mainGuessed = false;
  return true;
}

struct DirectoryEntry {
  std::uint8_t type = 0;
  std::uint32_t start = 0, end = 0, directoryName = 0, fileName = 0;
};

DirectoryEntry EntryAt(std::span<const std::uint8_t> cipher, const ScrambleTables& tables, std::size_t at) {
  std::array<std::uint8_t, kEntrySize> bytes = DecryptAt<kEntrySize>(cipher, tables, at);
  std::span<const std::uint8_t> fields(bytes);
  return {bytes[0], LongAt(fields, 1), LongAt(fields, 5), LongAt(fields, 9), LongAt(fields, 13)};
}

// The bytes between two members: zeros up to an index member's 512-byte
// boundary, left plain by the scrambler.
bool IsPlainGap(std::span<const std::uint8_t> cipher, std::uint32_t from, std::uint32_t to) {
  if (to % kIndexAlignment != 0 || to - from >= kIndexAlignment) return false;
  return std::all_of(cipher.begin() + from, cipher.begin() + to, [](std::uint8_t b) { return b == 0; });
}

// A NUL-terminated name inside the name area.
bool NameInArea(std::span<const std::uint8_t> plain, std::size_t area, std::size_t length, std::uint32_t offset) {
  if (offset >= length) return false;
  auto begin = plain.begin() + static_cast<std::ptrdiff_t>(area + offset);
  return std::find(begin, plain.begin() + static_cast<std::ptrdiff_t>(area + length), std::uint8_t{0}) !=
         plain.begin() + static_cast<std::ptrdiff_t>(area + length);
}

// An image: the directory ends it, and read from its last entry back, the
// members tile the image from 0x2A up to the name area, which ends where the
// directory begins.
bool ReadsAsImage(std::span<const std::uint8_t> cipher, const ScrambleTables& tables, Unscrambled& result) {
  if (cipher.size() < kScrambledFrom + kEntrySize) return false;
  std::vector<DirectoryEntry> entries;  // last first
  std::size_t at = cipher.size() - kEntrySize;
  std::uint32_t nextStart = 0;
  for (;;) {
    DirectoryEntry entry = EntryAt(cipher, tables, at);
    if (entry.type > kLastMemberType || entry.start < kScrambledFrom || entry.end < entry.start) return false;
    if (entries.empty()) {
      if (entry.end > at) return false;
    } else if (entry.end != nextStart && !(entry.end < nextStart && IsPlainGap(cipher, entry.end, nextStart))) {
      return false;
    }
    entries.push_back(entry);
    nextStart = entry.start;
    if (entry.start == kScrambledFrom) break;
    if (at < kScrambledFrom + kEntrySize) return false;
    at -= kEntrySize;
  }
  const std::size_t directory = at;
  const std::size_t nameArea = entries.front().end;
  if (nameArea > directory) return false;
  const std::size_t nameLength = directory - nameArea;

  std::vector<std::uint8_t> plain = DecryptWhole(cipher, cipher.size(), tables);
  std::reverse(entries.begin(), entries.end());
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    std::fill(plain.begin() + entries[i].end, plain.begin() + entries[i + 1].start, std::uint8_t{0});
  }
  std::span<const std::uint8_t> view(plain);
  std::optional<std::uint32_t> mainMember;
  std::uint32_t programs = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const DirectoryEntry& entry = entries[i];
    if (!NameInArea(view, nameArea, nameLength, entry.directoryName) ||
        !NameInArea(view, nameArea, nameLength, entry.fileName)) {
      return false;
    }
    if (entry.type != 0) continue;
    // A program member begins with the program header: the procedure count,
    // then the main block's offset.
    if (entry.end - entry.start < kHeaderSize - kScrambledFrom || LongAt(view, entry.start + 2) != kMainBlockRel) {
      return false;
    }
    if (!mainMember) mainMember = static_cast<std::uint32_t>(i);
    ++programs;
  }
  RebuildHeader(plain, cipher[3], static_cast<std::uint32_t>(entries.size()), mainMember.value_or(0),
                static_cast<std::uint32_t>(directory), static_cast<std::uint32_t>(nameArea));
  result.plain = std::move(plain);
  result.layout = ScrambledLayout::Image;
  result.members = static_cast<std::uint32_t>(entries.size());
  result.mainMember = mainMember.value_or(0);
  // With one program the main one is no guess.
  result.mainGuessed = programs > 1;
  return true;
}

// A code block at an offset: its length word, the 0x03 that ends it, and
// the 00 55 of its name table, all below the limit.
bool BlockReads(std::span<const std::uint8_t> bytes, std::uint64_t at, std::uint64_t limit) {
  if (at < kHeaderSize || at + 2 > limit) return false;
  std::uint64_t length = WordAt(bytes, at);
  if (length < 3 || at + length + 4 > limit) return false;
  if (bytes[at + length - 1] != 0x03 || bytes[at + length] != 0x00 || bytes[at + length + 1] != 0x55) return false;
  return at + length + 4 + 10ull * WordAt(bytes, at + length + 2) <= limit;
}

// The key byte of a state at an offset, from the state alone: no tables.
std::uint8_t KeyByteOfState(std::uint16_t state, std::uint32_t p, std::uint32_t q, std::size_t at) {
  const Steps& steps = TheSteps();
  std::size_t ia = at % p;
  std::size_t ib = p + at % q;
  auto output = [&](std::size_t n) {
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(steps.m[n] * state + steps.c[n]) >> 8);
  };
  return static_cast<std::uint8_t>(output(ia) ^ output(ib));
}

// Whether the state decrypts the end of the bytes to the start of either
// layout: a program's trailer (00, 0x2A, the path area, 0) before the
// tail, or an image's last directory entry (a member type, a member inside
// the image). Seventeen bytes per state, so every state is tried before
// any is scored.
bool EndCanRead(std::span<const std::uint8_t> cipher, std::uint16_t state) {
  const std::uint32_t p = kLengthA[state & 3];
  const std::uint32_t q = kLengthB[state & 3];
  auto plainAt = [&](std::size_t at) { return static_cast<std::uint8_t>(cipher[at] ^ KeyByteOfState(state, p, q, at)); };
  // Byte by byte, so that most states are left after the first byte.
  if (cipher.size() >= kScrambledProgramTail + kHeaderSize + kTrailerSize) {
    const std::size_t trailer = cipher.size() - kScrambledProgramTail - kTrailerSize;
    constexpr std::uint8_t kFixed[] = {0x00, kScrambledFrom, 0x00, 0x00, 0x00};
    std::size_t i = 0;
    while (i < sizeof kFixed && plainAt(trailer + i) == kFixed[i]) ++i;
    if (i == sizeof kFixed && plainAt(trailer + 9) == 0 && plainAt(trailer + 10) == 0 && plainAt(trailer + 11) == 0 &&
        plainAt(trailer + 12) == 0) {
      return true;
    }
  }
  if (cipher.size() >= kScrambledFrom + kEntrySize) {
    const std::size_t last = cipher.size() - kEntrySize;
    if (plainAt(last) > kLastMemberType) return false;
    std::array<std::uint8_t, kEntrySize> entry{};
    for (std::size_t i = 0; i < kEntrySize; ++i) entry[i] = plainAt(last + i);
    std::span<const std::uint8_t> fields(entry);
    std::uint32_t start = LongAt(fields, 1), end = LongAt(fields, 5);
    return start >= kScrambledFrom && start <= end && end <= last;
  }
  return false;
}

}  // namespace

bool IsScrambledMark(std::uint8_t b2, std::uint8_t b3) {
  return (b2 == 0xFE || b2 == 0xFC) && (b3 == 0xFF || b3 == 0xFC);
}

ScrambleTables MakeScrambleTables(std::uint16_t state) {
  ScrambleTables tables;
  tables.state = state;
  tables.p = kLengthA[state & 3];
  tables.q = kLengthB[state & 3];
  // The n-th state is m[n] x + c[n] (mod 65536): the outputs of one state
  // are independent products, not a chain, which the search makes 32,768
  // times.
  const Steps& steps = TheSteps();
  for (std::size_t j = 0; j < tables.p; ++j) {
    tables.a[j] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(steps.m[j] * state + steps.c[j]) >> 8);
  }
  for (std::size_t j = 0; j < tables.q; ++j) {
    std::size_t n = tables.p + j;
    tables.b[j] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(steps.m[n] * state + steps.c[n]) >> 8);
  }
  return tables;
}

void ApplyScramble(std::span<std::uint8_t> bytes, const ScrambleTables& tables, std::size_t from) {
  if (from >= bytes.size()) return;
  std::size_t ia = from % tables.p;
  std::size_t ib = from % tables.q;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ tables.a[ia] ^ tables.b[ib]);
    if (++ia == tables.p) ia = 0;
    if (++ib == tables.q) ib = 0;
  }
}

bool Unscramble(std::span<const std::uint8_t> bytes, Unscrambled& result) {
  if (bytes.size() <= kScrambledFrom) return false;
  // Every state whose decrypted end can begin a layout is scored; the best
  // of them are checked whole.
  std::vector<std::pair<std::uint32_t, std::uint16_t>> candidates;
  for (std::uint32_t state = 0; state < kScrambleStates; ++state) {
    if (!EndCanRead(bytes, static_cast<std::uint16_t>(state))) continue;
    candidates.emplace_back(ZeroScore(bytes, MakeScrambleTables(static_cast<std::uint16_t>(state))),
                            static_cast<std::uint16_t>(state));
  }
  const std::size_t checked = std::min(candidates.size(), kCheckedStates);
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(checked), candidates.end(),
                    [](const auto& x, const auto& y) { return x.first != y.first ? x.first > y.first : x.second < y.second; });
  for (std::size_t i = 0; i < checked; ++i) {
    ScrambleTables tables = MakeScrambleTables(candidates[i].second);
    if (ReadsAsProgram(bytes, tables, result) || ReadsAsImage(bytes, tables, result)) {
      result.state = candidates[i].second;
      result.zeroScore = candidates[i].first;
      return true;
    }
  }
  return false;
}

std::vector<std::uint8_t> ScramblePlain(std::span<const std::uint8_t> plain, std::uint16_t state, bool program) {
  std::vector<std::uint8_t> out(plain.begin(), plain.end());
  if (out.size() < 4) return out;
  ScrambleTables tables = MakeScrambleTables(state);
  ApplyScramble(out, tables);
  out[2] = out[3] == 0xFC ? 0xFC : 0xFE;
  // Whatever the header and the tail hold, the decryption must not read
  // them: both get bytes of another state's keystream.
  ScrambleTables filler = MakeScrambleTables(static_cast<std::uint16_t>(state ^ 0x5A5A));
  for (std::size_t i = 4; i < kScrambledFrom && i < out.size(); ++i) out[i] = KeyByteAt(filler, i);
  if (program) {
    for (std::size_t i = 0; i < kScrambledProgramTail; ++i) out.push_back(KeyByteAt(filler, out.size()));
  }
  return out;
}

bool ProgramLayoutReads(std::span<const std::uint8_t> bytes) {
  const std::uint64_t size = bytes.size();
  if (size < kHeaderSize + kTrailerSize) return false;
  const std::uint64_t trailer = LongAt(bytes, 0x0A);
  const std::uint64_t pathArea = LongAt(bytes, 0x0E);
  const std::uint64_t pathLength = LongAt(bytes, 0x12);
  if (trailer + kTrailerSize != size || pathArea + pathLength != trailer || pathArea < kHeaderSize) return false;
  if (bytes[trailer] != 0 || LongAt(bytes, trailer + 1) != kScrambledFrom || LongAt(bytes, trailer + 5) != pathArea) {
    return false;
  }
  if (LongAt(bytes, 0x2C) != kMainBlockRel) return false;

  const std::uint64_t count = WordAt(bytes, 0x2A);
  const std::uint64_t procTable = kScrambledFrom + static_cast<std::uint64_t>(LongAt(bytes, 0x30));
  const std::uint64_t blockInfo = kScrambledFrom + static_cast<std::uint64_t>(LongAt(bytes, 0x34));
  const std::uint64_t lineEntries = LongAt(bytes, 0x38);
  const std::uint64_t lineTable = kScrambledFrom + static_cast<std::uint64_t>(LongAt(bytes, 0x3C));
  // The tables follow the code in this order, without gaps; a program
  // compiled without debug information has neither the line table nor the
  // block-info table (both offsets 0).
  std::uint64_t codeEnd = pathArea;
  if (LongAt(bytes, 0x34) != 0) {
    if (blockInfo + kBlockInfoSize * (count + 1) != pathArea) return false;
    codeEnd = blockInfo;
  } else if (lineEntries != 0) {
    return false;
  }
  if (lineEntries != 0) {
    if (lineTable + 2 * lineEntries != blockInfo) return false;
    codeEnd = lineTable;
  }
  if (count != 0) {
    if (procTable + kProcEntrySize * count != codeEnd) return false;
    codeEnd = procTable;
  }
  if (!BlockReads(bytes, kHeaderSize, codeEnd)) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t block = kScrambledFrom + static_cast<std::uint64_t>(LongAt(bytes, procTable + kProcEntrySize * i + 11));
    if (!BlockReads(bytes, block, codeEnd)) return false;
  }
  return true;
}

}  // namespace format::fef2
