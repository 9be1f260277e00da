// An enumerator over the tokens of every installed voice
// (IEnumSpObjectTokens), in the order of InstalledVoices().
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERTOKENENUM_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERTOKENENUM_H_

#include <windows.h>
#include <sapi.h>

#include "ServerObject.h"

class CServerTokenEnum final : public CServerObject<IEnumSpObjectTokens> {
 public:
  // An enumerator standing before the first token.
  CServerTokenEnum() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  // Up to `celt` new tokens into `pelt`; S_FALSE when fewer were left.
  // `pceltFetched` may be null only when `celt` is 1. The injected fault,
  // when one is set, fetches nothing.
  HRESULT STDMETHODCALLTYPE Next(ULONG celt, ISpObjectToken** pelt,
                                 ULONG* pceltFetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  // Not offered.
  HRESULT STDMETHODCALLTYPE Clone(IEnumSpObjectTokens** ppEnum) override;
  // A new token of voice `Index`; E_INVALIDARG past the last.
  HRESULT STDMETHODCALLTYPE Item(ULONG Index,
                                 ISpObjectToken** ppToken) override;
  // The number of installed voices; the injected fault when one is set.
  HRESULT STDMETHODCALLTYPE GetCount(ULONG* pCount) override;

 private:
  ULONG m_nNext = 0;  // index of the next token to fetch
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERTOKENENUM_H_
