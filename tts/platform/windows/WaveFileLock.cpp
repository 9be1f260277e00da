#include "../WaveFileLock.h"

// The file calls of the speech platform and of the class library open
// "Temp.wav" without sharing, which keeps other processes out on Windows.

CWaveFileLock::CWaveFileLock() : m_hFile(-1) {}

CWaveFileLock::~CWaveFileLock() { Unlock(); }

BOOL CWaveFileLock::Lock(LPCSTR pszPath) {
  return pszPath != nullptr && pszPath[0] != '\0' ? TRUE : FALSE;
}

void CWaveFileLock::Unlock() { m_hFile = -1; }
