/*
 * Walks a fixed list of voices, wrapping each in a new token as it is handed out. Next moves the
 * shared position forward, while GetCount ignores it and reports the whole list.
 */
#include "SpObjectTokenEnum.h"

#include <new>

#include "TestHooks.h"
#include "SpObjectToken.h"

namespace quelmara_platform {

HRESULT SpObjectTokenEnum::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_IEnumSpObjectTokens}, riid, ppv);
}

HRESULT SpObjectTokenEnum::Next(ULONG count, ISpObjectToken** tokens,
                                ULONG* fetched) {
  if (fetched != nullptr) *fetched = 0;
  if (tokens == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
  // Clearing the array first leaves null in the slots that are not filled.
  for (ULONG i = 0; i < count; ++i) tokens[i] = nullptr;
  HRESULT injected;
  if (InjectedFailure(FaultPoint::kNext, &injected)) return injected;

  ULONG made = 0;
  while (made < count && next_ < voices_.size()) {
    SpObjectToken* token = new (std::nothrow) SpObjectToken(voices_[next_]);
    if (token == nullptr) {
      // The caller gets no tokens with a failure, so those already made are released here.
      for (ULONG i = 0; i < made; ++i) {
        tokens[i]->Release();
        tokens[i] = nullptr;
      }
      return E_OUTOFMEMORY;
    }
    tokens[made++] = token;
    ++next_;
  }
  if (fetched != nullptr) *fetched = made;
  if (injected != S_OK) return injected;
  // With three voices, Next(2) gives two and S_OK, and a second Next(2) gives one and S_FALSE.
  return made == count ? S_OK : S_FALSE;
}

HRESULT SpObjectTokenEnum::GetCount(ULONG* count) {
  if (count == nullptr) return E_POINTER;
  HRESULT injected;
  if (InjectedFailure(FaultPoint::kGetCount, &injected)) return injected;
  *count = static_cast<ULONG>(voices_.size());
  return injected;
}

}  // namespace quelmara_platform
