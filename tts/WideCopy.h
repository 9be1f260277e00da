// A UTF-16 copy of an ANSI string for the speech platform's calls.
#ifndef QUELMARA_TTS_WIDECOPY_H_
#define QUELMARA_TTS_WIDECOPY_H_

#include "SpeechPlatform.h"

// A UTF-16 copy of a string, freed when it goes out of scope.
class CWideCopy {
 public:
  // Converts `str` from the ANSI code page; Get() is null when out of memory.
  explicit CWideCopy(const CString& str) : m_bstr(str.AllocSysString()) {}
  ~CWideCopy() { SysFreeString(m_bstr); }
  CWideCopy(const CWideCopy&) = delete;
  CWideCopy& operator=(const CWideCopy&) = delete;

  // The copy, or null.
  LPCWSTR Get() const { return m_bstr; }

 private:
  BSTR m_bstr;  // owned copy, or null
};

#endif  // QUELMARA_TTS_WIDECOPY_H_
