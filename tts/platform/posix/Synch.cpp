/*
 * Maps the Windows critical section, Sleep and GetTickCount onto a pthread mutex, nanosleep and
 * the monotonic clock.
 */
#include "Synch.h"

#include <errno.h>
#include <time.h>

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // A default mutex need not let its holder lock it again; the recursive type counts entries.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&section->mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_lock(&section->mutex);
}

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  return pthread_mutex_trylock(&section->mutex) == 0 ? TRUE : FALSE;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_unlock(&section->mutex);
}

void WINAPI Sleep(DWORD milliseconds) {
  timespec left{static_cast<time_t>(milliseconds / 1000),
                static_cast<long>(milliseconds % 1000) * 1000000L};
  // An interrupting signal makes nanosleep store the unslept time in `left`, so the loop sleeps
  // only the remainder.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

DWORD WINAPI GetTickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const unsigned long long ms =
      static_cast<unsigned long long>(now.tv_sec) * 1000ULL +
      static_cast<unsigned long long>(now.tv_nsec) / 1000000ULL;
  // Keeps the low 32 bits; unsigned subtraction still spans one wrap: 5 - 0xFFFFFFFB is 10.
  return static_cast<DWORD>(ms);
}
