/*
 * Converts zero-terminated UTF-16 to UTF-8 by joining surrogate pairs into code points and
 * encoding each one, and adds length, comparison and task-memory copy helpers for the same
 * strings.
 */
#include "Utf16.h"

#include <cstring>

#include "ComBase.h"

namespace quelmara_platform {
namespace {

// Appends code point `cp` to `out` in UTF-8.
void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

char16_t FoldAscii(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
}

}  // namespace

bool EqualIgnoringAsciiCase(LPCWSTR a, const std::u16string& b) {
  size_t i = 0;
  for (; a[i] != 0 && i < b.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  // Both must end together: a mere prefix is unequal, and so is a `b` with an embedded zero, since
  // `a` stops there.
  return a[i] == 0 && i == b.size();
}

size_t Utf16Length(LPCWSTR text) {
  size_t length = 0;
  if (text != nullptr) {
    while (text[length] != 0) ++length;
  }
  return length;
}

std::string Utf16ToUtf8(LPCWSTR text) {
  std::string out;
  if (text == nullptr) return out;
  for (size_t i = 0; text[i] != 0; ++i) {
    const char16_t unit = text[i];
    // Reading text[i + 1] stays within the string: `unit` is not zero, so the next unit is at
    // worst the terminator, which is no low surrogate.
    if (IsHighSurrogate(unit) && IsLowSurrogate(text[i + 1])) {
      // Each half carries 10 bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      const char32_t cp =
          0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      AppendUtf8(cp, &out);
      // Skips the low half, which would otherwise be read again as unpaired.
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(0xFFFD, &out);
    } else {
      AppendUtf8(unit, &out);
    }
  }
  return out;
}

LPWSTR CoTaskMemCopy(const std::u16string& text) {
  // The extra unit is the terminator that c_str() supplies.
  const size_t bytes = (text.size() + 1) * sizeof(WCHAR);
  LPWSTR copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), bytes);
  return copy;
}

}  // namespace quelmara_platform
