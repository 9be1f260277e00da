#include "CodePage.h"

#include "Kernel32.h"
#include "WinError.h"

namespace {

// UTF-16 values of the bytes 0x80 to 0x9F in Windows-1252; the five undefined
// bytes map to the control character of the same value.
const char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Best fits for U+0100 to U+017F (Latin Extended-A): the base letter, or '?'
// for none. Letters that Windows-1252 holds itself never get here.
const char kLatinExtendedA[129] =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii??JjKk?LlLlLlL"
    "lLlNnNnNn???OoOo"
    "Oo??RrRrRrSsSsSs"
    "??TtTtTtUuUuUuUu"
    "UuUuWwYy?ZzZz??s";

bool IsAnsiCodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_WINDOWS_1252;
}

char16_t ByteToWide(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t{b};
}

// The Windows-1252 byte of `u` (exact or best fit); false when it has none.
bool WideToByte(char16_t u, unsigned char* out) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
    *out = static_cast<unsigned char>(u);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == u) {
      *out = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  if (u >= 0x0100 && u <= 0x017F && kLatinExtendedA[u - 0x100] != '?') {
    *out = static_cast<unsigned char>(kLatinExtendedA[u - 0x100]);
    return true;
  }
  if (u >= 0xFF01 && u <= 0xFF5E) {  // full-width ASCII forms
    *out = static_cast<unsigned char>(u - 0xFF01 + 0x21);
    return true;
  }
  return false;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Checks the arguments shared by both conversions; false sets the error.
bool ValidArguments(UINT codePage, const void* src, int srcLength,
                    const void* dst, int dstLength) {
  if (!IsAnsiCodePage(codePage) || src == nullptr || srcLength == 0 ||
      srcLength < -1 || dstLength < 0 || (dstLength > 0 && dst == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

template <class Unit>
int LengthWithTerminator(const Unit* s) {
  int n = 0;
  while (s[n] != 0) ++n;
  return n + 1;
}

// Converts `n` units of `src` to Windows-1252 into `dst` (only counting when
// `dst` is null); answers the number of bytes. Sets *usedDefault when a unit
// became `fallback`.
int NarrowUnits(const char16_t* src, int n, char* dst, char fallback,
                bool* usedDefault) {
  int out = 0;
  for (int i = 0; i < n; ++i, ++out) {
    unsigned char b;
    if (IsHighSurrogate(src[i]) && i + 1 < n && IsLowSurrogate(src[i + 1])) {
      ++i;  // a character beyond U+FFFF: never in the code page
      b = static_cast<unsigned char>(fallback);
      *usedDefault = true;
    } else if (!WideToByte(src[i], &b)) {
      b = static_cast<unsigned char>(fallback);
      *usedDefault = true;
    }
    if (dst != nullptr) dst[out] = static_cast<char>(b);
  }
  return out;
}

}  // namespace

int WINAPI MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR src,
                               int srcLength, LPWSTR dst, int dstLength) {
  if (!ValidArguments(codePage, src, srcLength, dst, dstLength)) return 0;
  const int n = srcLength == -1 ? LengthWithTerminator(src) : srcLength;
  if (dstLength == 0) return n;  // size query: one unit per byte
  if (dstLength < n) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (int i = 0; i < n; ++i) {
    dst[i] = ByteToWide(static_cast<unsigned char>(src[i]));
  }
  return n;
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR src,
                               int srcLength, LPSTR dst, int dstLength,
                               LPCSTR defaultChar, BOOL* usedDefaultChar) {
  if (!ValidArguments(codePage, src, srcLength, dst, dstLength)) return 0;
  const int n = srcLength == -1 ? LengthWithTerminator(src) : srcLength;
  const char fallback = defaultChar != nullptr ? defaultChar[0] : '?';
  bool usedDefault = false;
  // Count first, so that a buffer too small leaves `dst` untouched.
  const int needed = NarrowUnits(src, n, nullptr, fallback, &usedDefault);
  if (usedDefaultChar != nullptr) *usedDefaultChar = usedDefault ? TRUE : FALSE;
  if (dstLength == 0) return needed;
  if (dstLength < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return NarrowUnits(src, n, dst, fallback, &usedDefault);
}

BOOL WINAPI IsDBCSLeadByte(BYTE /*byte*/) { return FALSE; }
