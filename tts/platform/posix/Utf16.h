// Conversions between the UTF-16 text of the platform calls and UTF-8.
#ifndef QUELMARA_PLATFORM_POSIX_UTF16_H_
#define QUELMARA_PLATFORM_POSIX_UTF16_H_

#include <string>

#include "WinTypes.h"

namespace quelmara_platform {

// UTF-8 form of the zero-terminated `text` (empty for null); an unpaired
// surrogate becomes U+FFFD.
std::string Utf16ToUtf8(LPCWSTR text);

// Length of the zero-terminated `text`, in code units.
size_t Utf16Length(LPCWSTR text);

// True when `a` (zero-terminated) and `b` are equal once 'A' to 'Z' are
// folded to 'a' to 'z' (as registry names compare).
bool EqualIgnoringAsciiCase(LPCWSTR a, const std::u16string& b);

// A new zero-terminated copy of `text` from CoTaskMemAlloc, or null when out
// of memory.
LPWSTR CoTaskMemCopy(const std::u16string& text);

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_UTF16_H_
