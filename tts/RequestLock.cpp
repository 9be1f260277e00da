/*
 * Polls for the lock, as a critical section has no timed wait.
 */
#include "RequestLock.h"

bool CRequestLock::EnterWithin(DWORD dwMilliseconds, bool (*pfnGiveUp)()) {
  const DWORD dwStart = GetTickCount();
  while (!TryEnterCriticalSection(&m_section)) {
    if (pfnGiveUp != nullptr && pfnGiveUp()) return false;
    // Unsigned subtraction stays correct when the tick count wraps.
    if (GetTickCount() - dwStart >= dwMilliseconds) return false;
    Sleep(1);
  }
  return true;
}
