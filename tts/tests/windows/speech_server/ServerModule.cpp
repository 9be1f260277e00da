// The in-process server: its class factory for the voice, the token
// category and the file stream, the exports COM calls, and its registration
// (DllRegisterServer, run by regsvr32) in the classes root, where it takes
// the place of any other server of those classes.
#include <windows.h>
#include <sapi.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "ServerFaults.h"
#include "ServerFileStream.h"
#include "ServerObject.h"
#include "ServerTokenCategory.h"
#include "ServerVoice.h"

namespace {

HMODULE g_hModule = nullptr;  // this DLL
volatile LONG g_nLocks = 0;   // live objects and factory locks

// Creates a new object of the class for interface `riid` into *ppv.
typedef HRESULT (*PFN_Create)(REFIID riid, void** ppv);

// One class the server serves.
struct ServedClass {
  const CLSID* pClsid;
  PFN_Create pfnCreate;
};

// A new file stream, unless the injected fault says otherwise.
HRESULT CreateFileStream(REFIID riid, void** ppv) {
  const HRESULT hrFault = ServerFault(SPEECH_CALL_CREATE_STREAM);
  if (FAILED(hrFault)) return hrFault;
  return CreateServerObject<CServerFileStream>(riid, ppv);
}

const ServedClass kClasses[] = {
    {&CLSID_SpVoice, &CreateServerObject<CServerVoice>},
    {&CLSID_SpObjectTokenCategory, &CreateServerObject<CServerTokenCategory>},
    {&CLSID_SpStream, &CreateFileStream},
};

// The class factory of one served class.
class CClassFactory final : public CServerObject<IClassFactory> {
 public:
  explicit CClassFactory(PFN_Create pfnCreate) : m_pfnCreate(pfnCreate) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    return QueryFor({&IID_IUnknown, &IID_IClassFactory}, riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                           void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    return m_pfnCreate(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(WINBOOL fLock) override {
    if (fLock) {
      ServerLock();
    } else {
      ServerUnlock();
    }
    return S_OK;
  }

 private:
  const PFN_Create m_pfnCreate;  // makes the class's objects
};

// Writes the string `pszValue` as value `pszName` (null: the default value)
// of HKEY_CLASSES_ROOT\`pszKey`, creating the key.
HRESULT WriteClassesValue(LPCWSTR pszKey, LPCWSTR pszName, LPCWSTR pszValue) {
  HKEY hKey = nullptr;
  LONG nError = RegCreateKeyExW(HKEY_CLASSES_ROOT, pszKey, 0, nullptr, 0,
                                KEY_SET_VALUE, nullptr, &hKey, nullptr);
  if (nError == ERROR_SUCCESS) {
    const DWORD cb =
        static_cast<DWORD>((lstrlenW(pszValue) + 1) * sizeof(WCHAR));
    nError = RegSetValueExW(hKey, pszName, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(pszValue), cb);
    RegCloseKey(hKey);
  }
  return HRESULT_FROM_WIN32(nError);
}

}  // namespace

void ServerLock() { InterlockedIncrement(&g_nLocks); }

void ServerUnlock() { InterlockedDecrement(&g_nLocks); }

HRESULT CoTaskMemCopy(LPCWSTR text, LPWSTR* ppCopy) {
  const size_t cb = (std::wcslen(text) + 1) * sizeof(WCHAR);
  *ppCopy = static_cast<LPWSTR>(CoTaskMemAlloc(cb));
  if (*ppCopy == nullptr) return E_OUTOFMEMORY;
  std::memcpy(*ppCopy, text, cb);
  return S_OK;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    g_hModule = hInstance;
    DisableThreadLibraryCalls(hInstance);
  }
  return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID rclsid, REFIID riid,
                                            void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  for (const ServedClass& served : kClasses) {
    if (IsEqualGUID(*served.pClsid, rclsid)) {
      return CreateServerObject<CClassFactory>(riid, ppv, served.pfnCreate);
    }
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() {
  return InterlockedCompareExchange(&g_nLocks, 0, 0) == 0 ? S_OK : S_FALSE;
}

// Registers every served class as an in-process server of this DLL, for
// apartment and free threads alike.
extern "C" HRESULT WINAPI DllRegisterServer() {
  WCHAR szPath[MAX_PATH + 1] = {};
  const DWORD nLength = GetModuleFileNameW(g_hModule, szPath, MAX_PATH);
  if (nLength == 0 || nLength >= MAX_PATH) return E_FAIL;
  for (const ServedClass& served : kClasses) {
    WCHAR szClsid[40];
    if (StringFromGUID2(*served.pClsid, szClsid, 40) == 0) return E_FAIL;
    const std::wstring key =
        std::wstring(L"CLSID\\") + szClsid + L"\\InprocServer32";
    HRESULT hr = WriteClassesValue(key.c_str(), nullptr, szPath);
    if (SUCCEEDED(hr)) {
      hr = WriteClassesValue(key.c_str(), L"ThreadingModel", L"Both");
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
