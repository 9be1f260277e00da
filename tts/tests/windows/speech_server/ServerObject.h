// Reference counting and QueryInterface shared by the test server's COM
// objects, and the count of live objects that decides whether the server
// DLL may be unloaded.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVEROBJECT_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVEROBJECT_H_

#include <windows.h>

#include <initializer_list>
#include <new>

// Counts the server's live objects and class factory locks; the DLL may be
// unloaded when both are zero.
void ServerLock();
void ServerUnlock();

// Implements IUnknown of `Interface` (one chain of interfaces down to
// IUnknown) with a count that starts at one: the creator holds the first
// reference. The object deletes itself at zero.
template <class Interface>
class CServerObject : public Interface {
 public:
  CServerObject() { ServerLock(); }
  CServerObject(const CServerObject&) = delete;
  CServerObject& operator=(const CServerObject&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&m_nReferences));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG nLeft = InterlockedDecrement(&m_nReferences);
    if (nLeft == 0) delete this;
    return static_cast<ULONG>(nLeft);
  }

 protected:
  virtual ~CServerObject() { ServerUnlock(); }

  // Answers QueryInterface for the interfaces `iids` of this object.
  HRESULT QueryFor(std::initializer_list<const IID*> iids, REFIID riid,
                   void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    for (const IID* iid : iids) {
      if (IsEqualGUID(*iid, riid)) {
        AddRef();
        *ppv = static_cast<Interface*>(this);
        return S_OK;
      }
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

 private:
  LONG m_nReferences = 1;  // references held by clients
};

// Creates a T and answers its interface `riid` in *ppv; the caller holds
// the only reference. When T lacks the interface the object is gone again.
template <class T, class... Args>
HRESULT CreateServerObject(REFIID riid, void** ppv, Args&&... args) {
  T* object = new (std::nothrow) T(static_cast<Args&&>(args)...);
  if (object == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

// A copy of `text` from CoTaskMemAlloc in *ppCopy, for the caller to free
// with CoTaskMemFree.
HRESULT CoTaskMemCopy(LPCWSTR text, LPWSTR* ppCopy);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVEROBJECT_H_
