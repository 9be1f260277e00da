// Starting another copy of a test program and waiting for it, bounded.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_CHILDPROCESS_H_
#define QUELMARA_TTS_TESTS_WINDOWS_CHILDPROCESS_H_

#include <windows.h>

#include <string>
#include <vector>

// Runs `program` with `arguments` (each quoted; none may end in a
// backslash) in `folder` (this process's current folder when empty), with
// this process's standard handles, and waits at most `timeoutMs` for it.
// Answers its exit code; a program that cannot start answers
// kChildNotStarted, one that is still running after the wait is ended and
// answers kChildTimedOut.
const DWORD kChildNotStarted = 0xFFFF0001;
const DWORD kChildTimedOut = 0xFFFF0002;
DWORD RunChild(const std::wstring& program,
               const std::vector<std::wstring>& arguments,
               const std::wstring& folder, DWORD timeoutMs);

// A started child that runs on while its parent works; ended and waited
// for by the destructor when it has not ended by then.
class CChild {
 public:
  CChild(const std::wstring& program,
         const std::vector<std::wstring>& arguments,
         const std::wstring& folder);
  ~CChild();
  CChild(const CChild&) = delete;
  CChild& operator=(const CChild&) = delete;

  bool Started() const { return m_process != nullptr; }
  // The child's process handle, for waits and for ending it; null when it
  // did not start. Owned by the child.
  HANDLE Handle() const { return m_process; }
  // Waits at most `timeoutMs` for the child's end; its exit code, or
  // kChildTimedOut (the child is ended then), or kChildNotStarted.
  DWORD Wait(DWORD timeoutMs);

 private:
  HANDLE m_process = nullptr;
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_CHILDPROCESS_H_
