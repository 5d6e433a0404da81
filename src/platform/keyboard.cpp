#include "platform/keyboard.h"

#include <cerrno>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/presenter.h"
#include "platform/run_end.h"
#include "platform/text_screen.h"

namespace platform {
namespace {

std::deque<KeyCode> script;
bool scriptOnly = false;
std::string pending;   // terminal bytes read but not yet handed out as keys
constexpr std::size_t kTypeAhead = 4096;   // keys kept while a wait takes none

constexpr std::uint8_t kGrey = 0xE0;   // character of the separate cursor keys

enum class Named { None, Up, Down, Right, Left, Home, End, Ins, Del, PgUp, PgDn, F1 };

// PC scan codes of the cursor keys: plain, with Ctrl, with Alt.
struct CursorScans {
  Named key;
  std::uint8_t plain, ctrl, alt;
};
constexpr CursorScans kCursorScans[] = {
    {Named::Home, 0x47, 0x77, 0x97}, {Named::Up, 0x48, 0x8D, 0x98},   {Named::PgUp, 0x49, 0x84, 0x99},
    {Named::Left, 0x4B, 0x73, 0x9B}, {Named::Right, 0x4D, 0x74, 0x9D}, {Named::End, 0x4F, 0x75, 0x9F},
    {Named::Down, 0x50, 0x91, 0xA0}, {Named::PgDn, 0x51, 0x76, 0xA1}, {Named::Ins, 0x52, 0x92, 0xA2},
    {Named::Del, 0x53, 0x93, 0xA3}};

// The terminal's modifier parameter: 2 Shift, 3 Alt, 5 Ctrl, combinations added.
KeyCode CursorKey(Named key, int modifier) {
  int bits = modifier > 1 ? modifier - 1 : 0;
  for (const CursorScans& s : kCursorScans) {
    if (s.key != key) continue;
    if (bits & 4) return MakeKey(kGrey, s.ctrl);
    if (bits & 2) return MakeKey(0, s.alt);
    return MakeKey(kGrey, s.plain);
  }
  return 0;
}

// Function key n (1-12) as the PC gives it.
KeyCode FunctionKey(int n, int modifier) {
  int bits = modifier > 1 ? modifier - 1 : 0;
  if (n >= 1 && n <= 10) {
    std::uint8_t base = 0x3B;
    if (bits & 4) base = 0x5E;
    else if (bits & 2) base = 0x68;
    else if (bits & 1) base = 0x54;
    return MakeKey(0, static_cast<std::uint8_t>(base + n - 1));
  }
  if (n == 11 || n == 12) {
    std::uint8_t base = 0x85;
    if (bits & 4) base = 0x89;
    else if (bits & 2) base = 0x8B;
    else if (bits & 1) base = 0x87;
    return MakeKey(0, static_cast<std::uint8_t>(base + n - 11));
  }
  return 0;
}

KeyCode FromLetter(char final, int modifier) {
  switch (final) {
    case 'A': return CursorKey(Named::Up, modifier);
    case 'B': return CursorKey(Named::Down, modifier);
    case 'C': return CursorKey(Named::Right, modifier);
    case 'D': return CursorKey(Named::Left, modifier);
    case 'H': return CursorKey(Named::Home, modifier);
    case 'F': return CursorKey(Named::End, modifier);
    case 'P': return FunctionKey(1, modifier);
    case 'Q': return FunctionKey(2, modifier);
    case 'R': return FunctionKey(3, modifier);
    case 'S': return FunctionKey(4, modifier);
    default: return 0;
  }
}

// The VT220 numbered keys: ESC [ n ~.
KeyCode FromNumber(int n, int modifier) {
  switch (n) {
    case 1: case 7: return CursorKey(Named::Home, modifier);
    case 2: return CursorKey(Named::Ins, modifier);
    case 3: return CursorKey(Named::Del, modifier);
    case 4: case 8: return CursorKey(Named::End, modifier);
    case 5: return CursorKey(Named::PgUp, modifier);
    case 6: return CursorKey(Named::PgDn, modifier);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10, modifier);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11, modifier);
    case 23: case 24: return FunctionKey(n - 12, modifier);
    default: return 0;
  }
}

KeyCode OrdinaryKey(std::uint8_t byte) {
  if (byte == 10 || byte == 13) return MakeKey(13, 0x1C);
  if (byte == 127 || byte == 8) return MakeKey(8, 0x0E);
  return MakeKey(byte, ScanCodeOf(byte));
}

