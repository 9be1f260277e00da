// The few system file calls that CFile is built on, one implementation per
// platform (OsFilePosix.cpp, OsFileWin32.cpp). Internal to the class library.
#ifndef QUELMARA_PLATFORM_CLASSLIB_OSFILE_H_
#define QUELMARA_PLATFORM_CLASSLIB_OSFILE_H_

#include <cstdint>

#include "classlib/ClassLibPlatform.h"

namespace classlib {

typedef std::intptr_t OsFileHandle;      // a POSIX descriptor or a HANDLE
const OsFileHandle kInvalidOsFile = -1;  // no file

// Opens the existing regular file `path` for reading, shared with other
// readers and writers when `shareDenyNone`, else not shared. Answers
// kInvalidOsFile on failure.
OsFileHandle OsOpenForRead(LPCSTR path, bool shareDenyNone);

// Reads up to `count` bytes, continuing after short reads until `count` or
// the end of the file; stores the number read in *got. False on an error.
bool OsRead(OsFileHandle file, void* buffer, UINT count, UINT* got);

// Stores the file's length in *length. False on an error.
bool OsLength(OsFileHandle file, ULONGLONG* length);

// Closes the file. False when the system reports an error (the handle is
// gone either way).
bool OsClose(OsFileHandle file);

// The calling thread's error code of the last failed call above.
LONG OsLastError();

// The error code for an operation on a file that is not open.
LONG OsNotOpenError();

}  // namespace classlib

#endif  // QUELMARA_PLATFORM_CLASSLIB_OSFILE_H_
