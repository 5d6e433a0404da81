#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::uint16_t DosErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EISDIR:
    case EPERM: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EROFS: return 19;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return 101;
    default: return 100;
  }
}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  if (this != &other) {
    CloseFile(*this);
    fd = other.fd;
    other.fd = -1;
  }
  return *this;
}

HostFile::~HostFile() { CloseFile(*this); }

std::uint16_t OpenForReading(HostFile& file, const std::string& path, std::int64_t* size, FileIdentity* identity) {
  CloseFile(file);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return DosErrorFromErrno(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return 5;
  }
  if (size != nullptr) *size = static_cast<std::int64_t>(info.st_size);
  if (identity != nullptr) {
    identity->known = true;
    identity->device = static_cast<std::uint64_t>(info.st_dev);
    identity->inode = static_cast<std::uint64_t>(info.st_ino);
  }
  file.fd = fd;
  return 0;
}

FileIdentity IdentityOf(const HostFile& file) {
  FileIdentity identity;
  struct stat info {};
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0) return identity;
  identity.known = true;
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  identity.inode = static_cast<std::uint64_t>(info.st_ino);
  return identity;
}

std::uint16_t ReadAt(HostFile& file, std::int64_t offset, std::uint8_t* buffer,
                     std::size_t count, std::size_t& got) {
  got = 0;
  while (got < count) {
    ssize_t n = ::pread(file.fd, buffer + got, count - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return 100;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

std::int64_t FileSizeOf(const HostFile& file) {
  struct stat info {};
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

void CloseFile(HostFile& file) {
  if (file.fd >= 0) {
    ::close(file.fd);
    file.fd = -1;
  }
}

}  // namespace platform
