// Windows system services for the POSIX build: the executable's file name,
// loading shared libraries, the last-error value and the user's language.
#ifndef QUELMARA_PLATFORM_POSIX_KERNEL32_H_
#define QUELMARA_PLATFORM_POSIX_KERNEL32_H_

#include "WinTypes.h"

#define INFINITE 0xFFFFFFFF  // no time-out

// Gives the calling thread's last-error value.
DWORD WINAPI GetLastError();
// Sets the calling thread's last-error value.
void WINAPI SetLastError(DWORD error);

// Copies the full file name of the process's executable (module must be
// null; read from /proc/self/exe) into `buffer` of `size` bytes and answers
// the number of characters copied, without the terminator. When the name
// does not fit, it is cut to size - 1 characters plus the terminator, the
// answer is `size` and the last error is ERROR_INSUFFICIENT_BUFFER. Answers 0
// on failure (and for size 0). Directories are separated by '/' here, by
// '\\' on Windows: callers looking for the directory take the last of either.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

// Loads a shared library by its Windows file name. The name is mapped to a
// POSIX one by one rule: a ".dll" suffix (any case) is dropped, the name is
// lower-cased, "lib" is put in front and ".so" behind ("Lame_enc.DLL" gives
// "liblame_enc.so"). A name without directory is found through the standard
// library search (LD_LIBRARY_PATH, the run path, the system directories); a
// directory part is kept as given. Answers null when nothing was loaded.
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
// The address of the exported function `procName` of `module`, or null.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
// Unloads a library of LoadLibraryA; TRUE on success.
BOOL WINAPI FreeLibrary(HMODULE module);

// The language identifier of the user's interface language, taken from the
// locale (LC_ALL, LC_MESSAGES, LANG): "de_DE" gives 0x0407. A locale without
// a known language (such as "C") gives en-US, 0x0409.
LANGID WINAPI GetUserDefaultUILanguage();
// The language identifier of the user's default locale; as above.
LANGID WINAPI GetUserDefaultLangID();

#endif  // QUELMARA_PLATFORM_POSIX_KERNEL32_H_
