// Apartments, object creation and the task allocator of the POSIX COM
// stand-in.
#include <cstdlib>

#include "ComBase.h"
#include "ComFactories.h"
#include "Sapi.h"
#include "TestHooks.h"

namespace quelmara_platform {
namespace {

// COM state of one thread.
struct Apartment {
  int initCount = 0;  // successful CoInitialize(Ex) calls not yet balanced
  DWORD model = 0;    // COINIT_* of the apartment while initCount > 0
};

// Each thread has its own count, so initialising COM on one thread does not let another create
// objects.
thread_local Apartment t_apartment;

}  // namespace
}  // namespace quelmara_platform

using namespace quelmara_platform;

HRESULT WINAPI CoInitializeEx(LPVOID reserved, DWORD coinit) {
  if (reserved != nullptr) return E_INVALIDARG;
  if (coinit != COINIT_APARTMENTTHREADED && coinit != COINIT_MULTITHREADED)
    return E_INVALIDARG;
  HRESULT injected;
  // On true the call ends before the apartment changes. On false `injected` may still hold a code
  // other than S_OK, which replaces the answer at the end, after the count has gone up.
  if (InjectedFailure(FaultPoint::kCoInitialize, &injected)) return injected;
  Apartment& apartment = t_apartment;
  HRESULT hr = S_OK;
  if (apartment.initCount > 0) {
    // Returns before the count rises, so a refused call needs no CoUninitialize.
    if (apartment.model != coinit) return RPC_E_CHANGED_MODE;
    hr = S_FALSE;
  }
  apartment.model = coinit;
  ++apartment.initCount;
  return injected != S_OK ? injected : hr;
}

HRESULT WINAPI CoInitialize(LPVOID reserved) {
  return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

void WINAPI CoUninitialize() {
  // Surplus calls are ignored; a negative count would pass for an initialised thread in
  // CoCreateInstance.
  if (t_apartment.initCount > 0) --t_apartment.initCount;
}

HRESULT WINAPI CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context,
                                REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (t_apartment.initCount == 0) return CO_E_NOTINITIALIZED;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  // This tests one bit: CLSCTX_ALL (0x17) passes, CLSCTX_LOCAL_SERVER (0x4) alone does not.
  if ((context & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;

  HRESULT (*create)(REFIID, void**) = nullptr;
  // Left unset here because each branch that goes on assigns it together with `create`.
  FaultPoint point;
  if (IsEqualGUID(clsid, CLSID_SpVoice)) {
    create = CreateSpVoice;
    point = FaultPoint::kCreateVoice;
  } else if (IsEqualGUID(clsid, CLSID_SpStream)) {
    create = CreateSpStream;
    point = FaultPoint::kCreateStream;
  } else if (IsEqualGUID(clsid, CLSID_SpObjectTokenCategory)) {
    create = CreateSpObjectTokenCategory;
    point = FaultPoint::kCreateCategory;
  } else {
    return REGDB_E_CLASSNOTREG;
  }
  HRESULT injected;
  if (InjectedFailure(point, &injected)) return injected;
  const HRESULT hr = create(riid, ppv);
  // A failure of the factory itself takes precedence; an injected code replaces a success only.
  return SUCCEEDED(hr) && injected != S_OK ? injected : hr;
}

LPVOID WINAPI CoTaskMemAlloc(SIZE_T size) {
  // A zero-byte request still gets a block of its own, as on Windows.
  void* block = std::malloc(size == 0 ? 1 : size);
  // Counted only when a block exists, matching CoTaskMemFree, which skips null before it counts.
  if (block != nullptr) NoteTaskMemAllocated();
  return block;
}

void WINAPI CoTaskMemFree(LPVOID block) {
  if (block == nullptr) return;
  NoteTaskMemFreed();
  std::free(block);
}
