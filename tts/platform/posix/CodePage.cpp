#include "CodePage.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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

// Best fits of Windows-1252 for the UTF-16 units it lacks, as Windows'
// WideCharToMultiByte makes them without flags: the conversion's answers
// for every unit were taken under Wine, whose tables follow Windows', and
// CodePageConformanceTest.cpp compares them with ours. A run gives the
// bytes of the units from `first` on, one byte per unit; a '?' stands for
// a unit without a best fit (or one the code page holds itself, which never
// gets here). Runs ascend, grouped by Unicode block; a literal is split
// where two '?' would begin a trigraph.
struct BestFitRun {
  char16_t first;    // the run's first unit
  const char* fits;  // the byte of each unit from `first` on
};
const BestFitRun kBestFits[] = {
    // Latin Extended-A
    {0x0100,
     "AaAaAaCcCcCcCcDd"
     "\xD0"
     "dEeEeEeEeEeGgGg"
     "GgGgHhHhIiIiIiIi"
     "Ii??JjKk?LlLlLl?"
     "?LlNnNnNn???OoOo"
     "Oo??RrRrRrSsSsSs"
     "??TtTtTtUuUuUuUu"
     "UuUuWwYy?ZzZz"},
    // Latin Extended-B
    {0x0180, "b"},
    {0x0189, "\xD0"},
    {0x0191, "\x83?????I??l????OOo"},
    {0x01AB, "t??TUu?????z"},
    {0x01C0,
     "|?"
     "?!"},
    {0x01CD, "AaIiOoUuUuUuUuUu?Aa????GgGgKkOoOo??j"},
    // IPA Extensions
    {0x0261, "g"},
    // Spacing Modifier Letters
    {0x02B9, "'\"?'"},
    {0x02C4,
     "^??"
     "?'\xAF\xB4`?_"},
    {0x02DA, "\xB0"},
    // Combining Diacritical Marks
    {0x0300, "`\xB4^~\xAF\xAF??\xA8?\xB0???\""},
    {0x0327, "\xB8"},
    {0x0331, "__"},
    // Greek
    {0x037E, ";"},
    {0x0393, "G????T"},
    {0x03A3, "S??F??O"},
    {0x03B1, "a\xDF?de??????\xB5???p??st?f"},
    // Cyrillic
    {0x04BB, "h"},
    // Armenian
    {0x0589, ":"},
    // Arabic
    {0x066A, "%"},
    // General Punctuation
    {0x2000, "       "},
    {0x2010,
     "--????"
     "?="},
    {0x2024, "\xB7"},
    {0x2032, "'??`"},
    {0x2044, "/"},
    // Superscripts and Subscripts
    {0x2070, "\xB0???45678??????n0123456789"},
    // Currency Symbols
    {0x20A1, "\xA2??\xA3??P"},
    // Letterlike Symbols
    {0x2102,
     "C????E??gHHHh?IILl?N??PPQRRR??????Z???Z?K\xC5"
     "BCeeEF?Mo"},
    // Mathematical Operators
    {0x2205, "\xD8"},
    {0x2212, "-\xB1?/\\*\xB0\xB7v???8????|?????n"},
    {0x2236, ":?????~"},
    {0x2248, "\x98"},
    {0x2261,
     "=?"
     "?==????\xAB\xBB"},
    {0x22C5, "\xB7"},
    // Miscellaneous Technical
    {0x2302, "\xA6^"},
    {0x2310, "\xAC"},
    {0x2320, "()"},
    {0x2329, "<>"},
    // Box Drawing
    {0x2500, "-?\xA6"},
    {0x250C, "+???+???+???+???+"},
    {0x2524, "\xA6"},
    {0x252C, "-"},
    {0x2534, "-"},
    {0x253C, "+"},
    {0x2550, "-\xA6++++++++++++\xA6\xA6\xA6\xA6\xA6\xA6------+++"},
    // Block Elements
    {0x2580, "\xAF???_???\xA6???\xA6???\xA6\xA6\xA6\xA6"},
    // Geometric Shapes
    {0x25A0, "\xA6"},
    // Miscellaneous Symbols
    {0x263C, "\xA4"},
    // Dingbats
    {0x2758, "|"},
    // CJK Symbols and Punctuation
    {0x3000, " "},
    {0x3008, "<>\xAB\xBB"},
    {0x301A, "[]"},
    // Katakana
    {0x30FB, "\xB7"},
    // Halfwidth and Fullwidth Forms
    {0xFF01,
     "!\"#$%&'()*+,-./0"
     "123456789:;<=>?@"
     "ABCDEFGHIJKLMNOP"
     "QRSTUVWXYZ[\\]^_`"
     "abcdefghijklmnop"
     "qrstuvwxyz{|}~"},
};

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
  // The last run starting at or before `u`, if `u` lies within it.
  const BestFitRun* run = std::upper_bound(
      std::begin(kBestFits), std::end(kBestFits), u,
      [](char16_t unit, const BestFitRun& r) { return unit < r.first; });
  if (run == std::begin(kBestFits)) return false;
  --run;
  const size_t offset = u - run->first;
  if (offset >= std::strlen(run->fits) || run->fits[offset] == '?') {
    return false;
  }
  *out = static_cast<unsigned char>(run->fits[offset]);
  return true;
}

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
// `dst` is null); answers the number of bytes. Every unit converts on its
// own, so each unit of a surrogate pair becomes `fallback`. Sets
// *usedDefault when a unit became `fallback`.
int NarrowUnits(const char16_t* src, int n, char* dst, char fallback,
                bool* usedDefault) {
  for (int i = 0; i < n; ++i) {
    unsigned char b;
    if (!WideToByte(src[i], &b)) {
      b = static_cast<unsigned char>(fallback);
      *usedDefault = true;
    }
    if (dst != nullptr) dst[i] = static_cast<char>(b);
  }
  return n;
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
