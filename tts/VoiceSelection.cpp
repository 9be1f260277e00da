// Voice selection: finds the installed voice with a given description and
// makes it the voice of the engine's voice object.
#include <new>

#include "SpeechEngine.h"
#include "WideCopy.h"

namespace {

// The stock voice, selected when the request names none.
const char kDefaultVoice[] = "Microsoft Sam";

// The error texts of the search, in the order in which it can meet them.
const char kErrorEnumerate[] = "Error to enumerate voices";
const char kErrorCount[] = "Error to voice count";
const char kErrorToken[] = "Error to voice token";
const char kErrorDescription[] = "Error to get voice description";
const char kErrorSetVoice[] = "Error to set voice";

// An enumerator over every token of the installed voices' category in
// *ppEnum. The category object lives only until the enumerator exists.
HRESULT EnumVoiceTokens(IEnumSpObjectTokens** ppEnum) {
  CComPtr<ISpObjectTokenCategory> cpCategory;
  HRESULT hr = cpCategory.CoCreateInstance(CLSID_SpObjectTokenCategory,
                                           nullptr, SPEECH_CLASS_CONTEXT);
  if (SUCCEEDED(hr)) hr = cpCategory->SetId(SPCAT_VOICES, FALSE);
  if (SUCCEEDED(hr)) hr = cpCategory->EnumTokens(nullptr, nullptr, ppEnum);
  return hr;
}

// Writes `language` as at most four upper-case hexadecimal digits without
// leading zeros (0 gives "0") and a terminator into `pszName`.
void LanguageValueName(LANGID language, WCHAR (&pszName)[5]) {
  const char kDigits[] = "0123456789ABCDEF";
  int nDigits = 1;
  while (nDigits < 4 && (language >> (4 * nDigits)) != 0) ++nDigits;
  for (int i = 0; i < nDigits; ++i) {
    const int nShift = 4 * (nDigits - 1 - i);
    pszName[i] = static_cast<WCHAR>(kDigits[(language >> nShift) & 0xF]);
  }
  pszName[nDigits] = 0;
}

// The token's description in the user's interface language, or its default
// description when it has none in that language. The caller frees
// *ppszDescription with CoTaskMemFree.
HRESULT GetVoiceDescription(ISpObjectToken* pToken, LPWSTR* ppszDescription) {
  WCHAR szLanguage[5];
  LanguageValueName(SpGetUserDefaultUILanguage(), szLanguage);
  HRESULT hr = pToken->GetStringValue(szLanguage, ppszDescription);
  if (hr == SPERR_NOT_FOUND) {
    hr = pToken->GetStringValue(nullptr, ppszDescription);
  }
  return hr;
}

// Folds 'A' to 'Z' to 'a' to 'z'; every other unit stays as it is.
WCHAR FoldAsciiCase(WCHAR ch) {
  if (ch >= static_cast<WCHAR>('A') && ch <= static_cast<WCHAR>('Z')) {
    return static_cast<WCHAR>(ch + ('a' - 'A'));
  }
  return ch;
}

// True when both strings have the same UTF-16 units and length, ignoring
// the case of the ASCII letters only. A null description matches nothing.
bool SameDescription(LPCWSTR pszDescription, LPCWSTR pszName) {
  if (pszDescription == nullptr) return false;
  while (*pszDescription != 0 && *pszName != 0 &&
         FoldAsciiCase(*pszDescription) == FoldAsciiCase(*pszName)) {
    ++pszDescription;
    ++pszName;
  }
  return *pszDescription == 0 && *pszName == 0;
}

}  // namespace

bool CSpeechEngine::SelectVoice(CString strName) {
  strName.TrimLeft();
  strName.TrimRight();
  if (strName.IsEmpty()) strName = kDefaultVoice;

  HRESULT hr;
  {
    const CWideCopy name(strName);
    if (name.Get() == nullptr) throw std::bad_alloc();
    hr = SetVoiceByDescription(name.Get());
  }

  // The request goes on with the voice already in force either way.
  return SUCCEEDED(hr);
}

HRESULT CSpeechEngine::SetVoiceByDescription(LPCWSTR pszName) {
  CComPtr<IEnumSpObjectTokens> cpEnum;
  HRESULT hr = EnumVoiceTokens(&cpEnum);
  if (FAILED(hr)) {
    m_strError = kErrorEnumerate;
    return hr;
  }

  ULONG nCount = 0;
  hr = cpEnum->GetCount(&nCount);
  if (FAILED(hr)) {
    m_strError = kErrorCount;
    return hr;
  }

  hr = S_OK;
  CComPtr<ISpObjectToken> cpToken;
  for (ULONG i = 0; i < nCount; ++i) {
    cpToken.Release();
    const HRESULT hrNext = cpEnum->Next(1, &cpToken, nullptr);
    if (FAILED(hrNext)) {
      m_strError = kErrorToken;
      return hrNext;
    }
    // Fewer tokens than counted (a voice removed meanwhile): nothing more
    // to compare.
    if (!cpToken) break;

    LPWSTR pszDescription = nullptr;
    hr = GetVoiceDescription(cpToken, &pszDescription);
    if (FAILED(hr)) {
      m_strError = kErrorDescription;
      return hr;
    }
    const bool bMatch = SameDescription(pszDescription, pszName);
    CoTaskMemFree(pszDescription);
    if (!bMatch) continue;

    // The first match ends the search. Without a voice object (the speech
    // platform failed when the engine was built) there is nothing to set.
    if (!m_cpVoice) return hr;
    hr = m_cpVoice->SetVoice(cpToken);
    if (FAILED(hr)) m_strError = kErrorSetVoice;
    return hr;
  }
  return hr;
}
