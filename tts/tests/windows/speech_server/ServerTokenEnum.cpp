/*
 * Walks the voice indexes from 0 up to kVoiceCount and makes a new token for each one handed out.
 * Next and Skip move the position m_nNext and Reset returns it to 0, while Item and GetCount do
 * not depend on it. The position never passes kVoiceCount, which Skip relies on for its
 * subtraction.
 */
#include "ServerTokenEnum.h"

#include <sperror.h>

#include "ServerFaults.h"
#include "ServerToken.h"
#include "SpeechServerControl.h"

HRESULT CServerTokenEnum::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_IEnumSpObjectTokens}, riid, ppv);
}

HRESULT CServerTokenEnum::Next(ULONG celt, ISpObjectToken** pelt,
                               ULONG* pceltFetched) {
  // The count may be left out for 0 or 1 tokens, where the result alone tells how many came.
  if (pelt == nullptr || (celt > 1 && pceltFetched == nullptr)) {
    return E_POINTER;
  }
  if (pceltFetched != nullptr) *pceltFetched = 0;
  const HRESULT hrFault = ServerFault(SPEECH_CALL_NEXT);
  if (FAILED(hrFault)) return hrFault;
  ULONG nFetched = 0;
  while (nFetched < celt && m_nNext < static_cast<ULONG>(kVoiceCount)) {
    const HRESULT hr = Item(m_nNext, &pelt[nFetched]);
    // The count is still 0 here, and the tokens made by this call are released, so the caller owns
    // none.
    if (FAILED(hr)) {
      while (nFetched > 0) pelt[--nFetched]->Release();
      return hr;
    }
    ++m_nNext;
    ++nFetched;
  }
  if (pceltFetched != nullptr) *pceltFetched = nFetched;
  return nFetched == celt ? S_OK : S_FALSE;
}

HRESULT CServerTokenEnum::Skip(ULONG celt) {
  // Comparing with what is left, rather than adding first, keeps a huge celt from wrapping. With 3
  // voices and m_nNext at 2, Skip(5) moves by 1 and answers S_FALSE.
  const ULONG nLeft = static_cast<ULONG>(kVoiceCount) - m_nNext;
  m_nNext += celt < nLeft ? celt : nLeft;
  return celt <= nLeft ? S_OK : S_FALSE;
}

HRESULT CServerTokenEnum::Reset() {
  m_nNext = 0;
  return S_OK;
}

HRESULT CServerTokenEnum::Clone(IEnumSpObjectTokens**) { return E_NOTIMPL; }

HRESULT CServerTokenEnum::Item(ULONG Index, ISpObjectToken** ppToken) {
  if (ppToken == nullptr) return E_POINTER;
  *ppToken = nullptr;
  if (Index >= static_cast<ULONG>(kVoiceCount)) return E_INVALIDARG;
  return CreateServerObject<CServerToken>(IID_ISpObjectToken,
                                          reinterpret_cast<void**>(ppToken),
                                          static_cast<int>(Index));
}

HRESULT CServerTokenEnum::GetCount(ULONG* pCount) {
  if (pCount == nullptr) return E_POINTER;
  *pCount = 0;
  const HRESULT hrFault = ServerFault(SPEECH_CALL_GET_COUNT);
  if (FAILED(hrFault)) return hrFault;
  *pCount = static_cast<ULONG>(kVoiceCount);
  return S_OK;
}
