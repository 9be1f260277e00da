// Reference counting shared by the stand-in COM objects.
#ifndef QUELMARA_PLATFORM_POSIX_COMOBJECT_H_
#define QUELMARA_PLATFORM_POSIX_COMOBJECT_H_

#include <atomic>
#include <initializer_list>
#include <new>

#include "ComBase.h"
#include "TestHooks.h"

namespace quelmara_platform {

// Implements AddRef and Release of interface `Interface` (a single chain of
// interfaces down to IUnknown) with a real count, starting at one: the
// creator holds the first reference. The object deletes itself at zero.
template <class Interface>
class ComObject : public Interface {
 public:
  ComObject() { NoteComObjectCreated(); }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() { NoteComObjectDestroyed(); }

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
  std::atomic<ULONG> references_{1};  // references held by clients
};

// Creates a T (a ComObject) and answers its interface `riid` in *ppv. The
// creator's reference is given up, so the caller holds the only one; when T
// lacks the interface the object is gone again.
template <class T>
HRESULT CreateComObject(REFIID riid, void** ppv) {
  T* object = new (std::nothrow) T();
  if (object == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_COMOBJECT_H_
