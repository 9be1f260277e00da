// The COM core for the POSIX build: IUnknown, the apartment calls, object
// creation by class identifier and the task memory allocator.
//
// Objects are in-process C++ objects with real reference counts; they are
// freed when the last reference is released. CoInitialize keeps a per-thread
// apartment state as on Windows.
#ifndef QUELMARA_PLATFORM_POSIX_COMBASE_H_
#define QUELMARA_PLATFORM_POSIX_COMBASE_H_

#include "WinError.h"
#include "WinTypes.h"

// The interface identifier of interface type T, for CComPtr::CoCreateInstance
// and QueryInterface; every stand-in interface specialises it.
template <class T>
struct ComIid;

// Declares `Iface`'s identifier `iid` for ComIid.
#define QM_DECLARE_IID(Iface, iid)      \
  template <>                           \
  struct ComIid<Iface> {                \
    static REFIID Get() { return iid; } \
  }

extern "C" const IID IID_IUnknown;
extern "C" const GUID GUID_NULL;

// The root of every COM interface.
class IUnknown {
 public:
  // Stores in *ppv a new reference to this object's interface `riid` and
  // answers S_OK; E_NOINTERFACE (and *ppv null) when it has none.
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) = 0;
  // Adds one reference; answers the new count (informational only).
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  // Drops one reference and frees the object at zero; answers the new count.
  virtual ULONG STDMETHODCALLTYPE Release() = 0;

 protected:
  ~IUnknown() = default;  // objects are destroyed only through Release
};
typedef IUnknown* LPUNKNOWN;
QM_DECLARE_IID(IUnknown, IID_IUnknown);

// Class contexts of CoCreateInstance.
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_ALL                                                      \
  (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | \
   CLSCTX_REMOTE_SERVER)

// Apartment models of CoInitializeEx.
#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2

// Initialises COM on the calling thread as a single-threaded apartment.
// S_OK the first time, S_FALSE when this thread already is in one (each
// success needs its own CoUninitialize), RPC_E_CHANGED_MODE when the thread
// is in the multithreaded apartment. `reserved` must be null.
HRESULT WINAPI CoInitialize(LPVOID reserved);
// As CoInitialize with the apartment model `coinit` (COINIT_*).
HRESULT WINAPI CoInitializeEx(LPVOID reserved, DWORD coinit);
// Balances one successful CoInitialize(Ex) of the calling thread; the thread
// leaves its apartment when the last one is balanced.
void WINAPI CoUninitialize();

// Creates an object of class `clsid` (CLSID_SpVoice, CLSID_SpStream or
// CLSID_SpObjectTokenCategory) and stores its interface `riid` in *ppv.
// Requires COM on the calling thread (else CO_E_NOTINITIALIZED), no outer
// object (else CLASS_E_NOAGGREGATION) and CLSCTX_INPROC_SERVER in `context`;
// an unknown class answers REGDB_E_CLASSNOTREG. *ppv is null on failure.
HRESULT WINAPI CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context,
                                REFIID riid, LPVOID* ppv);

// Allocates `size` bytes from the task allocator; null when out of memory.
LPVOID WINAPI CoTaskMemAlloc(SIZE_T size);
// Frees a block of CoTaskMemAlloc; a null pointer is allowed.
void WINAPI CoTaskMemFree(LPVOID block);

#endif  // QUELMARA_PLATFORM_POSIX_COMBASE_H_
