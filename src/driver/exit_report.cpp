#include "driver/exit_report.h"

#include "platform/console.h"
#include "platform/printer.h"
#include "run/outputs.h"

namespace driver {
namespace {

struct Message {
  std::uint16_t code;
  const char* text;
};

constexpr Message kMessages[] = {
    {1, "Invalid function"},
    {2, "File not Found"},
    {3, "Path not Found"},
    {4, "Too Many Open Files"},
    {5, "File Access Denied"},
    {6, "Invalid File Handle"},
    {7, "Bad memory ctrl block"},
    {8, "Insufficient memory"},
    {9, "Invalid memory address"},
    {10, "Invalid environment"},
    {11, "Invalid format"},
    {12, "Invalid File Access Code"},
    {13, "Invalid data"},
    {14, "Internal error"},
    {15, "Invalid Drive Number"},
    {16, "Cannot Remove Current Directory"},
    {17, "Cannot Rename Across Drives"},
    {18, "No matching files found"},
    {19, "Write-protected disk"},
    {20, "Unknown unit"},
    {100, "Disk Read Error"},
    {101, "Disk Write Error"},
    {102, "File not Assigned"},
    {103, "File not Open"},
    {104, "File not Open for Input"},
    {105, "File not Open for Output"},
    {106, "Invalid Numeric Format"},
    {152, "Drive not ready, close door"},
    {153, "Unknown command"},
    {154, "Data error (CRC error)"},
    {155, "Bad structure length"},
    {156, "Seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer is not ready"},
    {160, "General failure"},
    {161, "Sharing violation "},
    {162, "Lock violation"},
    {163, "Invalid disk change"},
    {164, "No FCB's left"},
    {198, "Drive does not exist"},
    {199, "General hardware failure"},
    {200, "Division by Zero"},
    {201, "Range Check"},
    {202, "Stack Overflow"},
    {203, "Heap Overflow"},
    {204, "Invalid Pointer Operation"},
    {205, "Floating Point Overflow"},
    {206, "Floating Point Underflow"},
    {207, "Invalid Floating Point Operation"},
    {208, "Overlay Manager Not Installed"},
    {209, "Overlay File Read Error"},
    {255, "User Break"},
    {301, "Cannot Overwrite Input File!"},
    {302, "Output Already Written by This Run!"},
    {303, "Illegal File or Path Name!"},
    {305, "Invalid Command Line Parameter!"},
};

bool IsProgramCode(std::uint16_t code) { return code >= 300 && code <= 307; }

}  // namespace

text::FixedText<4> HexWord(std::uint16_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  text::FixedText<4> text;
  for (int shift = 12; shift >= 0; shift -= 4) text.Append(kDigits[(value >> shift) & 0x0F]);
  return text;
}

std::string ExitMessage(std::uint16_t code) {
  if (code == 0) return {};
  for (const Message& message : kMessages) {
    if (message.code == code) return message.text;
  }
  std::string digits = std::to_string(code);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
  return "Unknown error: " + digits;
}

int ExitCodeFor(const platform::RunEnded& end) {
  if (end.readerGone) return platform::kClosedPipeExitCode;
  if (end.runTimeError) {
    if (end.code >= 1 && end.code <= 99) return 2;
    if (end.code >= 100 && end.code <= 254) return 3;
    return 4;
  }
  if (end.code == 255) return 1;
  if (IsProgramCode(end.code)) return 4;
  return 0;
}

std::string EndMessage(const platform::RunEnded& end) {
  std::string message = ExitMessage(end.code);
  if (!end.subject.empty()) message += " (" + end.subject + ")";
  return message;
}

int ExitReport(const platform::RunEnded& end) {
  int exitCode = ExitCodeFor(end);
  // A console that fails while the report is written must not stop the
  // files from being closed or change the exit code.
  // A reader that closed its pipe is no failure to report.
  if (end.readerGone) {
    try {
      platform::ConsoleRestoreDefault();
      platform::ConsoleFlush();
    } catch (...) {
    }
    run::CloseOutputsQuietly();
    platform::PrinterEndJob();
    return exitCode;
  }
  try {
    platform::ConsoleLowIntensity();
    std::string message = EndMessage(end);
    if (end.runTimeError && end.explained) {
      // The failure was described where it happened.
    } else if (end.runTimeError) {
      platform::ConsoleWrite("\aRun Time ERROR at Address = $");
      platform::ConsoleWrite(HexWord(end.segment).View());
      platform::ConsoleWrite(":$");
      platform::ConsoleWrite(HexWord(end.offset).View());
      platform::ConsoleWrite(" : ");
      platform::ConsoleWrite(message);
    } else if (end.code == 255) {
      platform::ConsoleWrite("\a");
      platform::ConsoleWrite(message);
    } else if (IsProgramCode(end.code)) {
      platform::ConsoleWrite("\a");
      platform::ConsoleWrite(kProgramName);
      platform::ConsoleWrite(" ERROR: ");
      platform::ConsoleWrite(message);
    }
    platform::ConsoleHighIntensity();
    platform::ConsoleWriteLine();
    platform::ConsoleWrite(" *** END RUN   ");
    platform::ConsoleWrite(kProgramName);
    platform::ConsoleWriteLine();
    platform::ConsoleRestoreDefault();
    platform::ConsoleClearToEndOfLine();
    platform::ConsoleFlush();
  } catch (...) {
  }
  run::CloseOutputsQuietly();
  platform::PrinterEndJob();
  return exitCode;
}

}  // namespace driver
