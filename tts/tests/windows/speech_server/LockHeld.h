// A critical section held for the lifetime of a scope.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_LOCKHELD_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_LOCKHELD_H_

#include <windows.h>

// Enters `lock` on construction and leaves it on destruction; `lock` must
// be initialised and outlive this object.
class CLockHeld {
 public:
  explicit CLockHeld(CRITICAL_SECTION& lock) : m_lock(lock) {
    EnterCriticalSection(&m_lock);
  }
  ~CLockHeld() { LeaveCriticalSection(&m_lock); }
  CLockHeld(const CLockHeld&) = delete;
  CLockHeld& operator=(const CLockHeld&) = delete;

 private:
  CRITICAL_SECTION& m_lock;
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_LOCKHELD_H_
