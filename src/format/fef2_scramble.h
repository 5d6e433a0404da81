// Scrambled FE F2 files: programs and application images whose bytes from
// the program header (0x2A) on are the plain bytes XORed with two tables of
// one 16-bit generator's outputs. The first 0x2A bytes are transformed some
// other way and are rebuilt from what the decrypted body says; the state
// that made the tables is not stored where it could be read, so it is
// searched. Only a state whose decryption then reads exactly as a program
// or an image is taken.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace format::fef2 {

// The first byte of the body; the bytes before it are not XORed.
inline constexpr std::size_t kScrambledFrom = 0x2A;
// Bit 15 of a state flips bit 7 of both tables, which cancels: the states
// below this give every keystream there is.
inline constexpr std::uint32_t kScrambleStates = 32768;
// A scrambled single program carries this many bytes after its trailer
// that are not part of its plain form.
inline constexpr std::size_t kScrambledProgramTail = 32;
// The body bytes the search scores each state on.
inline constexpr std::size_t kScoreWindow = 3000;

// Whether bytes 2 and 3 mark a scrambled 2.x file: FE FF (DOS), FC FF and
// FC FC (Windows), and FE FC, seen on one image.
bool IsScrambledMark(std::uint8_t b2, std::uint8_t b3);

// The generator: x' = 0x0C41 x + 0x3619 (mod 65536); a table entry is the
// high byte of a state.
inline std::uint16_t NextScrambleState(std::uint16_t x) {
  return static_cast<std::uint16_t>(0x0C41u * x + 0x3619u);
}

// The two tables of a state: A is the outputs from the state on, B the ones
// after A. Their lengths follow from the state's low two bits.
struct ScrambleTables {
  std::uint16_t state = 0;
  std::uint16_t p = 0, q = 0;   // lengths of A and B
  std::array<std::uint8_t, 273> a{};
  std::array<std::uint8_t, 273> b{};
};
ScrambleTables MakeScrambleTables(std::uint16_t state);

// The key byte at an offset of the file.
inline std::uint8_t KeyByteAt(const ScrambleTables& tables, std::size_t at) {
  return static_cast<std::uint8_t>(tables.a[at % tables.p] ^ tables.b[at % tables.q]);
}

// XORs bytes[from..) with the keystream; its own inverse.
void ApplyScramble(std::span<std::uint8_t> bytes, const ScrambleTables& tables, std::size_t from = kScrambledFrom);

// What a decryption gave back.
enum class ScrambledLayout : std::uint8_t { Program, Image };

struct Unscrambled {
  // The plain compiled file (a program without the scrambled tail) or the
  // plain image, its first 0x2A bytes rebuilt.
  std::vector<std::uint8_t> plain;
  ScrambledLayout layout = ScrambledLayout::Program;
  std::uint16_t state = 0;
  std::uint32_t zeroScore = 0;   // zero bytes of the score window
  std::uint32_t members = 0;     // directory entries (1 for a program)
  // Images: the main program's index is not in the decrypted body; the
  // first program member is taken as the main one, a guess where there
  // are several.
  std::uint32_t mainMember = 0;
  bool mainGuessed = false;
};

// Searches every state of a scrambled file's bytes (any mark; only bytes
// from 0x2A on are read). Each state decrypts the last bytes first; the
// states whose end can begin a program's trailer or an image's directory
// are scored on the zero bytes of the score window, and the best of them
// decrypted whole. True with the plain form when one decrypts the bytes to
// a single program whose layout reads or to an image whose directory ends
// it and whose members tile it; false when none does.
bool Unscramble(std::span<const std::uint8_t> bytes, Unscrambled& result);

// The scrambled form of a plain program or image, as the scrambling
// compiler writes it apart from its header transform (not known: the
// header's bytes after the mark are filled from the keystream) and the
// tail of a single program (filled the same way).
std::vector<std::uint8_t> ScramblePlain(std::span<const std::uint8_t> plain, std::uint16_t state, bool program);

// Whether the bytes are a plain 2.5/2.6 program whose pieces tile the file
// exactly: the main block, every procedure block with its name table, the
// procedure table, the line table, the block-info table, the path area and
// the trailer. The first 0x2A bytes are read only for the places they hold.
bool ProgramLayoutReads(std::span<const std::uint8_t> bytes);

}  // namespace format::fef2
