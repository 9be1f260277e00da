// Another module's Windows functions under the names that the library's
// POSIX platform defines and calls itself, preloaded ahead of the library by
// the preload test: each counts its call and fails, so that a call of the
// library that reaches one of them instead of its own shows.
#include <atomic>

#include "posix/ComBase.h"
#include "posix/Kernel32.h"

namespace {

std::atomic<int> g_calls{0};  // calls of the functions below

}  // namespace

#define STUB_EXPORT __attribute__((visibility("default")))

// How often the functions below were called.
extern "C" STUB_EXPORT int PlatformStubCalls() { return g_calls; }

STUB_EXPORT DWORD WINAPI GetModuleFileNameA(HMODULE, LPSTR, DWORD) {
  ++g_calls;
  return 0;
}

STUB_EXPORT HRESULT WINAPI CoInitializeEx(LPVOID, DWORD) {
  ++g_calls;
  return E_FAIL;
}

STUB_EXPORT HRESULT WINAPI CoCreateInstance(REFCLSID, LPUNKNOWN, DWORD, REFIID,
                                            LPVOID* ppv) {
  ++g_calls;
  if (ppv != nullptr) *ppv = nullptr;
  return E_FAIL;
}
