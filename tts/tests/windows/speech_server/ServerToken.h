// The token of one installed voice (ISpObjectToken): its identifier and
// its string values, the description among them.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERTOKEN_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERTOKEN_H_

#include <windows.h>
#include <sapi.h>

#include "ServerObject.h"

class CServerToken final : public CServerObject<ISpObjectToken> {
 public:
  // The token of installed voice `nVoice` (InstalledVoices.h).
  explicit CServerToken(int nVoice) : m_nVoice(nVoice) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;

  // ISpDataKey. GetStringValue knows three values: the default value (null
  // or empty name) and the value named by the voice's language in
  // hexadecimal both hold the description; "Language" holds that
  // hexadecimal language. Any other name: SPERR_NOT_FOUND. The injected
  // fault, when one is set, before any of them.
  HRESULT STDMETHODCALLTYPE GetStringValue(LPCWSTR pszValueName,
                                           LPWSTR* ppszValue) override;
  // The rest of ISpDataKey: not offered.
  HRESULT STDMETHODCALLTYPE SetData(LPCWSTR, ULONG, const BYTE*) override;
  HRESULT STDMETHODCALLTYPE GetData(LPCWSTR, ULONG*, BYTE*) override;
  HRESULT STDMETHODCALLTYPE SetStringValue(LPCWSTR, LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE SetDWORD(LPCWSTR, DWORD) override;
  HRESULT STDMETHODCALLTYPE GetDWORD(LPCWSTR, DWORD*) override;
  HRESULT STDMETHODCALLTYPE OpenKey(LPCWSTR, ISpDataKey**) override;
  HRESULT STDMETHODCALLTYPE CreateKey(LPCWSTR, ISpDataKey**) override;
  HRESULT STDMETHODCALLTYPE DeleteKey(LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE DeleteValue(LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE EnumKeys(ULONG, LPWSTR*) override;
  HRESULT STDMETHODCALLTYPE EnumValues(ULONG, LPWSTR*) override;

  // ISpObjectToken: only GetId is offered.
  HRESULT STDMETHODCALLTYPE GetId(LPWSTR* ppszCoMemTokenId) override;
  HRESULT STDMETHODCALLTYPE SetId(LPCWSTR, LPCWSTR, WINBOOL) override;
  HRESULT STDMETHODCALLTYPE GetCategory(ISpObjectTokenCategory**) override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, DWORD, REFIID,
                                           void**) override;
  HRESULT STDMETHODCALLTYPE GetStorageFileName(REFCLSID, LPCWSTR, LPCWSTR,
                                               ULONG, LPWSTR*) override;
  HRESULT STDMETHODCALLTYPE RemoveStorageFileName(REFCLSID, LPCWSTR,
                                                  WINBOOL) override;
  HRESULT STDMETHODCALLTYPE Remove(const CLSID*) override;
  HRESULT STDMETHODCALLTYPE IsUISupported(LPCWSTR, void*, ULONG, IUnknown*,
                                          WINBOOL*) override;
  HRESULT STDMETHODCALLTYPE DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG,
                                      IUnknown*) override;
  HRESULT STDMETHODCALLTYPE MatchesAttributes(LPCWSTR, WINBOOL*) override;

 private:
  const int m_nVoice;  // index of the installed voice
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERTOKEN_H_
