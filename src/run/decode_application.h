// The run of an application (.APP) or an executable built from one (.EXE):
// its image is read member by member into a folder of outputs named after
// the file, every program member decoded as the complete compiled file it
// was, the other members written out with --extract; --list prints the
// directory and writes nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "run/decode_file.h"

namespace run {

// True for the names the application run takes: "*.APP" and "*.EXE", any case.
bool IsApplicationName(std::string_view name);

// The folder an application's outputs go to, below the output folder:
// the file's whole name with ".d" ("Thor.APP" gives "Thor.APP.d/"), which no
// output of a loose file is named.
std::string ApplicationFolder(std::string_view fileName);

// True when the folder is one this run made for an application's members:
// a walk of the tree does not take its files as inputs of their own.
bool IsApplicationFolderOfThisRun(const std::string& folder);

// Decodes the found application (input path + name) with the process-wide
// settings. A file of that name that holds no application image is decoded
// as any other file is.
FileOutcome DecodeApplication(std::string_view foundName);

// The same over bytes in memory (tests, the fuzzer); the outputs go where
// the settings say, as for a file.
FileOutcome DecodeApplicationMemory(std::string_view foundName, std::span<const std::uint8_t> bytes);

}  // namespace run
