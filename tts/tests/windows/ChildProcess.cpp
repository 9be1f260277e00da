/*
 * Starts a program from a quoted command line and puts a limit on each wait for it. The
 * constructor keeps only the process handle, and a null handle marks a failed start, which the
 * destructor and Wait test first. RunChild is one object's whole life: start, wait, close.
 */
#include "ChildProcess.h"

CChild::CChild(const std::wstring& program,
               const std::vector<std::wstring>& arguments,
               const std::wstring& folder) {
  std::wstring line = L"\"" + program + L"\"";
  for (const std::wstring& argument : arguments) {
    line += L" \"" + argument + L"\"";
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info = {};
  // The command line is passed as &line[0] because CreateProcessW may write into that buffer. TRUE
  // lets the child inherit the standard handles set above.
  if (CreateProcessW(program.c_str(), &line[0], nullptr, nullptr, TRUE, 0,
                     nullptr, folder.empty() ? nullptr : folder.c_str(),
                     &startup, &info)) {
    CloseHandle(info.hThread);
    m_process = info.hProcess;
  }
}

CChild::~CChild() {
  if (m_process == nullptr) return;
  // A zero timeout only polls: a child still running is terminated here.
  Wait(0);
  CloseHandle(m_process);
}

DWORD CChild::Wait(DWORD timeoutMs) {
  if (m_process == nullptr) return kChildNotStarted;
  if (WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(m_process, kChildTimedOut);
    WaitForSingleObject(m_process, 10000);
    return kChildTimedOut;
  }
  DWORD code = kChildNotStarted;
  GetExitCodeProcess(m_process, &code);
  return code;
}

DWORD RunChild(const std::wstring& program,
               const std::vector<std::wstring>& arguments,
               const std::wstring& folder, DWORD timeoutMs) {
  CChild child(program, arguments, folder);
  return child.Wait(timeoutMs);
}
