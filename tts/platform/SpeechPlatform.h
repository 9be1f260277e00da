// The one header through which the speech engine reaches its platform, on
// Windows and elsewhere alike:
// - the Windows, COM and speech platform API (real on Windows, stand-ins
//   that speak through espeak-ng on POSIX), see SystemApi.h;
// - the speech platform helpers SpConvertStreamFormatEnum, CSpStreamFormat
//   and SpGetUserDefaultUILanguage (SpStreamFormat.h);
// - the counted-reference smart pointer CComPtr (ComPtr.h);
// - the class library (CString, CFile, CFileException, AfxMessageBox) and,
//   on POSIX, the code-page conversions.
//
// Differences the engine has to allow for:
// - WCHAR is wchar_t on Windows and char16_t on POSIX; SPCAT_VOICES is a
//   literal of that type on both.
// - GetModuleFileNameA separates directories with '\\' on Windows and '/'
//   on POSIX: take the directory up to the last of either.
// - LoadLibraryA("Lame_enc.DLL") loads liblame_enc.so on POSIX (rule in
//   posix/Kernel32.h).
// - Processes that share "Temp.wav" keep out of each other's way through
//   CWaveFileLock (an advisory file lock on POSIX, a named mutex on
//   Windows), see WaveFileLock.h.
// - What an exit handler can wait for: see EXIT_WAIT_MILLISECONDS.
#ifndef QUELMARA_PLATFORM_SPEECHPLATFORM_H_
#define QUELMARA_PLATFORM_SPEECHPLATFORM_H_

#include "SystemApi.h"
#include "WaveFileLock.h"
#include "ComPtr.h"
#include "SpStreamFormat.h"

#if !defined(_WIN32)
#include "posix/CodePage.h"
#endif

#include "classlib/ClassLib.h"

// The character that separates the directories of the file names the system
// gives (GetModuleFileNameA). On POSIX a backslash is an ordinary character
// of a file name.
#if defined(_WIN32)
const char DIRECTORY_SEPARATOR = '\\';
#else
const char DIRECTORY_SEPARATOR = '/';
#endif

// How long an exit handler waits for a request that another thread is still
// running. On Windows the system has ended every other thread before the
// exit list of a library runs at process exit, so a request still marked as
// running will never end. On POSIX exit() runs the handlers while the other
// threads go on, and a request asked to stop ends within moments.
#if defined(_WIN32)
const DWORD EXIT_WAIT_MILLISECONDS = 0;
#else
const DWORD EXIT_WAIT_MILLISECONDS = 5000;
#endif

#endif  // QUELMARA_PLATFORM_SPEECHPLATFORM_H_
