// Conversion between UTF-16 and the ANSI code page for the POSIX build, and
// the BSTR string functions (SysString.h).
//
// The ANSI code page of this build is Windows-1252. Every byte converts to
// one UTF-16 unit; the five bytes that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same value,
// so every byte survives a round trip. Converting to the code page, a
// UTF-16 unit that it lacks becomes its best fit as on Windows (the base
// letter of an accented Latin letter, the ASCII form of a full-width one, a
// look-alike symbol) or else the default character '?'. Units convert one
// by one, so a surrogate pair becomes two default characters, as on
// Windows.
#ifndef QUELMARA_PLATFORM_POSIX_CODEPAGE_H_
#define QUELMARA_PLATFORM_POSIX_CODEPAGE_H_

#include "SysString.h"
#include "WinTypes.h"

#define CP_ACP 0  // the ANSI code page (Windows-1252 here)
#define CP_WINDOWS_1252 1252

// Converts `srcLength` bytes of `src` (-1: up to and including its
// terminator) from `codePage` (CP_ACP or 1252) to UTF-16 in `dst`, which
// holds `dstLength` units. With `dstLength` 0, `dst` is not touched and the
// answer is the number of units needed. Answers the number of units written,
// or 0 on failure with the last error set: ERROR_INVALID_PARAMETER (another
// code page, a null `src`, a `srcLength` of 0 or below -1, a negative
// `dstLength`, a null `dst` with a positive `dstLength`) or
// ERROR_INSUFFICIENT_BUFFER (`dst` too small; then nothing is written).
// `flags` have no effect in this code page.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src,
                               int srcLength, LPWSTR dst, int dstLength);

// Converts `srcLength` UTF-16 units of `src` (-1: up to and including its
// terminator) to `codePage` (CP_ACP or 1252) in `dst`, which holds
// `dstLength` bytes. A unit without a character or best fit in the code page
// becomes `defaultChar`'s first byte, or '?' when `defaultChar` is null; when
// `usedDefaultChar` is not null it is set to whether that happened. Sizes,
// answers and failures as for MultiByteToWideChar. `flags` have no effect.
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src,
                               int srcLength, LPSTR dst, int dstLength,
                               LPCSTR defaultChar, BOOL* usedDefaultChar);

// Whether `byte` starts a double-byte character in the ANSI code page:
// always FALSE, since Windows-1252 has one byte per character.
BOOL WINAPI IsDBCSLeadByte(BYTE byte);

#endif  // QUELMARA_PLATFORM_POSIX_CODEPAGE_H_
