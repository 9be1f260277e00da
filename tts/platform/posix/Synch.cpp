#include "Synch.h"

#include <errno.h>
#include <time.h>

void WINAPI AcquireSRWLockExclusive(PSRWLOCK lock) {
  pthread_mutex_lock(&lock->mutex);
}

BOOL WINAPI TryAcquireSRWLockExclusive(PSRWLOCK lock) {
  return pthread_mutex_trylock(&lock->mutex) == 0 ? TRUE : FALSE;
}

void WINAPI ReleaseSRWLockExclusive(PSRWLOCK lock) {
  pthread_mutex_unlock(&lock->mutex);
}

void WINAPI Sleep(DWORD milliseconds) {
  timespec left{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

DWORD WINAPI GetTickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const unsigned long long ms =
      static_cast<unsigned long long>(now.tv_sec) * 1000ULL +
      static_cast<unsigned long long>(now.tv_nsec) / 1000000ULL;
  return static_cast<DWORD>(ms);
}
