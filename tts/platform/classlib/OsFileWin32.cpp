/*
 * Carries Win32 file handles as integers: a successful open yields the value that the read, length
 * and close calls cast back. Failures leave their code with the calling thread, where OsLastError
 * fetches it, so ask before another system call replaces it.
 */
#include "classlib/OsFile.h"

namespace classlib {

namespace {

HANDLE ToHandle(OsFileHandle file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

OsFileHandle OsOpenForRead(LPCSTR path, bool shareDenyNone) {
  // A share of 0 makes other opens for reading or writing fail until this handle closes.
  const DWORD share = shareDenyNone ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0;
  HANDLE h = CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return kInvalidOsFile;
  return reinterpret_cast<OsFileHandle>(h);
}

bool OsRead(OsFileHandle file, void* buffer, UINT count, UINT* got) {
  char* at = static_cast<char*>(buffer);
  UINT total = 0;
  while (total < count) {
    DWORD n = 0;
    if (!ReadFile(ToHandle(file), at + total, count - total, &n, nullptr)) {
      return false;
    }
    // A successful read of zero bytes means end of file: 10 bytes left and a count of 16 give 10
    // and true.
    if (n == 0) break;
    total += n;
  }
  *got = total;
  return true;
}

bool OsLength(OsFileHandle file, ULONGLONG* length) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(ToHandle(file), &size)) return false;
  *length = static_cast<ULONGLONG>(size.QuadPart);
  return true;
}

bool OsClose(OsFileHandle file) { return CloseHandle(ToHandle(file)) != 0; }

LONG OsLastError() { return static_cast<LONG>(GetLastError()); }

LONG OsNotOpenError() { return ERROR_INVALID_HANDLE; }

}  // namespace classlib
