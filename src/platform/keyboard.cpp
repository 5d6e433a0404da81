#include "platform/keyboard.h"

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/run_end.h"

namespace platform {
namespace {

std::deque<KeyCode> script;
bool scriptOnly = false;

// Raw mode for the duration of one key wait; restored on every way out.
struct RawMode {
  termios saved{};
  bool active = false;
  explicit RawMode(int fd) {
    if (isatty(fd) == 0 || tcgetattr(fd, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | IXON));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active = tcsetattr(fd, TCSANOW, &raw) == 0;
  }
  ~RawMode() {
    if (active) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
};

// Reads one byte; the end of input or a break ends the run as a user break.
std::uint8_t ReadInputByte() {
  for (;;) {
    CheckUserBreak();
    unsigned char byte = 0;
    ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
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

KeyCode ReadHostKey() {
  ConsoleFlush();
  if (!script.empty()) {
    KeyCode key = script.front();
    script.pop_front();
    return key;
  }
  if (scriptOnly) Halt(255);
  RawMode raw(STDIN_FILENO);
  std::uint8_t byte = ReadInputByte();
  if (byte == 10 || byte == 13) return MakeKey(13, 0x1C);
  if (byte == 127 || byte == 8) return MakeKey(8, 0x0E);
  if (byte == 3 && raw.active) Halt(255);  // Ctrl-C typed in raw mode
  return MakeKey(byte, ScanCodeOf(byte));
}

bool HostKeyAvailable() {
  if (!script.empty()) return true;
  if (scriptOnly) return false;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

}  // namespace platform
