/*
 * Checks the flags first, then copies plain text whole or strips tags in one pass; every failure
 * leaves *pUnits empty.
 */
#include "SpokenText.h"

#include <sapi.h>

HRESULT SpokenUnits(LPCWSTR pwcs, DWORD dwFlags, std::wstring* pUnits) {
  pUnits->clear();
  if ((dwFlags & ~static_cast<DWORD>(SPF_VOICE_MASK)) != 0) {
    return E_INVALIDARG;
  }
  const bool bXml = (dwFlags & SPF_IS_XML) != 0;
  const bool bNotXml = (dwFlags & SPF_IS_NOT_XML) != 0;
  if (bXml && bNotXml) return E_INVALIDARG;
  if ((dwFlags & SPF_IS_FILENAME) != 0) return E_NOTIMPL;
  // Only the very first unit counts, so " <b>" without flags stays plain.
  const bool bMarkup = bXml || (!bNotXml && pwcs[0] == L'<');
  if (!bMarkup) {
    pUnits->assign(pwcs);
    return S_OK;
  }
  bool bInTag = false;
  for (LPCWSTR p = pwcs; *p != 0; ++p) {
    // Tags don't nest and a stray '>' is spoken: "a>b<c<d>e" gives "a>be".
    if (bInTag) {
      bInTag = *p != L'>';
    } else if (*p == L'<') {
      bInTag = true;
    } else {
      pUnits->push_back(*p);
    }
  }
  if (bInTag) {
    pUnits->clear();
    return E_INVALIDARG;
  }
  return S_OK;
}
