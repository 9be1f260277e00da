// Reference counting and QueryInterface of COM objects written in C++, for
// the POSIX stand-ins and the Windows test server alike.
#ifndef QUELMARA_PLATFORM_COMOBJECTBASE_H_
#define QUELMARA_PLATFORM_COMOBJECTBASE_H_

#include <atomic>
#include <initializer_list>
#include <new>
#include <utility>

// Only the COM core: the Windows speech helpers' headers would forbid the C
// string functions to the sources that include this one.
#if defined(_WIN32)
#include <objbase.h>
#else
#include "posix/ComBase.h"
#endif

// Implements AddRef and Release of interface `Interface` (a single chain of
// interfaces down to IUnknown) with a real count, starting at one: the
// creator holds the first reference. The object deletes itself at zero.
// `Lifetime::Created()` and `Lifetime::Destroyed()` are told of every
// object's construction and destruction.
template <class Interface, class Lifetime>
class CComObjectBase : public Interface {
 public:
  CComObjectBase() { Lifetime::Created(); }
  CComObjectBase(const CComObjectBase&) = delete;
  CComObjectBase& operator=(const CComObjectBase&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nReferences; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG nLeft = --m_nReferences;
    if (nLeft == 0) delete this;
    return nLeft;
  }

 protected:
  virtual ~CComObjectBase() { Lifetime::Destroyed(); }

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
  std::atomic<ULONG> m_nReferences{1};  // references held by clients
};

// Creates a T (a CComObjectBase) from `args` and answers its interface
// `riid` in *ppv. The creator's reference is given up, so the caller holds
// the only one; when T lacks the interface the object is gone again.
template <class T, class... Args>
HRESULT CreateComObjectOf(REFIID riid, void** ppv, Args&&... args) {
  T* object = new (std::nothrow) T(std::forward<Args>(args)...);
  if (object == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

#endif  // QUELMARA_PLATFORM_COMOBJECTBASE_H_
