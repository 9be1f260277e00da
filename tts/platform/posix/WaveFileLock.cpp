#include "../WaveFileLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "FileLockWait.h"
#include "HeldFiles.h"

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

}  // namespace

CWaveFileLock::CWaveFileLock() : m_hLock(-1) {}

CWaveFileLock::~CWaveFileLock() { Unlock(); }

BOOL CWaveFileLock::Lock(LPCSTR pszPath) {
  Unlock();
  if (pszPath == nullptr || pszPath[0] == '\0') return FALSE;
  // One bound for the whole wait, however often the file is replaced.
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::milliseconds(WAVE_FILE_LOCK_WAIT_MILLISECONDS);
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int fd = OpenForLock(pszPath);
    if (fd < 0) return FALSE;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const int error =
        quelmara_platform::LockFileWithin(fd, static_cast<long>(left.count()));
    // Someone may have removed or replaced the file while this process
    // waited: the lock must be on the file that the path names, which from
    // here on opens that file only (HeldFiles.h).
    if (error == 0 && quelmara_platform::NoteHeldFile(pszPath, fd)) {
      m_hLock = fd;
      return TRUE;
    }
    ::close(fd);
    if (error != 0) return FALSE;
  }
  return FALSE;
}

void CWaveFileLock::Unlock() {
  if (m_hLock < 0) return;
  quelmara_platform::ForgetHeldFile(static_cast<int>(m_hLock));
  // Closing the only descriptor of this open file releases the lock.
  ::close(static_cast<int>(m_hLock));
  m_hLock = -1;
}
