#include "platform/file_write.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::uint16_t CreateForWriting(HostFile& file, const std::string& path) {
  CloseFile(file);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // Creating in a directory that is not there is DOS's "path not found".
  if (fd < 0) return errno == ENOENT ? 3 : DosErrorFromErrno(errno);
  file.fd = fd;
  return 0;
}

std::uint16_t CreateNewForWriting(HostFile& file, const std::string& path, bool& existed) {
  CloseFile(file);
  existed = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) {
      existed = true;
      return 0;
    }
    return errno == ENOENT ? 3 : DosErrorFromErrno(errno);
  }
  file.fd = fd;
  return 0;
}

std::uint16_t WriteAll(HostFile& file, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(file.fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 101;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

std::uint16_t OpenStandardOutput(HostFile& file) {
  CloseFile(file);
  std::signal(SIGPIPE, SIG_IGN);
  file.fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  return file.fd < 0 ? DosErrorFromErrno(errno) : 0;
}

}  // namespace platform
