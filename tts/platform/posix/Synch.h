// Windows synchronisation and timing services for the POSIX build: the slim
// reader/writer lock in its exclusive mode, Sleep and GetTickCount.
#ifndef QUELMARA_PLATFORM_POSIX_SYNCH_H_
#define QUELMARA_PLATFORM_POSIX_SYNCH_H_

#include <pthread.h>

#include "WinTypes.h"

// A lock that needs no set-up and no clean-up: SRWLOCK_INIT initialises it
// as a constant, so a lock of static storage is usable from the first call
// of the process to its last exit handler. Not recursive.
struct SRWLOCK {
  pthread_mutex_t mutex;
};
typedef SRWLOCK* PSRWLOCK;
#define SRWLOCK_INIT \
  { PTHREAD_MUTEX_INITIALIZER }

// Waits until the calling thread holds `lock` alone.
void WINAPI AcquireSRWLockExclusive(PSRWLOCK lock);
// Takes `lock` when no one holds it; TRUE when the caller holds it now.
BOOL WINAPI TryAcquireSRWLockExclusive(PSRWLOCK lock);
// Gives `lock` back. REQUIRES: the caller holds it.
void WINAPI ReleaseSRWLockExclusive(PSRWLOCK lock);

// Suspends the calling thread for at least `milliseconds`.
void WINAPI Sleep(DWORD milliseconds);
// Milliseconds since an arbitrary point, from a clock that never goes back;
// wraps around after 2^32 ms as on Windows.
DWORD WINAPI GetTickCount();

#endif  // QUELMARA_PLATFORM_POSIX_SYNCH_H_
