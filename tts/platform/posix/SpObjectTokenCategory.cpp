/*
 * Binds a category object to an identifier and hands out enumerators over its tokens. SetId has to
 * succeed before EnumTokens, and the binding it records then stays for the object's life. Each
 * EnumTokens call asks for the installed voices anew and gives the list to a new enumerator, so
 * enumerators do not share a position.
 */
#include "SpObjectTokenCategory.h"

#include <new>

#include "ComFactories.h"
#include "TestHooks.h"
#include "SpObjectTokenEnum.h"
#include "Utf16.h"
#include "VoiceRegistry.h"

namespace quelmara_platform {
namespace {

bool IsEmpty(LPCWSTR text) { return text == nullptr || text[0] == 0; }

}  // namespace

HRESULT SpObjectTokenCategory::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISpObjectTokenCategory}, riid, ppv);
}

HRESULT SpObjectTokenCategory::SetId(LPCWSTR categoryId,
                                     BOOL createIfNotExist) {
  if (IsEmpty(categoryId)) return E_INVALIDARG;
  if (binding_ != Binding::kNone) return SPERR_ALREADY_INITIALIZED;
  HRESULT injected;
  if (InjectedFailure(FaultPoint::kSetId, &injected)) return injected;
  if (EqualIgnoringAsciiCase(categoryId, SPCAT_VOICES)) {
    binding_ = Binding::kVoices;
  } else if (createIfNotExist) {
    binding_ = Binding::kEmpty;
  } else {
    // The binding is still kNone here, so the caller may try SetId again with another identifier.
    return SPERR_NOT_FOUND;
  }
  return injected;
}

HRESULT SpObjectTokenCategory::EnumTokens(LPCWSTR requiredAttributes,
                                          LPCWSTR optionalAttributes,
                                          IEnumSpObjectTokens** tokens) {
  if (tokens == nullptr) return E_POINTER;
  *tokens = nullptr;
  if (binding_ == Binding::kNone) return SPERR_UNINITIALIZED;
  if (!IsEmpty(requiredAttributes) || !IsEmpty(optionalAttributes))
    return E_NOTIMPL;
  HRESULT injected;
  if (InjectedFailure(FaultPoint::kEnumTokens, &injected)) return injected;
  // A category created on demand gets an enumerator over an empty list, not an error: its count is
  // 0 and asking it for one token answers S_FALSE.
  SpObjectTokenEnum* enumerator = new (std::nothrow) SpObjectTokenEnum(
      binding_ == Binding::kVoices ? InstalledVoices()
                                   : std::vector<InstalledVoice>());
  if (enumerator == nullptr) return E_OUTOFMEMORY;
  *tokens = enumerator;
  return injected;
}

HRESULT CreateSpObjectTokenCategory(REFIID riid, void** ppv) {
  return CreateComObject<SpObjectTokenCategory>(riid, ppv);
}

}  // namespace quelmara_platform
