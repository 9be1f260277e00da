// The speech platform's published helper routines for categories and token
// descriptions, for the POSIX build (on Windows mingw-w64's sphelper.h has
// them).
#ifndef QUELMARA_PLATFORM_POSIX_SPHELPERS_H_
#define QUELMARA_PLATFORM_POSIX_SPHELPERS_H_

#include "../SpStreamFormat.h"
#include "ComBase.h"
#include "Sapi.h"

// Creates a category object (class context CLSCTX_ALL) bound to
// `categoryId` and stores it in *category; on failure *category is untouched
// and the failing status is answered.
inline HRESULT SpGetCategoryFromId(LPCWSTR categoryId,
                                   ISpObjectTokenCategory** category,
                                   BOOL createIfNotExist = FALSE) {
  ISpObjectTokenCategory* created = nullptr;
  HRESULT hr = ::CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr,
                                  CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                  reinterpret_cast<void**>(&created));
  if (FAILED(hr)) return hr;
  hr = created->SetId(categoryId, createIfNotExist);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *category = created;
  return S_OK;
}

// Stores in *tokens an enumerator over the tokens of category `categoryId`.
inline HRESULT SpEnumTokens(LPCWSTR categoryId, LPCWSTR requiredAttributes,
                            LPCWSTR optionalAttributes,
                            IEnumSpObjectTokens** tokens) {
  ISpObjectTokenCategory* category = nullptr;
  HRESULT hr = SpGetCategoryFromId(categoryId, &category);
  if (SUCCEEDED(hr)) {
    hr = category->EnumTokens(requiredAttributes, optionalAttributes, tokens);
    category->Release();
  }
  return hr;
}

// Writes `value` in upper-case hexadecimal without leading zeros (0 gives
// "0") and a terminator into `text`, which holds at least 9 units.
inline void SpHexFromUlong(WCHAR* text, ULONG value) {
  const char digits[] = "0123456789ABCDEF";
  WCHAR reversed[8];
  int count = 0;
  do {
    reversed[count++] = static_cast<WCHAR>(digits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  for (int i = 0; i < count; ++i) text[i] = reversed[count - 1 - i];
  text[count] = 0;
}

// Stores in *description the token's description in `language` (the value
// named by the language's hexadecimal digits), or its default value when
// that value is missing (SPERR_NOT_FOUND). The caller frees it with
// CoTaskMemFree.
inline HRESULT SpGetDescription(ISpObjectToken* token, LPWSTR* description,
                                LANGID language = SpGetUserDefaultUILanguage()) {
  WCHAR name[9];
  SpHexFromUlong(name, language);
  HRESULT hr = token->GetStringValue(name, description);
  if (hr == SPERR_NOT_FOUND) hr = token->GetStringValue(nullptr, description);
  return hr;
}

#endif  // QUELMARA_PLATFORM_POSIX_SPHELPERS_H_
