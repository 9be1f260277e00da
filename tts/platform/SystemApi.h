// The Windows, COM and speech platform declarations: the real headers of the
// Windows SDK (mingw-w64) on Windows, our own stand-ins elsewhere. The engine
// includes SpeechPlatform.h, which includes this file.
#ifndef QUELMARA_PLATFORM_SYSTEMAPI_H_
#define QUELMARA_PLATFORM_SYSTEMAPI_H_

#if defined(_WIN32)
#include <windows.h>
#include <objbase.h>
#include <sapi.h>
// sphelper.h brings in strsafe.h, which poisons the C string functions that
// standard headers such as <string> use: those must be seen first.
#include <string>
#include <sphelper.h>
#else
#include "posix/WinTypes.h"
#include "posix/WinError.h"
#include "posix/ComBase.h"
#include "posix/Kernel32.h"
#include "posix/Synch.h"
#include "posix/Sapi.h"
#endif

#endif  // QUELMARA_PLATFORM_SYSTEMAPI_H_
