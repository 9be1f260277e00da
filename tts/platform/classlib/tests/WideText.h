// UTF-16 literals (u"...") as the class library's wide strings on both
// platforms: WCHAR is char16_t on POSIX and the 16-bit wchar_t on Windows,
// which hold the same UTF-16 units.
#ifndef QUELMARA_PLATFORM_CLASSLIB_TESTS_WIDETEXT_H_
#define QUELMARA_PLATFORM_CLASSLIB_TESTS_WIDETEXT_H_

#include <string>

#include "classlib/ClassLibPlatform.h"

static_assert(sizeof(WCHAR) == sizeof(char16_t), "WCHAR holds UTF-16 units");

// `text` as a wide string of the class library.
inline LPCWSTR Wide(const char16_t* text) {
  return reinterpret_cast<LPCWSTR>(text);
}

// The wide string `text` as UTF-16 units.
inline std::u16string Utf16(LPCWSTR text) {
  return reinterpret_cast<const char16_t*>(text);
}

#endif  // QUELMARA_PLATFORM_CLASSLIB_TESTS_WIDETEXT_H_
