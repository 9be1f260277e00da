// A file opened for reading.
#ifndef QUELMARA_PLATFORM_CLASSLIB_CFILE_H_
#define QUELMARA_PLATFORM_CLASSLIB_CFILE_H_

#include <cstdint>

#include "classlib/CException.h"
#include "classlib/ClassLibPlatform.h"

// A file of the operating system, opened read-only. Errors of the operating
// system while measuring, reading or closing raise CFileException (thrown as
// `new CFileException(...)`, see CException.h). Not copyable; the destructor
// closes a file left open, without raising.
class CFile {
 public:
  // Flags of Open.
  enum OpenFlags : UINT {
    modeRead = 0x0000,       // read access only; the file must exist
    shareDenyNone = 0x0040,  // other openers may read and write meanwhile;
                             // without it, no one else may open the file
                             // (on POSIX kept among the openers of this
                             // process: other processes are not seen)
  };

  // A file object that is not open.
  CFile();
  // Closes the file when it is still open; raises nothing.
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens the existing file `fileName` with `openFlags` (modeRead, optionally
  // with shareDenyNone). Answers FALSE, raising nothing, when the file cannot
  // be opened, is a directory, the flags hold anything else, or this object
  // is open already. An open that the share modes of the file's other
  // openers forbid answers FALSE with GetLastError() ERROR_SHARING_VIOLATION.
  BOOL Open(LPCSTR fileName, UINT openFlags);

  // The file's length in bytes. REQUIRES: open; raises CFileException when
  // not open or on an error of the system.
  ULONGLONG GetLength() const;

  // Reads up to `count` bytes into `buffer` from the current position and
  // answers how many were read: fewer only at the end of the file, 0 there.
  // REQUIRES: open; raises CFileException when not open or on an error of
  // the system.
  UINT Read(void* buffer, UINT count);

  // Closes the file; does nothing when it is not open. The object is closed
  // afterwards even when the system reports an error, which raises
  // CFileException.
  void Close();

 private:
  std::intptr_t m_hFile;  // the system's file handle, or -1 when not open
};

#endif  // QUELMARA_PLATFORM_CLASSLIB_CFILE_H_
