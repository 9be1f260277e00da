/*
 * Leads a caller to the installed voices in two steps: SetId binds the object to SPCAT_VOICES,
 * after which EnumTokens gives enumerators and GetId the identifier. m_bBound is the only state
 * kept here, set once and never cleared, so an object stays bound for life. The data key and
 * default token methods answer E_NOTIMPL whether it is bound or not.
 */
#include "ServerTokenCategory.h"

#include <sperror.h>

#include "ServerFaults.h"
#include "ServerTokenEnum.h"

HRESULT CServerTokenCategory::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISpDataKey, &IID_ISpObjectTokenCategory},
                  riid, ppv);
}

HRESULT CServerTokenCategory::SetId(LPCWSTR pszCategoryId, WINBOOL) {
  if (pszCategoryId == nullptr) return E_POINTER;
  // Tested before the fault, so a second SetId answers E_UNEXPECTED even while a fault is set.
  if (m_bBound) return E_UNEXPECTED;
  const HRESULT hrFault = ServerFault(SPEECH_CALL_SET_ID);
  if (FAILED(hrFault)) return hrFault;
  // A refused identifier leaves m_bBound false, so the caller may try again on the same object.
  if (lstrcmpiW(pszCategoryId, SPCAT_VOICES) != 0) return SPERR_NOT_FOUND;
  m_bBound = true;
  return S_OK;
}

HRESULT CServerTokenCategory::EnumTokens(LPCWSTR pszReqAttribs,
                                         LPCWSTR pszOptAttribs,
                                         IEnumSpObjectTokens** ppEnum) {
  if (ppEnum == nullptr) return E_POINTER;
  *ppEnum = nullptr;
  if (!m_bBound) return E_UNEXPECTED;
  // Only null means no filter; an empty string is refused as well.
  if (pszReqAttribs != nullptr || pszOptAttribs != nullptr) return E_NOTIMPL;
  const HRESULT hrFault = ServerFault(SPEECH_CALL_ENUM_TOKENS);
  if (FAILED(hrFault)) return hrFault;
  // Each call makes an enumerator with a position of its own, starting at the first voice, so two
  // enumerations do not disturb each other.
  return CreateServerObject<CServerTokenEnum>(IID_IEnumSpObjectTokens,
                                              reinterpret_cast<void**>(ppEnum));
}

HRESULT CServerTokenCategory::GetId(LPWSTR* ppszCoMemCategoryId) {
  if (ppszCoMemCategoryId == nullptr) return E_POINTER;
  *ppszCoMemCategoryId = nullptr;
  if (!m_bBound) return E_UNEXPECTED;
  // Answers the constant, not the text given to SetId, which may have differed in case.
  return CoTaskMemCopy(SPCAT_VOICES, ppszCoMemCategoryId);
}

HRESULT CServerTokenCategory::GetDataKey(SPDATAKEYLOCATION, ISpDataKey**) {
  return E_NOTIMPL;
}
HRESULT CServerTokenCategory::SetDefaultTokenId(LPCWSTR) { return E_NOTIMPL; }
HRESULT CServerTokenCategory::GetDefaultTokenId(LPWSTR*) { return E_NOTIMPL; }
HRESULT CServerTokenCategory::SetData(LPCWSTR, ULONG, const BYTE*) {
  return E_NOTIMPL;
}
HRESULT CServerTokenCategory::GetData(LPCWSTR, ULONG*, BYTE*) {
  return E_NOTIMPL;
}
HRESULT CServerTokenCategory::SetStringValue(LPCWSTR, LPCWSTR) {
  return E_NOTIMPL;
}
HRESULT CServerTokenCategory::GetStringValue(LPCWSTR, LPWSTR*) {
  return E_NOTIMPL;
}
HRESULT CServerTokenCategory::SetDWORD(LPCWSTR, DWORD) { return E_NOTIMPL; }
HRESULT CServerTokenCategory::GetDWORD(LPCWSTR, DWORD*) { return E_NOTIMPL; }
HRESULT CServerTokenCategory::OpenKey(LPCWSTR, ISpDataKey**) {
  return E_NOTIMPL;
}
HRESULT CServerTokenCategory::CreateKey(LPCWSTR, ISpDataKey**) {
  return E_NOTIMPL;
}
HRESULT CServerTokenCategory::DeleteKey(LPCWSTR) { return E_NOTIMPL; }
HRESULT CServerTokenCategory::DeleteValue(LPCWSTR) { return E_NOTIMPL; }
HRESULT CServerTokenCategory::EnumKeys(ULONG, LPWSTR*) { return E_NOTIMPL; }
HRESULT CServerTokenCategory::EnumValues(ULONG, LPWSTR*) { return E_NOTIMPL; }
