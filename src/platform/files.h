// Host files with the DOS error-code convention that the callers rely on:
// no such file 2, no such directory 3, too many open files 4, access denied 5,
// bad handle 6, out of memory 8, read-only file system 19; a failed or short
// read 100, a failed write 101.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// DOS code for the host's errno value.
std::uint16_t DosErrorFromErrno(int error);

// An open host file; closed when it goes out of scope.
struct HostFile {
  int fd = -1;

  HostFile() = default;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  HostFile(HostFile&& other) noexcept : fd(other.fd) { other.fd = -1; }
  HostFile& operator=(HostFile&& other) noexcept;
  ~HostFile();
};

// Which file a path named when it was opened, whatever its spelling.
struct FileIdentity {
  bool known = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

// 0 on success, else the DOS code. Opens strictly for reading; a directory
// is refused with 5. The size and the identity, when asked for, come from
// the same check.
std::uint16_t OpenForReading(HostFile& file, const std::string& path, std::int64_t* size = nullptr,
                             FileIdentity* identity = nullptr);
// The identity of an open file (unknown when it cannot be asked).
FileIdentity IdentityOf(const HostFile& file);
// Reads up to count bytes at offset; 0 on success (got may be short at the
// end of the file), else the DOS code 100.
std::uint16_t ReadAt(HostFile& file, std::int64_t offset, std::uint8_t* buffer,
                     std::size_t count, std::size_t& got);
// The file's size in bytes, or -1.
std::int64_t FileSizeOf(const HostFile& file);
void CloseFile(HostFile& file);

}  // namespace platform
