// The lock that serialises the speech requests of one copy of the library.
#ifndef QUELMARA_TTS_REQUESTLOCK_H_
#define QUELMARA_TTS_REQUESTLOCK_H_

#include "SpeechPlatform.h"

// A critical section set up when the library is loaded, before any request,
// and never deleted: it serves requests up to the last exit handler of the
// process. Built only from calls that every 32-bit Windows has. Not
// copyable.
class CRequestLock {
 public:
  CRequestLock() { InitializeCriticalSection(&m_section); }
  // No destructor of its own: nothing deletes the section, so that an exit
  // handler may still use it after the other statics are gone.
  CRequestLock(const CRequestLock&) = delete;
  CRequestLock& operator=(const CRequestLock&) = delete;

  // Waits until the calling thread holds the lock.
  void Enter() { EnterCriticalSection(&m_section); }
  // Takes the lock, waiting at most `dwMilliseconds` for another holder.
  // False when it is still held then, or as soon as `pfnGiveUp` (when
  // given) answers true while waiting.
  bool EnterWithin(DWORD dwMilliseconds, bool (*pfnGiveUp)() = nullptr);
  // Gives the lock back. REQUIRES: the calling thread holds it.
  void Leave() { LeaveCriticalSection(&m_section); }

 private:
  CRITICAL_SECTION m_section;  // initialised at load, never deleted
};

// Holds a CRequestLock for its lifetime.
class CRequestGuard {
 public:
  explicit CRequestGuard(CRequestLock& lock) : m_lock(lock) { m_lock.Enter(); }
  ~CRequestGuard() { m_lock.Leave(); }
  CRequestGuard(const CRequestGuard&) = delete;
  CRequestGuard& operator=(const CRequestGuard&) = delete;

 private:
  CRequestLock& m_lock;  // the lock held
};

#endif  // QUELMARA_TTS_REQUESTLOCK_H_
