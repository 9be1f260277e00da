// Windows synchronisation and timing services for the POSIX build: the
// critical section, Sleep and GetTickCount.
#ifndef QUELMARA_PLATFORM_POSIX_SYNCH_H_
#define QUELMARA_PLATFORM_POSIX_SYNCH_H_

#include <pthread.h>

#include "WinTypes.h"

// A lock that one thread holds at a time; the thread that holds it may
// enter it again and must leave it as often as it entered, as on Windows.
struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

// Sets up `section`, not held. REQUIRES: not set up already.
void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION section);
// Waits until the calling thread holds `section`.
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION section);
// Takes `section` when no other thread holds it; TRUE when the caller
// holds it now.
BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION section);
// Leaves `section` once. REQUIRES: the caller holds it.
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION section);

// Suspends the calling thread for at least `milliseconds`.
void WINAPI Sleep(DWORD milliseconds);
// Milliseconds since an arbitrary point, from a clock that never goes back;
// wraps around after 2^32 ms as on Windows.
DWORD WINAPI GetTickCount();

#endif  // QUELMARA_PLATFORM_POSIX_SYNCH_H_
