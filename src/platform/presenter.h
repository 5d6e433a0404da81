// Within the platform: what the console and the keyboard tell the presenter.
#pragma once

namespace platform {

// The console has written its own text to the terminal: what the video memory
// holds now is what the terminal shows.
void PresenterAcceptAll();
// The bell, in order with the presented cells.
void PresenterBell();
// The stop signal and the resize, noted by their handlers and acted upon at a
// key wait: a stop gives the terminal back in its normal state and takes it
// again, repainted, when the program continues.
void HandleTerminalEvents();
// Installs the stop and resize handlers while the terminal is not in its
// normal mode (a key wait in raw mode, full-screen mode); Uninstall puts the
// defaults back so that a stop at any other time acts at once.
void InstallTerminalHandlers();
void UninstallTerminalHandlers();

}  // namespace platform

namespace platform {

// A key wait: the keyboard's file descriptor (standard input, or the
// controlling terminal in full-screen mode) in raw mode for the lifetime of
// the object, restored on every way out.
struct KeyWait {
  int fd = 0;
  bool raw = false;
  KeyWait();
  ~KeyWait();
  KeyWait(const KeyWait&) = delete;
  KeyWait& operator=(const KeyWait&) = delete;
};

}  // namespace platform
