#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace {

using platform::DecodeKeyBytes;
using platform::KeyCode;
using platform::MakeKey;

KeyCode Grey(std::uint8_t scan) { return MakeKey(0xE0, scan); }
KeyCode Fn(std::uint8_t scan) { return MakeKey(0, scan); }

TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
  struct Case {
    const char* bytes;
    KeyCode key;
  };
  const std::vector<Case> cases = {
      // arrows: xterm normal and application mode
      {"\x1b[A", Grey(0x48)}, {"\x1b[B", Grey(0x50)}, {"\x1b[C", Grey(0x4D)}, {"\x1b[D", Grey(0x4B)},
      {"\x1bOA", Grey(0x48)}, {"\x1bOD", Grey(0x4B)},
      // Home and End: xterm, application mode, VT220, rxvt
      {"\x1b[H", Grey(0x47)}, {"\x1b[F", Grey(0x4F)}, {"\x1bOH", Grey(0x47)}, {"\x1bOF", Grey(0x4F)},
      {"\x1b[1~", Grey(0x47)}, {"\x1b[4~", Grey(0x4F)}, {"\x1b[7~", Grey(0x47)}, {"\x1b[8~", Grey(0x4F)},
      // Ins, Del, PgUp, PgDn
      {"\x1b[2~", Grey(0x52)}, {"\x1b[3~", Grey(0x53)}, {"\x1b[5~", Grey(0x49)}, {"\x1b[6~", Grey(0x51)},
      // Ctrl+arrows: xterm, old xterm, rxvt
      {"\x1b[1;5D", Grey(0x73)}, {"\x1b[1;5C", Grey(0x74)}, {"\x1b[5D", Grey(0x73)}, {"\x1bOd", Grey(0x73)},
      {"\x1bOc", Grey(0x74)}, {"\x1b[1;5H", Grey(0x77)}, {"\x1b[5;5~", Grey(0x84)},
      // F-keys: xterm, VT220, Linux console
      {"\x1bOP", Fn(0x3B)}, {"\x1bOS", Fn(0x3E)}, {"\x1b[15~", Fn(0x3F)}, {"\x1b[21~", Fn(0x44)},
      {"\x1b[24~", Fn(0x86)}, {"\x1b[11~", Fn(0x3B)}, {"\x1b[[A", Fn(0x3B)}, {"\x1b[[E", Fn(0x3F)},
      // Alt with a letter, Shift+Tab
      {"\x1bx", Fn(0x2D)}, {"\x1b[Z", Fn(0x0F)},
      // ordinary bytes
      {"\r", MakeKey(13, 0x1C)}, {"\n", MakeKey(13, 0x1C)}, {"\x7f", MakeKey(8, 0x0E)}, {"\b", MakeKey(8, 0x0E)},
      {"a", MakeKey('a', 0x1E)}, {" ", MakeKey(' ', 0x39)},
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    SCOPED_TRACE(bytes.substr(1));
    platform::KeyDecode d = DecodeKeyBytes(bytes, false);
    EXPECT_FALSE(d.incomplete);
    EXPECT_EQ(d.length, bytes.size());
    EXPECT_EQ(d.key, c.key);
  }
}

TEST(KeyDecoder, LoneEscWaitsThenStandsAlone) {
  const KeyCode esc = MakeKey(27, 0x01);
  for (const char* partial : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO"}) {
    SCOPED_TRACE(std::string(partial).substr(1));
    EXPECT_TRUE(DecodeKeyBytes(partial, false).incomplete);
  }
  platform::KeyDecode d = DecodeKeyBytes("\x1b", true);
  EXPECT_EQ(d.key, esc);
  EXPECT_EQ(d.length, 1u);
  // A broken-off sequence gives Esc, and its rest comes out as keys after it.
  d = DecodeKeyBytes("\x1b[1;", true);
  EXPECT_EQ(d.key, esc);
  EXPECT_EQ(d.length, 1u);
  // Esc typed twice, and Esc before an ordinary key that is not a sequence.
  d = DecodeKeyBytes("\x1b\x1b", false);
  EXPECT_EQ(d.key, esc);
  EXPECT_EQ(d.length, 1u);
  d = DecodeKeyBytes("\x1b\r", false);
  EXPECT_EQ(d.key, esc);
  EXPECT_EQ(d.length, 1u);
  // A sequence that never ends is not held forever.
  d = DecodeKeyBytes("\x1b[11111111111111111111", false);
  EXPECT_EQ(d.key, esc);
  EXPECT_EQ(d.length, 1u);
}

TEST(KeyDecoder, UnknownSequencesAreSkippedWhole) {
  platform::KeyDecode d = DecodeKeyBytes("\x1b[99~x", false);
  EXPECT_EQ(d.key, 0);
  EXPECT_EQ(d.length, 5u);
  d = DecodeKeyBytes("\x1b[200;1;2M", false);   // a mouse report
  EXPECT_EQ(d.key, 0);
  EXPECT_EQ(d.length, 10u);
}

}  // namespace
