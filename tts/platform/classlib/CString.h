// An 8-bit string in the system's ANSI code page.
#ifndef QUELMARA_PLATFORM_CLASSLIB_CSTRING_H_
#define QUELMARA_PLATFORM_CLASSLIB_CSTRING_H_

#include <string>

#include "classlib/ClassLibPlatform.h"

// A copyable 8-bit string. Lengths and positions count bytes; searching and
// trimming step over double-byte characters of the ANSI code page as whole
// characters.
class CString {
 public:
  // An empty string.
  CString();
  // A copy of the null-terminated `text`; empty when `text` is null.
  CString(LPCSTR text);  // NOLINT: converts implicitly, as LPCSTR does
  // A copy of `other`; the two change independently afterwards.
  CString(const CString& other);
  ~CString();

  // Replaces the content with a copy of `other`'s.
  CString& operator=(const CString& other);
  // Replaces the content with a copy of the null-terminated `text`; a null
  // `text` empties the string.
  CString& operator=(LPCSTR text);
  // Replaces the content with `text` converted to the ANSI code page: the
  // UTF-16 units before the first U+0000 (none for a null `text`), converted
  // by WideCharToMultiByte(CP_ACP) with no flags and no default character of
  // its own, so a character the code page lacks becomes its best fit or the
  // code page's default character. The room is sized by asking the
  // conversion first, so no code page can overflow or cut the text.
  CString& operator=(LPCWSTR text);

  // Appends `other`.
  CString& operator+=(const CString& other);
  // Appends the null-terminated `text`; a null `text` appends nothing.
  CString& operator+=(LPCSTR text);

  // The number of bytes.
  int GetLength() const;
  // TRUE when the string has no byte.
  BOOL IsEmpty() const;
  // Removes every byte.
  void Empty();
  // The content, null-terminated; valid until the string next changes.
  operator LPCSTR() const;

  // The first min(count, length) bytes; empty for a count of 0 or less.
  CString Left(int count) const;

  // Removes leading space, tab, line feed, vertical tab, form feed and
  // carriage return; any other byte (0x80 and above included) stops it.
  void TrimLeft();
  // Removes trailing characters of the same six; a double-byte character
  // is never split.
  void TrimRight();

  // The byte position of the last character equal to `ch`, or -1. The
  // second byte of a double-byte character never counts as a match.
  int ReverseFind(char ch) const;

  // A new BSTR with the whole string converted from the ANSI code page by
  // MultiByteToWideChar(CP_ACP, no flags); an empty string gives an empty
  // BSTR. The caller frees it with SysFreeString. Null when out of memory.
  BSTR AllocSysString() const;

 private:
  std::string m_data;  // the bytes, without a terminator of their own
};

// The concatenation of `a` and `b`.
CString operator+(const CString& a, const CString& b);
// The concatenation of `a` and the null-terminated `b`.
CString operator+(const CString& a, LPCSTR b);
// The concatenation of the null-terminated `a` and `b`.
CString operator+(LPCSTR a, const CString& b);

#endif  // QUELMARA_PLATFORM_CLASSLIB_CSTRING_H_
