#include "../WaveFileLock.h"

// The lock is a named mutex, named after the file: every copy of this
// library in every process that speaks into the same file finds the same
// mutex. The file calls' share modes alone leave gaps (between unbinding the
// stream and the read-back, between the read-back and the MP3 step's second
// open) in which another process could rewrite the file.

namespace {

// The namespace and the prefix of the mutex names. "Global\" and not the
// session's own namespace: the file is shared by every process that runs the
// same host executable (usually java.exe), services in session 0 as well as
// programs of users logged on in other sessions, and they must all meet at
// one mutex. Any process may create a mutex in the global namespace (only
// file mappings there need a privilege); Windows XP has both namespaces.
const WCHAR kNamePrefix[] = L"Global\\Quelmara ";
const int kPrefixLength = sizeof kNamePrefix / sizeof kNamePrefix[0] - 1;
// The longest path, in UTF-16 units, that a name is made for. The engine's
// paths are shorter than MAX_PATH bytes, and no byte becomes more than one
// unit.
const int kMaxPathLength = MAX_PATH;

// The name of the mutex of the file `pszPath` (ANSI code page) written to
// `szName`, which holds kPrefixLength + kMaxPathLength + 1 units. The path is
// widened first, so that a double-byte character stays whole, then
// upper-cased without regard to any user's language (the file system does
// not tell the cases apart either); backslashes, which separate namespaces
// in an object name, become '/', which Windows reads as the same separator
// in a path. False when the path is too long or not valid in the code page.
bool MutexName(LPCSTR pszPath, WCHAR* szName) {
  WCHAR szPath[kMaxPathLength + 1];
  const int cchPath = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pszPath,
                                          -1, szPath, kMaxPathLength + 1);
  if (cchPath <= 1) return false;
  const int cchText = cchPath - 1;  // without the terminating null
  for (int i = 0; i < kPrefixLength; ++i) szName[i] = kNamePrefix[i];
  WCHAR* pszFolded = szName + kPrefixLength;
  if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, szPath, cchText,
                   pszFolded, cchText) != cchText) {
    return false;
  }
  for (int i = 0; i < cchText; ++i) {
    if (pszFolded[i] == L'\\') pszFolded[i] = L'/';
  }
  pszFolded[cchText] = L'\0';
  return true;
}

}  // namespace

CWaveFileLock::CWaveFileLock() : m_hLock(-1) {}

CWaveFileLock::~CWaveFileLock() { Unlock(); }

BOOL CWaveFileLock::Lock(LPCSTR pszPath) {
  Unlock();
  if (pszPath == nullptr || pszPath[0] == '\0') return FALSE;
  WCHAR szName[kPrefixLength + kMaxPathLength + 1];
  if (!MutexName(pszPath, szName)) return FALSE;
  // The default security of this process: a process of another account
  // that made the mutex first may deny it, and the request then fails
  // rather than speak into a file that another uses.
  const HANDLE hMutex = CreateMutexW(nullptr, FALSE, szName);
  if (hMutex == nullptr) return FALSE;
  const DWORD dwWait =
      WaitForSingleObject(hMutex, WAVE_FILE_LOCK_WAIT_MILLISECONDS);
  // WAIT_ABANDONED: the last holder ended without giving the mutex back,
  // and this thread holds it now. What that holder left in the file is
  // overwritten: the binding creates the file anew.
  if (dwWait != WAIT_OBJECT_0 && dwWait != WAIT_ABANDONED) {
    CloseHandle(hMutex);
    return FALSE;
  }
  m_hLock = reinterpret_cast<std::intptr_t>(hMutex);
  return TRUE;
}

void CWaveFileLock::Unlock() {
  if (m_hLock == -1) return;
  const HANDLE hMutex = reinterpret_cast<HANDLE>(m_hLock);
  ReleaseMutex(hMutex);
  CloseHandle(hMutex);
  m_hLock = -1;
}
