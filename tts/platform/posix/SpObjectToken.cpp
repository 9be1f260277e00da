/*
 * Answers string lookups on one voice from the token's own copy of its data, handing each result
 * out as a task-allocator copy.
 */
#include "SpObjectToken.h"

#include "TestHooks.h"
#include "Utf16.h"

namespace quelmara_platform {

HRESULT SpObjectToken::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISpDataKey, &IID_ISpObjectToken}, riid,
                  ppv);
}

HRESULT SpObjectToken::GetStringValue(LPCWSTR name, LPWSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  HRESULT injected;
  if (InjectedFailure(FaultPoint::kGetStringValue, &injected)) return injected;

  const std::u16string* found = nullptr;
  if (name == nullptr || name[0] == 0) {
    if (voice_.description) found = &*voice_.description;
  } else {
    // The first matching entry wins, so a later one whose name differs only in ASCII case is
    // unreachable.
    for (const auto& named : voice_.values) {
      if (EqualIgnoringAsciiCase(name, named.first)) {
        found = &named.second;
        break;
      }
    }
  }
  // A voice without a description ends here too, with *value already null.
  if (found == nullptr) return SPERR_NOT_FOUND;
  *value = CoTaskMemCopy(*found);
  if (*value == nullptr) return E_OUTOFMEMORY;
  return injected;
}

}  // namespace quelmara_platform
