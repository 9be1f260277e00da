// The object token category (ISpObjectTokenCategory): only the voices
// category exists, and enumerating it lists the installed voices.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERTOKENCATEGORY_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERTOKENCATEGORY_H_

#include <windows.h>
#include <sapi.h>

#include "ServerObject.h"

class CServerTokenCategory final
    : public CServerObject<ISpObjectTokenCategory> {
 public:
  // A category not yet bound to an identifier.
  CServerTokenCategory() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;

  // Binds to `pszCategoryId`: S_OK for SPCAT_VOICES (without case), else
  // SPERR_NOT_FOUND; no category is ever created. E_UNEXPECTED when bound
  // already; the injected fault when one is set.
  HRESULT STDMETHODCALLTYPE SetId(LPCWSTR pszCategoryId,
                                  WINBOOL fCreateIfNotExist) override;
  // A new enumerator over every installed voice. Attribute filters are not
  // offered (E_NOTIMPL); E_UNEXPECTED before SetId; the injected
  // fault when one is set.
  HRESULT STDMETHODCALLTYPE EnumTokens(LPCWSTR pszReqAttribs,
                                       LPCWSTR pszOptAttribs,
                                       IEnumSpObjectTokens** ppEnum) override;
  // SPCAT_VOICES from CoTaskMemAlloc; E_UNEXPECTED before SetId.
  HRESULT STDMETHODCALLTYPE GetId(LPWSTR* ppszCoMemCategoryId) override;
  // Not offered.
  HRESULT STDMETHODCALLTYPE GetDataKey(SPDATAKEYLOCATION,
                                       ISpDataKey**) override;
  HRESULT STDMETHODCALLTYPE SetDefaultTokenId(LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE GetDefaultTokenId(LPWSTR*) override;

  // ISpDataKey: not offered.
  HRESULT STDMETHODCALLTYPE SetData(LPCWSTR, ULONG, const BYTE*) override;
  HRESULT STDMETHODCALLTYPE GetData(LPCWSTR, ULONG*, BYTE*) override;
  HRESULT STDMETHODCALLTYPE SetStringValue(LPCWSTR, LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE GetStringValue(LPCWSTR, LPWSTR*) override;
  HRESULT STDMETHODCALLTYPE SetDWORD(LPCWSTR, DWORD) override;
  HRESULT STDMETHODCALLTYPE GetDWORD(LPCWSTR, DWORD*) override;
  HRESULT STDMETHODCALLTYPE OpenKey(LPCWSTR, ISpDataKey**) override;
  HRESULT STDMETHODCALLTYPE CreateKey(LPCWSTR, ISpDataKey**) override;
  HRESULT STDMETHODCALLTYPE DeleteKey(LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE DeleteValue(LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE EnumKeys(ULONG, LPWSTR*) override;
  HRESULT STDMETHODCALLTYPE EnumValues(ULONG, LPWSTR*) override;

 private:
  bool m_bBound = false;  // SetId succeeded
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERTOKENCATEGORY_H_
