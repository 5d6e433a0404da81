// Keys for headless tests of the screen toolkit: the script the keyboard
// hands out before any real input, and a guard that makes an exhausted
// script end the run (so a test that expects more keys fails instead of
// waiting on the terminal).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/keyboard.h"

namespace keys {

using platform::KeyCode;

// An ordinary character with the scan code the keyboard gives it.
inline KeyCode Char(char c) {
  auto byte = static_cast<std::uint8_t>(c);
  return platform::MakeKey(byte, platform::ScanCodeOf(byte));
}
// An extended key (character 0) by its scan code.
inline KeyCode Extended(std::uint8_t scan) { return platform::MakeKey(0, scan); }

inline const KeyCode kEnter = platform::MakeKey(13, 0x1C);
inline const KeyCode kEsc = platform::MakeKey(27, 0x01);
inline const KeyCode kSpace = platform::MakeKey(' ', 0x39);

inline void Push(KeyCode key) { platform::ScriptedKeys().push_back(key); }
inline void Push(std::initializer_list<KeyCode> sequence) {
  for (KeyCode key : sequence) Push(key);
}
// Every character of the text as a typed key.
inline void Type(std::string_view text) {
  for (char c : text) Push(Char(c));
}

struct ScriptOnly {
  ScriptOnly() {
    platform::ScriptedKeys().clear();
    platform::SetScriptOnly(true);
  }
  ~ScriptOnly() {
    platform::ScriptedKeys().clear();
    platform::SetScriptOnly(false);
  }
  ScriptOnly(const ScriptOnly&) = delete;
  ScriptOnly& operator=(const ScriptOnly&) = delete;
};

}  // namespace keys
