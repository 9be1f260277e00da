#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "classlib/OsFile.h"

// POSIX has no sharing modes: every file opens as shared.
namespace classlib {

OsFileHandle OsOpenForRead(LPCSTR path, bool /*shareDenyNone*/) {
  int fd;
  do {
    fd = ::open(path, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return kInvalidOsFile;
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;  // Windows refuses to open a directory as a file, too
  }
  if (error != 0) {
    ::close(fd);
    errno = error;
    return kInvalidOsFile;
  }
  return fd;
}

bool OsRead(OsFileHandle file, void* buffer, UINT count, UINT* got) {
  char* at = static_cast<char*>(buffer);
  UINT total = 0;
  while (total < count) {
    const ssize_t n = ::read(static_cast<int>(file), at + total, count - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    total += static_cast<UINT>(n);
  }
  *got = total;
  return true;
}

bool OsLength(OsFileHandle file, ULONGLONG* length) {
  struct stat st;
  if (::fstat(static_cast<int>(file), &st) != 0) return false;
  *length = static_cast<ULONGLONG>(st.st_size);
  return true;
}

bool OsClose(OsFileHandle file) {
  // The descriptor is released even when close reports an error; retrying
  // after EINTR could close a descriptor that another thread just opened.
  return ::close(static_cast<int>(file)) == 0;
}

LONG OsLastError() { return errno; }

LONG OsNotOpenError() { return EBADF; }

}  // namespace classlib
