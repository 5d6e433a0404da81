// The keyboard as PC key codes: the character in the low byte, the scan code
// in the high byte; extended keys have character 0 (or 0xE0) and their scan
// code. Standard input is the keyboard; when it is a terminal it is in raw
// mode only while a key is awaited. The end of input and a user break end the
// run as a user break (code 255), so no question waits on a closed input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

namespace platform {

using KeyCode = std::uint16_t;

inline constexpr std::uint8_t KeyChar(KeyCode key) { return static_cast<std::uint8_t>(key & 0xFF); }
inline constexpr std::uint8_t KeyScan(KeyCode key) { return static_cast<std::uint8_t>(key >> 8); }
inline constexpr KeyCode MakeKey(std::uint8_t character, std::uint8_t scan) {
  return static_cast<KeyCode>(character | (scan << 8));
}

// The PC scan code that comes with an ordinary character (US layout); never 0.
std::uint8_t ScanCodeOf(std::uint8_t character);

// Keys handed out before any real input is read (tests).
std::deque<KeyCode>& ScriptedKeys();
// Tests: when set, an empty script ends the run as a closed input would.
void SetScriptOnly(bool scriptOnly);

// The host's keyboard answers as an enhanced (101/102-key) keyboard: the
// separate cursor keys come with character 0xE0, function keys with 0.
bool KeyboardIsEnhanced();

// One key decoded from the start of terminal input bytes. `length` bytes make
// it; `incomplete` means that more bytes could still change the answer (an
// Esc that may begin a sequence). `finished` tells that no more bytes will
// come soon, so an incomplete start is decided now (a lone Esc). A key of 0
// with a length is a sequence the toolkit has no key for: it is skipped.
struct KeyDecode {
  KeyCode key = 0;
  std::size_t length = 0;
  bool incomplete = false;
};
KeyDecode DecodeKeyBytes(std::string_view bytes, bool finished);

// How long a lone Esc waits for the rest of a sequence.
inline constexpr int kEscapeWaitMilliseconds = 50;

// Waits for a key. The screen is presented first.
KeyCode ReadHostKey();
// True when a key is waiting (script or input).
bool HostKeyAvailable();
// Ends the run as a user break when the input has ended (nothing more can
// come), without waiting: for waits that take no key but must not outlast
// their input. A byte that is waiting stays for the next key read.
void CheckInputEnded();

}  // namespace platform
