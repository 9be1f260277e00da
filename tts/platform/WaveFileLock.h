// Keeps other processes away from the temporary WAV file for the whole of a
// request. Processes started from one host folder share "Temp.wav": without
// the lock, one could rewrite it between another's speaking and reading back.
#ifndef QUELMARA_PLATFORM_WAVEFILELOCK_H_
#define QUELMARA_PLATFORM_WAVEFILELOCK_H_

#include <cstdint>

#include "SystemApi.h"

// The longest wait for a lock that another process holds. An ordinary
// request holds it for a few seconds at most; a lock held longer (a foreign
// process that never lets go) fails the waiting request instead of holding
// it for ever.
const DWORD WAVE_FILE_LOCK_WAIT_MILLISECONDS = 30000;

// One hold on a file, taken by every copy of this library in every process
// before it binds the file and kept until it has read the file for the last
// time; another holder waits for it, at most
// WAVE_FILE_LOCK_WAIT_MILLISECONDS. On POSIX an advisory lock (flock) on
// the file, and while it is held the file stream and CFile of this process
// open the path as that very file only (posix/HeldFiles.h); on Windows a
// named mutex. Not copyable; the destructor gives the file back.
class CWaveFileLock {
 public:
  CWaveFileLock();
  ~CWaveFileLock();
  CWaveFileLock(const CWaveFileLock&) = delete;
  CWaveFileLock& operator=(const CWaveFileLock&) = delete;

  // Holds the file `pszPath` and waits while another holder has it,
  // WAVE_FILE_LOCK_WAIT_MILLISECONDS at most; a holder that ended without
  // giving the file back does not hold it any more. On POSIX the file is
  // created empty when it is missing. FALSE when it cannot be opened as a
  // regular file (POSIX: a directory, a symbolic link, a folder where it
  // cannot be created), when the lock cannot be had (Windows: no mutex of
  // that name can be made or opened), or when another holds it still after
  // the wait; a request then fails.
  BOOL Lock(LPCSTR pszPath);
  // Gives the file back; does nothing when it is not held.
  void Unlock();

 private:
  // What holds the lock, or -1: the file's descriptor on POSIX, the
  // mutex handle on Windows.
  std::intptr_t m_hLock;
};

#endif  // QUELMARA_PLATFORM_WAVEFILELOCK_H_