// A UTF-8 character typed on the terminal becomes its code page 437 byte.
KeyDecode DecodeUtf8(std::string_view bytes, bool finished) {
  auto lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (bytes.size() < need) {
    if (!finished) return KeyDecode{0, 0, true};
    return KeyDecode{OrdinaryKey(lead), 1, false};
  }
  char32_t code = lead & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < need; ++i) {
    auto b = static_cast<std::uint8_t>(bytes[i]);
    if ((b & 0xC0) != 0x80) return KeyDecode{OrdinaryKey(lead), 1, false};
    code = (code << 6) | (b & 0x3F);
  }
  for (int c = 0x80; c < 0x100; ++c) {
    if (Cp437ToUnicode(static_cast<unsigned char>(c)) == code) {
      return KeyDecode{MakeKey(static_cast<std::uint8_t>(c), ScanCodeOf(static_cast<std::uint8_t>(c))), need, false};
    }
  }
  return KeyDecode{0, need, false};   // a character the PC cannot type
}

KeyDecode DecodeEscape(std::string_view bytes, bool finished) {
  const KeyDecode loneEsc{MakeKey(27, 0x01), 1, false};
  if (bytes.size() == 1) return finished ? loneEsc : KeyDecode{0, 0, true};
  const char second = bytes[1];
  if (second == '[') {
    // Linux console function keys: ESC [ [ A-E.
    if (bytes.size() >= 3 && bytes[2] == '[') {
      if (bytes.size() == 3) return finished ? loneEsc : KeyDecode{0, 0, true};
      char f = bytes[3];
      if (f >= 'A' && f <= 'E') return KeyDecode{FunctionKey(f - 'A' + 1, 1), 4, false};
      return KeyDecode{0, 4, false};
    }
    // CSI: parameters (digits and ';'), then one final byte.
    int params[2] = {0, 0};
    int count = 0;
    for (std::size_t i = 2; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (i > 16) return loneEsc;   // not a key sequence after all
      if (c >= '0' && c <= '9') {
        if (count < 2) params[count] = params[count] * 10 + (c - '0');
        if (params[0] > 999 || params[1] > 999) return loneEsc;
        continue;
      }
      if (c == ';') {
        ++count;
        continue;
      }
      const std::size_t length = i + 1;
      const int first = params[0];
      const int modifier = count >= 1 ? params[1] : 1;
      KeyCode key = 0;
      if (c == '~') {
        key = FromNumber(first, modifier);
      } else if (c == '^' || c == '@') {
        key = FromNumber(first, 5);   // rxvt: Ctrl with the numbered keys
      } else if (c == '$') {
        key = FromNumber(first, 2);
      } else if (c == 'Z') {
        key = MakeKey(0, 0x0F);   // Shift+Tab
      } else if (c >= 'a' && c <= 'd') {
        key = FromLetter(static_cast<char>(c - 'a' + 'A'), 2);   // rxvt shifted arrows
      } else if (c >= 0x40 && c <= 0x7E) {
        key = FromLetter(c, modifier == 1 && first > 1 ? first : modifier);
      } else {
        return loneEsc;
      }
      return KeyDecode{key, length, false};
    }
    return finished ? loneEsc : KeyDecode{0, 0, true};
  }
  if (second == 'O') {
    if (bytes.size() == 2) {
      if (!finished) return KeyDecode{0, 0, true};
      return KeyDecode{MakeKey(0, ScanCodeOf('o')), 2, false};   // Alt+O
    }
    const char f = bytes[2];
    if (f == 'a') return KeyDecode{CursorKey(Named::Up, 5), 3, false};   // rxvt Ctrl+arrows
    if (f == 'b') return KeyDecode{CursorKey(Named::Down, 5), 3, false};
    if (f == 'c') return KeyDecode{CursorKey(Named::Right, 5), 3, false};
    if (f == 'd') return KeyDecode{CursorKey(Named::Left, 5), 3, false};
    if (f == 'M') return KeyDecode{MakeKey(13, 0x1C), 3, false};   // keypad Enter
    // Some terminals put the modifier in: ESC O 5 D.
    if (f >= '2' && f <= '8' && bytes.size() == 3) return finished ? loneEsc : KeyDecode{0, 0, true};
    if (f >= '2' && f <= '8') return KeyDecode{FromLetter(bytes[3], f - '0'), 4, false};
    return KeyDecode{FromLetter(f, 1), 3, false};
  }
  // Alt with a letter or digit arrives as Esc and the character.
  auto c = static_cast<std::uint8_t>(second);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
    std::uint8_t lower = static_cast<std::uint8_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::uint8_t scan = ScanCodeOf(lower);
    if (c >= '1' && c <= '9') scan = static_cast<std::uint8_t>(0x78 + (c - '1'));
    if (c == '0') scan = 0x81;
    return KeyDecode{MakeKey(0, scan), 2, false};
  }
  return loneEsc;
}

