/*
 * Reads a file through the calls of OsFile, with m_hFile as the object's only state. Open reports
 * failure by its answer, while GetLength, Read and Close throw. The destructor ignores a failed
 * close, so nothing is thrown there.
 */
#include "classlib/CFile.h"

#include "classlib/OsFile.h"

using classlib::kInvalidOsFile;

namespace {

[[noreturn]] void ThrowFileException(LONG error) {
  throw new CFileException(error);
}

}  // namespace

CFile::CFile() : m_hFile(kInvalidOsFile) {}

CFile::~CFile() {
  if (m_hFile != kInvalidOsFile) classlib::OsClose(m_hFile);
}

BOOL CFile::Open(LPCSTR fileName, UINT openFlags) {
  // modeRead is 0, so once the share bit is masked off no other bit may remain: 0x0040 passes,
  // 0x0041 does not.
  if (m_hFile != kInvalidOsFile || fileName == nullptr ||
      (openFlags & ~static_cast<UINT>(shareDenyNone)) != modeRead) {
    return FALSE;
  }
  m_hFile = classlib::OsOpenForRead(fileName, (openFlags & shareDenyNone) != 0);
  return m_hFile != kInvalidOsFile ? TRUE : FALSE;
}

ULONGLONG CFile::GetLength() const {
  if (m_hFile == kInvalidOsFile) ThrowFileException(classlib::OsNotOpenError());
  ULONGLONG length = 0;
  if (!classlib::OsLength(m_hFile, &length)) {
    ThrowFileException(classlib::OsLastError());
  }
  return length;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_hFile == kInvalidOsFile) ThrowFileException(classlib::OsNotOpenError());
  if (count == 0) return 0;
  UINT got = 0;
  if (!classlib::OsRead(m_hFile, buffer, count, &got)) {
    ThrowFileException(classlib::OsLastError());
  }
  return got;
}

void CFile::Close() {
  if (m_hFile == kInvalidOsFile) return;
  // Forgotten before the close, so that after an exception the destructor does not close the
  // handle again.
  const classlib::OsFileHandle file = m_hFile;
  m_hFile = kInvalidOsFile;
  if (!classlib::OsClose(file)) ThrowFileException(classlib::OsLastError());
}
