// The search of the installed voices' tokens for a description.
#include "VoiceTokenSearch.h"

#include "SpeechEngine.h"  // SPEECH_CLASS_CONTEXT

namespace {

// The error texts of the search, in the order in which it can meet them.
const char kErrorEnumerate[] = "Error to enumerate voices";
const char kErrorCount[] = "Error to voice count";
const char kErrorToken[] = "Error to voice token";
const char kErrorDescription[] = "Error to get voice description";

// An enumerator over every token of the installed voices' category in
// *ppEnum. The category object lives only until the enumerator exists.
HRESULT EnumVoiceTokens(IEnumSpObjectTokens** ppEnum) {
  CComPtr<ISpObjectTokenCategory> cpCategory;
  HRESULT hr = cpCategory.CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr,
                                           SPEECH_CLASS_CONTEXT);
  if (SUCCEEDED(hr)) hr = cpCategory->SetId(SPCAT_VOICES, FALSE);
  if (SUCCEEDED(hr)) hr = cpCategory->EnumTokens(nullptr, nullptr, ppEnum);
  return hr;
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

}  // namespace

void LanguageValueName(LANGID language, WCHAR (&szName)[5]) {
  const char kDigits[] = "0123456789ABCDEF";
  int nDigits = 1;
  while (nDigits < 4 && (language >> (4 * nDigits)) != 0) ++nDigits;
  for (int i = 0; i < nDigits; ++i) {
    const int nShift = 4 * (nDigits - 1 - i);
    szName[i] = static_cast<WCHAR>(kDigits[(language >> nShift) & 0xF]);
  }
  szName[nDigits] = 0;
}

bool SameDescription(LPCWSTR pszDescription, LPCWSTR pszName) {
  if (pszDescription == nullptr) return false;
  while (*pszDescription != 0 && *pszName != 0 &&
         FoldAsciiCase(*pszDescription) == FoldAsciiCase(*pszName)) {
    ++pszDescription;
    ++pszName;
  }
  return *pszDescription == 0 && *pszName == 0;
}

HRESULT FindVoiceToken(LPCWSTR pszName, ISpObjectToken** ppToken,
                       LPCSTR* ppszError) {
  *ppToken = nullptr;
  CComPtr<IEnumSpObjectTokens> cpEnum;
  HRESULT hr = EnumVoiceTokens(&cpEnum);
  if (FAILED(hr)) {
    *ppszError = kErrorEnumerate;
    return hr;
  }

  ULONG nCount = 0;
  hr = cpEnum->GetCount(&nCount);
  if (FAILED(hr)) {
    *ppszError = kErrorCount;
    return hr;
  }

  hr = S_OK;
  CComPtr<ISpObjectToken> cpToken;
  for (ULONG i = 0; i < nCount; ++i) {
    cpToken.Release();
    const HRESULT hrNext = cpEnum->Next(1, &cpToken, nullptr);
    if (FAILED(hrNext)) {
      *ppszError = kErrorToken;
      return hrNext;
    }
    // Fewer tokens than counted (a voice removed meanwhile): nothing more
    // to compare.
    if (!cpToken) break;

    LPWSTR pszDescription = nullptr;
    hr = GetVoiceDescription(cpToken, &pszDescription);
    if (FAILED(hr)) {
      *ppszError = kErrorDescription;
      return hr;
    }
    const bool bMatch = SameDescription(pszDescription, pszName);
    CoTaskMemFree(pszDescription);
    if (bMatch) {
      *ppToken = cpToken.Detach();
      return hr;
    }
  }
  return hr;
}