// Waits up to `milliseconds` (forever when negative) for a byte; false on a
// timeout. The end of input ends the run as a user break. Signals wake the
// wait: a break ends the run, a stop or a resize is handled and waiting goes on.
bool WaitForByte(int fd, int milliseconds, std::uint8_t& byte) {
  for (;;) {
    CheckUserBreak();
    HandleTerminalEvents();
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, milliseconds);
    if (ready < 0) {
      if (errno == EINTR) {
        CheckUserBreak();
        HandleTerminalEvents();
        PresentScreen();   // a repaint after a resize or a continue
        continue;
      }
      Halt(255);
    }
    if (ready == 0) return false;
    unsigned char b = 0;
    ssize_t n = ::read(fd, &b, 1);
    if (n == 1) {
      byte = b;
      return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    Halt(255);
  }
}

}  // namespace

std::uint8_t ScanCodeOf(std::uint8_t c) {
  static const char* const rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static const char* const shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  static const std::uint8_t firstScan[] = {0x02, 0x10, 0x1E, 0x2B};
  if (c == 27) return 0x01;
  if (c == 8 || c == 127) return 0x0E;
  if (c == 9) return 0x0F;
  if (c == 13 || c == 10) return 0x1C;
  if (c == ' ') return 0x39;
  if (c >= 1 && c <= 26) c = static_cast<std::uint8_t>('a' + c - 1);  // Ctrl+letter
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; rows[r][i] != '\0'; ++i) {
      if (rows[r][i] == c || shifted[r][i] == c) return static_cast<std::uint8_t>(firstScan[r] + i);
    }
  }
  return 0x39;  // any other byte still counts as an ordinary key
}

std::deque<KeyCode>& ScriptedKeys() { return script; }
void SetScriptOnly(bool only) { scriptOnly = only; }

bool KeyboardIsEnhanced() { return true; }

KeyDecode DecodeKeyBytes(std::string_view bytes, bool finished) {
  if (bytes.empty()) return KeyDecode{0, 0, true};
  auto first = static_cast<std::uint8_t>(bytes[0]);
  if (first == 27) return DecodeEscape(bytes, finished);
  if (first >= 0xC0 && (Console().utf8 || FullScreenActive())) return DecodeUtf8(bytes, finished);
  return KeyDecode{OrdinaryKey(first), 1, false};
}

KeyCode ReadHostKey() {
  PresentScreen();
  ConsoleFlush();
  if (!script.empty()) {
    KeyCode key = script.front();
    script.pop_front();
    return key;
  }
  if (scriptOnly) Halt(255);
  KeyWait wait;
  if (!wait.raw && FullScreenFd() < 0) {
    // Not a terminal: each byte is one key and a line end is Enter.
    std::uint8_t byte = 0;
    if (!pending.empty()) {
      byte = static_cast<std::uint8_t>(pending.front());
      pending.erase(0, 1);
      return OrdinaryKey(byte);
    }
    WaitForByte(wait.fd, -1, byte);
    return OrdinaryKey(byte);
  }
  for (;;) {
    if (!pending.empty()) {
      KeyDecode d = DecodeKeyBytes(pending, false);
      if (!d.incomplete) {
        pending.erase(0, d.length);
        if (d.key == MakeKey(3, ScanCodeOf(3))) Halt(255);   // Ctrl-C arriving as a byte
        if (d.key != 0) return d.key;
        continue;
      }
    }
    std::uint8_t byte = 0;
    if (WaitForByte(wait.fd, pending.empty() ? -1 : kEscapeWaitMilliseconds, byte)) {
      pending.push_back(static_cast<char>(byte));
      continue;
    }
    KeyDecode d = DecodeKeyBytes(pending, true);
    pending.erase(0, d.length > 0 ? d.length : 1);
    if (d.key != 0) return d.key;
  }
}

bool HostKeyAvailable() {
  if (!script.empty()) return true;
  if (scriptOnly) return false;
  if (!pending.empty()) return true;
  int fd = FullScreenFd() >= 0 ? FullScreenFd() : STDIN_FILENO;
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

void CheckInputEnded() {
  if (!script.empty()) return;
  if (scriptOnly) Halt(255);
  int fd = FullScreenFd() >= 0 ? FullScreenFd() : STDIN_FILENO;
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return;
  if ((p.revents & POLLNVAL) != 0) Halt(255);
  char bytes[256];
  ssize_t n = ::read(fd, bytes, sizeof bytes);
  if (n == 0) Halt(255);
  // Keys typed ahead wait for the next read; past what a keyboard buffer
  // would hold they are dropped, so a long input still reaches its end.
  if (n > 0 && pending.size() < kTypeAhead) pending.append(bytes, static_cast<std::size_t>(n));
}

}  // namespace platform
