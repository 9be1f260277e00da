// Keeps other processes away from the temporary WAV file for the whole of a
// request. Processes started from one host folder share "Temp.wav": without
// the lock, one could rewrite it between another's speaking and reading back.
#ifndef QUELMARA_PLATFORM_WAVEFILELOCK_H_
#define QUELMARA_PLATFORM_WAVEFILELOCK_H_

#include <cstdint>

#include "SystemApi.h"

// One hold on a file. On POSIX an advisory lock (flock) that every process
// of this library takes before it binds the file and keeps until it has read
// the file for the last time; a second process waits for it. On Windows the
// file calls' share modes keep other openers out, and the lock does nothing.
// Not copyable; the destructor gives the file back.
class CWaveFileLock {
 public:
  CWaveFileLock();
  ~CWaveFileLock();
  CWaveFileLock(const CWaveFileLock&) = delete;
  CWaveFileLock& operator=(const CWaveFileLock&) = delete;

  // Holds the file `pszPath`, creating it empty when it is missing, and
  // waits while another process holds it. FALSE when the file cannot be
  // opened as a regular file (a directory, a symbolic link, a folder where
  // it cannot be created) or not be locked; a request then fails.
  BOOL Lock(LPCSTR pszPath);
  // Gives the file back; does nothing when it is not held.
  void Unlock();

 private:
  std::intptr_t m_hFile;  // the descriptor that holds the lock, or -1
};

#endif  // QUELMARA_PLATFORM_WAVEFILELOCK_H_
