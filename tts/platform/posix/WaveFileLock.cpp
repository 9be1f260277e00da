#include "../WaveFileLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Attempts at locking a file that is replaced under the lock again and again
// before the lock gives up.
constexpr int kLockAttempts = 8;

// The regular file `path` opened for locking (created when missing), or -1.
// A symbolic link is not followed, and a FIFO or device never blocks the
// open: such a name is refused.
int OpenForLock(const char* path) {
  int fd;
  do {
    fd = ::open(
        path,
        O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
        0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// True when `fd` is the file that `path` names now.
bool StillNamedBy(int fd, const char* path) {
  struct stat held;
  struct stat named;
  return ::fstat(fd, &held) == 0 && ::lstat(path, &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

CWaveFileLock::CWaveFileLock() : m_hFile(-1) {}

CWaveFileLock::~CWaveFileLock() { Unlock(); }

BOOL CWaveFileLock::Lock(LPCSTR pszPath) {
  Unlock();
  if (pszPath == nullptr || pszPath[0] == '\0') return FALSE;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int fd = OpenForLock(pszPath);
    if (fd < 0) return FALSE;
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    // Someone may have removed or replaced the file while this process
    // waited: the lock must be on the file that the path names.
    if (locked == 0 && StillNamedBy(fd, pszPath)) {
      m_hFile = fd;
      return TRUE;
    }
    ::close(fd);
    if (locked != 0) return FALSE;
  }
  return FALSE;
}

void CWaveFileLock::Unlock() {
  if (m_hFile < 0) return;
  // Closing the only descriptor of this open file releases the lock.
  ::close(static_cast<int>(m_hFile));
  m_hFile = -1;
}
