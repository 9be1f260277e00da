// The system declarations the class library is written against: the Windows
// headers on Windows, the POSIX stand-ins (base types, code-page conversion,
// BSTR strings, the executable's file name) elsewhere.
#ifndef QUELMARA_PLATFORM_CLASSLIB_CLASSLIBPLATFORM_H_
#define QUELMARA_PLATFORM_CLASSLIB_CLASSLIBPLATFORM_H_

#if defined(_WIN32)
#include <windows.h>
#include <oleauto.h>
#else
#include "posix/CodePage.h"
#include "posix/Kernel32.h"
#include "posix/WinTypes.h"
#endif

#endif  // QUELMARA_PLATFORM_CLASSLIB_CLASSLIBPLATFORM_H_
