// Reference counting and QueryInterface shared by the test server's COM
// objects, and the count of live objects that decides whether the server
// DLL may be unloaded.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVEROBJECT_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVEROBJECT_H_

#include <windows.h>

#include <utility>

#include "ComObjectBase.h"

// Counts the server's live objects and class factory locks; the DLL may be
// unloaded when both are zero.
void ServerLock();
void ServerUnlock();

// Keeps the server's count of live objects for each one.
struct CServerLifetime {
  static void Created() { ServerLock(); }
  static void Destroyed() { ServerUnlock(); }
};

// The base of every COM object of the server with interface `Interface`.
template <class Interface>
using CServerObject = CComObjectBase<Interface, CServerLifetime>;

// Creates a T from `args` and answers its interface `riid` in *ppv; the
// caller holds the only reference.
template <class T, class... Args>
HRESULT CreateServerObject(REFIID riid, void** ppv, Args&&... args) {
  return CreateComObjectOf<T>(riid, ppv, std::forward<Args>(args)...);
}

// A copy of `text` from CoTaskMemAlloc in *ppCopy, for the caller to free
// with CoTaskMemFree.
HRESULT CoTaskMemCopy(LPCWSTR text, LPWSTR* ppCopy);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVEROBJECT_H_
