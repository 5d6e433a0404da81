// The toolkit's file-system services, with the DOS error-code convention:
// 0 success; 1-255 a critical error caught by the trap; 256 + n for DOS
// error n (258 file not found, 259 path not found, 274 no more files).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

// next = false starts a search, true continues it. On success name and
// attribute hold the entry's.
std::uint16_t FindFile(std::string_view specification, std::uint16_t& attribute, std::string& name,
                       bool next);
// Splits a user's specification into the mask to search and the directory
// prefix to put before each name found.
bool SplitSearchSpec(std::string_view specification, std::string& mask, std::string& directory);
std::uint16_t FileAttributes(std::string_view path, bool set, std::uint16_t& attribute);
// The current directory as an absolute host path ("/" at the root); the
// drive is ignored and CurrentDriveLetter is empty: the host has no drives.
std::uint16_t CurrentDirectory(int drive, std::string& text);
std::string CurrentDriveLetter();

void InstallCriticalErrorTrap();
void RemoveCriticalErrorTrap();
std::uint16_t TakeCriticalError();
// What the trap does when a device fails while it is installed: records the
// device error code (0 as 255) for the next service to return. The host
// reports its failures as DOS codes, so only tests call it today.
void ReportCriticalError(std::uint16_t deviceCode);

}  // namespace screen
