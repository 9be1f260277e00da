#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "classlib/OsFile.h"
#include "posix/FileShareTable.h"
#include "posix/HeldFiles.h"
#include "posix/WinError.h"

// POSIX has no sharing modes of its own: those of Windows are kept among
// the openers of this process (posix/FileShareTable.h).
namespace classlib {

using quelmara_platform::kFileShareNone;
using quelmara_platform::kFileShareRead;
using quelmara_platform::kFileShareWrite;

OsFileHandle OsOpenForRead(LPCSTR path, bool shareDenyNone) {
  // A name that a lock holds opens its held file only: no symbolic link is
  // followed there (posix/HeldFiles.h).
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                    (quelmara_platform::IsHeldName(path) ? O_NOFOLLOW : 0);
  int fd;
  do {
    // Non-blocking, so that a FIFO of that name cannot hold the caller.
    fd = ::open(path, flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return kInvalidOsFile;
  struct stat st;
  int error = 0;
  bool shared = false;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;  // Windows refuses to open a directory as a file, too
  } else if (!quelmara_platform::CheckHeldFile(path, st)) {
    error = errno;
  } else if (::fcntl(fd, F_SETFL, 0) != 0) {  // blocking reads from here
    error = errno;
  } else if (!quelmara_platform::AcquireFileShare(
                 fd, kFileShareRead,
                 shareDenyNone ? kFileShareRead | kFileShareWrite
                               : kFileShareNone)) {
    error = EBUSY;
    shared = true;
  }
  if (error != 0) {
    ::close(fd);
    errno = error;
    if (shared) SetLastError(ERROR_SHARING_VIOLATION);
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
  quelmara_platform::ReleaseFileShare(static_cast<int>(file));
  return ::close(static_cast<int>(file)) == 0;
}

LONG OsLastError() { return errno; }

LONG OsNotOpenError() { return EBADF; }

}  // namespace classlib
