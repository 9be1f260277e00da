/*
 * Keeps text as bytes of the ANSI code page in a std::string and converts from and to UTF-16 at
 * the edges. Lengths and positions count bytes, not characters. ReverseFind and TrimRight
 * therefore step from the start by whole characters, since a trail byte can equal an ordinary one.
 * Null text counts as empty.
 */
#include "classlib/CString.h"

#include <climits>

namespace {

// The characters that TrimLeft and TrimRight remove.
bool IsTrimmed(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The length in bytes of the character that starts at `i` of `s`.
size_t CharLength(const std::string& s, size_t i) {
  // A lead byte that ends the string has no trail byte and counts as one, so a step never passes
  // the end.
  return IsDBCSLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

}  // namespace

CString::CString() = default;

CString::CString(LPCSTR text) {
  if (text != nullptr) m_data = text;
}

CString::CString(const CString& other) = default;

CString::~CString() = default;

CString& CString::operator=(const CString& other) = default;

CString& CString::operator=(LPCSTR text) {
  if (text == nullptr) {
    m_data.clear();
  } else {
    m_data = text;  // std::string copes with `text` pointing into m_data
  }
  return *this;
}

CString& CString::operator=(LPCWSTR text) {
  int units = 0;
  if (text != nullptr) {
    while (units < INT_MAX && text[units] != 0) ++units;
  }
  std::string converted;
  if (units > 0) {
    // The first call only measures. With an explicit length no terminator is counted or written,
    // so the size is exactly the text's bytes.
    const int size = WideCharToMultiByte(CP_ACP, 0, text, units, nullptr, 0,
                                         nullptr, nullptr);
    if (size > 0) {
      converted.resize(static_cast<size_t>(size));
      const int written = WideCharToMultiByte(
          CP_ACP, 0, text, units, &converted[0], size, nullptr, nullptr);
      converted.resize(written > 0 ? static_cast<size_t>(written) : 0);
    }
  }
  m_data.swap(converted);
  return *this;
}

CString& CString::operator+=(const CString& other) {
  m_data += other.m_data;
  return *this;
}

CString& CString::operator+=(LPCSTR text) {
  if (text != nullptr) m_data += text;
  return *this;
}

int CString::GetLength() const { return static_cast<int>(m_data.size()); }

BOOL CString::IsEmpty() const { return m_data.empty() ? TRUE : FALSE; }

void CString::Empty() { m_data.clear(); }

CString::operator LPCSTR() const { return m_data.c_str(); }

CString CString::Left(int count) const {
  CString result;
  // A count beyond the end gives the whole text; the -1 of a failed ReverseFind gives an empty
  // one.
  if (count > 0) result.m_data = m_data.substr(0, static_cast<size_t>(count));
  return result;
}

void CString::TrimLeft() {
  size_t i = 0;
  while (i < m_data.size() &&
         IsTrimmed(static_cast<unsigned char>(m_data[i]))) {
    ++i;
  }
  m_data.erase(0, i);
}

void CString::TrimRight() {
  // Walk forward by characters, so that a trail byte is never mistaken for
  // a character of its own; remember where the last run of trimmed ones began.
  size_t cut = std::string::npos;
  // For "a b " cut becomes 1 at the first space, is dropped at b and becomes 3 at the last space,
  // which leaves "a b".
  for (size_t i = 0; i < m_data.size();) {
    if (IsTrimmed(static_cast<unsigned char>(m_data[i]))) {
      if (cut == std::string::npos) cut = i;
      ++i;
    } else {
      cut = std::string::npos;
      i += CharLength(m_data, i);
    }
  }
  if (cut != std::string::npos) m_data.erase(cut);
}

int CString::ReverseFind(char ch) const {
  int found = -1;
  // In code page 932 the bytes 0x83 0x5C are one character, so a search for a backslash steps over
  // that 0x5C.
  for (size_t i = 0; i < m_data.size(); i += CharLength(m_data, i)) {
    if (m_data[i] == ch) found = static_cast<int>(i);
  }
  return found;
}

BSTR CString::AllocSysString() const {
  const int length = GetLength();
  // MultiByteToWideChar fails on a length of 0, so empty text gets its empty BSTR here and null is
  // left to mean failure.
  if (length == 0) return SysAllocStringLen(nullptr, 0);
  const int units =
      MultiByteToWideChar(CP_ACP, 0, m_data.data(), length, nullptr, 0);
  if (units <= 0) return nullptr;
  // Room for the terminator is added by the allocation itself; the caller frees the result with
  // SysFreeString.
  BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(units));
  if (result == nullptr) return nullptr;
  MultiByteToWideChar(CP_ACP, 0, m_data.data(), length, result, units);
  return result;
}

CString operator+(const CString& a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(const CString& a, LPCSTR b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(LPCSTR a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}
