/*
 * Answers for one installed voice out of its entry in InstalledVoices(), chosen by the index the
 * token was made with. GetStringValue and GetId hand out strings through CoTaskMemCopy; apart from
 * QueryInterface, the other methods answer E_NOTIMPL. The index never changes and is the only
 * state kept here, so calls may come in any order. It is used without a range check, so the
 * creator must pass a valid one.
 */
#include "ServerToken.h"

#include <sperror.h>

#include <cwchar>

#include "InstalledVoices.h"
#include "ServerFaults.h"

HRESULT CServerToken::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISpDataKey, &IID_ISpObjectToken}, riid,
                  ppv);
}

HRESULT CServerToken::GetStringValue(LPCWSTR pszValueName, LPWSTR* ppszValue) {
  if (ppszValue == nullptr) return E_POINTER;
  *ppszValue = nullptr;
  // Asked only after the output is nulled, so a caller that meets the fault finds null rather than
  // an old pointer.
  const HRESULT hrFault = ServerFault(SPEECH_CALL_GET_STRING_VALUE);
  if (FAILED(hrFault)) return hrFault;
  const InstalledVoice& voice = InstalledVoices()[m_nVoice];
  WCHAR szLanguage[8];
  // Uppercase hexadecimal without prefix or leading zeros: a language of 0x0409 gives "409". The
  // buffer holds seven digits and the terminator.
  std::swprintf(szLanguage, 8, L"%X", static_cast<unsigned>(voice.language));
  // Value names are compared without case, as the registry does.
  if (pszValueName == nullptr || pszValueName[0] == 0 ||
      lstrcmpiW(pszValueName, szLanguage) == 0) {
    return CoTaskMemCopy(voice.pszDescription, ppszValue);
  }
  if (lstrcmpiW(pszValueName, L"Language") == 0) {
    return CoTaskMemCopy(szLanguage, ppszValue);
  }
  return SPERR_NOT_FOUND;
}

// CServerVoice::SetVoice looks the voice up by this identifier and then frees it with
// CoTaskMemFree. No injected fault is consulted here.
HRESULT CServerToken::GetId(LPWSTR* ppszCoMemTokenId) {
  if (ppszCoMemTokenId == nullptr) return E_POINTER;
  return CoTaskMemCopy(InstalledVoices()[m_nVoice].pszTokenId,
                       ppszCoMemTokenId);
}

// These answer without touching their output parameters, so a caller has only the result to go by.
HRESULT CServerToken::SetData(LPCWSTR, ULONG, const BYTE*) { return E_NOTIMPL; }
HRESULT CServerToken::GetData(LPCWSTR, ULONG*, BYTE*) { return E_NOTIMPL; }
HRESULT CServerToken::SetStringValue(LPCWSTR, LPCWSTR) { return E_NOTIMPL; }
HRESULT CServerToken::SetDWORD(LPCWSTR, DWORD) { return E_NOTIMPL; }
HRESULT CServerToken::GetDWORD(LPCWSTR, DWORD*) { return E_NOTIMPL; }
HRESULT CServerToken::OpenKey(LPCWSTR, ISpDataKey**) { return E_NOTIMPL; }
HRESULT CServerToken::CreateKey(LPCWSTR, ISpDataKey**) { return E_NOTIMPL; }
HRESULT CServerToken::DeleteKey(LPCWSTR) { return E_NOTIMPL; }
HRESULT CServerToken::DeleteValue(LPCWSTR) { return E_NOTIMPL; }
HRESULT CServerToken::EnumKeys(ULONG, LPWSTR*) { return E_NOTIMPL; }
HRESULT CServerToken::EnumValues(ULONG, LPWSTR*) { return E_NOTIMPL; }
HRESULT CServerToken::SetId(LPCWSTR, LPCWSTR, WINBOOL) { return E_NOTIMPL; }
HRESULT CServerToken::GetCategory(ISpObjectTokenCategory**) {
  return E_NOTIMPL;
}
HRESULT CServerToken::CreateInstance(IUnknown*, DWORD, REFIID, void**) {
  return E_NOTIMPL;
}
HRESULT CServerToken::GetStorageFileName(REFCLSID, LPCWSTR, LPCWSTR, ULONG,
                                         LPWSTR*) {
  return E_NOTIMPL;
}
HRESULT CServerToken::RemoveStorageFileName(REFCLSID, LPCWSTR, WINBOOL) {
  return E_NOTIMPL;
}
HRESULT CServerToken::Remove(const CLSID*) { return E_NOTIMPL; }
HRESULT CServerToken::IsUISupported(LPCWSTR, void*, ULONG, IUnknown*,
                                    WINBOOL*) {
  return E_NOTIMPL;
}
HRESULT CServerToken::DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG,
                                IUnknown*) {
  return E_NOTIMPL;
}
HRESULT CServerToken::MatchesAttributes(LPCWSTR, WINBOOL*) { return E_NOTIMPL; }
