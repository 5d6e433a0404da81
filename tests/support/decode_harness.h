// A per-file decoding state over an in-memory compiled file, with the decoded
// output and the console captured, for the decoder tests.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "decode/decode_context.h"
#include "fxp/reader.h"
#include "output/output.h"
#include "settings/settings.h"

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// A line record: length word, command code, tokens, and the final byte.
Bytes LineRecord(std::uint8_t command, const Bytes& tokens, std::uint8_t finalByte = 0xFD);
// A name-table section: 0x00 0x55, the count and 10-byte names filled with NUL.
Bytes NameSection(const std::vector<std::string>& names);
void Append(Bytes& target, const Bytes& more);

struct DecodeHarness {
  Bytes bytes;
  fxp::FxpReader reader;
  output::TextOutput output;
  std::string text;      // the decoded output
  std::string console;   // what went to the screen
  settings::Settings settings;
  decode::DecodeContext context;

  DecodeHarness();
  ~DecodeHarness();
  DecodeHarness(const DecodeHarness&) = delete;
  DecodeHarness& operator=(const DecodeHarness&) = delete;

  // Replaces the input; the reader stands at 0.
  void Load(Bytes input);
  // Fills the name table directly, as a loaded block would have it.
  void SetNames(std::initializer_list<const char*> names);
  std::vector<std::string> Lines() const;
};

// Runs the action; the exit code when it ended the run, -1 when it returned.
int RunEndCode(const std::function<void()>& action);

// What one whole per-file decode in memory gave: the screen, the decoded
// text, the information file, and how the run ended.
struct MemoryDecode {
  std::string screen;
  std::string decoded;
  std::string information;
  int endCode = -1;  // -1: the run returned
  bool runTimeError = false;
};
MemoryDecode DecodeInMemory(const Bytes& bytes, const std::string& name = "PROG.FXP");

// A text cut into its lines, without the line ends.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace testing_support
