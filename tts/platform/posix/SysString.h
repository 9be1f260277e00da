// BSTR strings for the POSIX build: UTF-16 text behind a 32-bit prefix that
// holds its length in bytes, with a terminating U+0000 after the text. A BSTR
// points at the first character, so it also reads as a plain UTF-16 string.
#ifndef QUELMARA_PLATFORM_POSIX_SYSSTRING_H_
#define QUELMARA_PLATFORM_POSIX_SYSSTRING_H_

#include "WinTypes.h"

// A new BSTR holding the first `length` units of `text` (which may contain
// U+0000), or `length` zero units when `text` is null. Null when out of
// memory or when the byte length would not fit the 32-bit prefix.
BSTR WINAPI SysAllocStringLen(const OLECHAR* text, UINT length);

// A new BSTR copy of the null-terminated `text`; null for a null `text` or
// when out of memory.
BSTR WINAPI SysAllocString(const OLECHAR* text);

// Frees a BSTR of SysAllocString(Len); a null BSTR is allowed.
void WINAPI SysFreeString(BSTR text);

// The number of UTF-16 units in `text`, from its prefix; 0 for null.
UINT WINAPI SysStringLen(BSTR text);

#endif  // QUELMARA_PLATFORM_POSIX_SYSSTRING_H_
