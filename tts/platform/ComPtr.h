// CComPtr: a smart pointer that holds one counted reference to a COM
// interface, for both platforms (mingw-w64 has no ATL). It releases its
// reference when it is cleared, reassigned or destroyed.
#ifndef QUELMARA_PLATFORM_COMPTR_H_
#define QUELMARA_PLATFORM_COMPTR_H_

#include <cassert>

#include "SystemApi.h"

// The interface identifier of interface type T.
template <class T>
inline REFIID ComInterfaceId() {
#if defined(_WIN32)
  return __uuidof(T);
#else
  return ComIid<T>::Get();
#endif
}

template <class T>
class CComPtr {
 public:
  // A null pointer.
  CComPtr() noexcept : p(nullptr) {}
  // Takes a new reference to `other` (which may be null).
  CComPtr(T* other) noexcept : p(other) {  // NOLINT: implicit as in ATL
    if (p != nullptr) p->AddRef();
  }
  // Takes a new reference to what `other` holds.
  CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
  // Takes over the reference of `other`, which becomes null.
  CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
  // Releases the reference held.
  ~CComPtr() { Release(); }

  // Holds a new reference to `other` and releases the old one.
  T* operator=(T* other) noexcept {
    if (other != nullptr) other->AddRef();
    T* old = p;
    p = other;
    if (old != nullptr) old->Release();
    return p;
  }
  CComPtr& operator=(const CComPtr& other) noexcept {
    *this = other.p;
    return *this;
  }
  CComPtr& operator=(CComPtr&& other) noexcept {
    if (this != &other) {
      Release();
      p = other.p;
      other.p = nullptr;
    }
    return *this;
  }

  // The interface pointer; no reference is added.
  operator T*() const noexcept { return p; }
  T* operator->() const noexcept {
    assert(p != nullptr);
    return p;
  }
  T& operator*() const noexcept { return *p; }
  bool operator!() const noexcept { return p == nullptr; }
  // The address of the held pointer, for calls that store a new reference
  // in it. REQUIRES: the pointer is null (else its reference would leak).
  T** operator&() noexcept {
    assert(p == nullptr);
    return &p;
  }

  // Sets the pointer null, then releases the reference it held.
  void Release() noexcept {
    T* old = p;
    if (old != nullptr) {
      p = nullptr;
      old->Release();
    }
  }
  // Takes over the reference `other` without adding one.
  void Attach(T* other) noexcept {
    Release();
    p = other;
  }
  // Gives up the reference without releasing it; the pointer becomes null.
  T* Detach() noexcept {
    T* old = p;
    p = nullptr;
    return old;
  }
  // Stores a new reference in *target. E_POINTER when target is null.
  HRESULT CopyTo(T** target) const noexcept {
    if (target == nullptr) return E_POINTER;
    *target = p;
    if (p != nullptr) p->AddRef();
    return S_OK;
  }
  // Creates an object of class `clsid` for interface T into this pointer.
  // REQUIRES: the pointer is null.
  HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer = nullptr,
                           DWORD context = CLSCTX_ALL) noexcept {
    assert(p == nullptr);
    return ::CoCreateInstance(clsid, outer, context, ComInterfaceId<T>(),
                              reinterpret_cast<void**>(&p));
  }

  T* p;  // the interface, or null
};

#endif  // QUELMARA_PLATFORM_COMPTR_H_
