/*
 * Runs one speech on its own thread. Start creates the object and its thread, Speak synthesises
 * into the output and signals the end, and Wait collects the result. The caller and the thread
 * share the object, and whichever gives up the last hold through Release deletes it.
 */
#include "ServerSpeech.h"

#include <new>

#include "SyntheticSpeech.h"

CServerSpeech::CServerSpeech(const std::wstring& units, int nVoice,
                             ISpStreamFormat* pOutput)
    : m_units(units),
      m_nVoice(nVoice),
      m_cpOutput(pOutput),
      m_hHurry(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_hDone(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CServerSpeech::~CServerSpeech() {
  if (m_hHurry != nullptr) CloseHandle(m_hHurry);
  if (m_hDone != nullptr) CloseHandle(m_hDone);
}

HRESULT CServerSpeech::Start(const std::wstring& units, int nVoice,
                             ISpStreamFormat* pOutput,
                             CServerSpeech** ppSpeech) {
  *ppSpeech = nullptr;
  CServerSpeech* pSpeech =
      new (std::nothrow) CServerSpeech(units, nVoice, pOutput);
  if (pSpeech == nullptr) return E_OUTOFMEMORY;
  if (pSpeech->m_hHurry == nullptr || pSpeech->m_hDone == nullptr) {
    delete pSpeech;
    return E_OUTOFMEMORY;
  }
  // Takes a reference on the DLL holding Speak, so its code stays loaded while the thread runs.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&CServerSpeech::Speak),
                          &pSpeech->m_hModule)) {
    const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
    delete pSpeech;
    return hr;
  }
  const HANDLE hThread =
      CreateThread(nullptr, 0, &CServerSpeech::Speak, pSpeech, 0, nullptr);
  if (hThread == nullptr) {
    const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
    // No thread exists to give the module reference back, so it is dropped here.
    FreeLibrary(pSpeech->m_hModule);
    delete pSpeech;
    return hr;
  }
  CloseHandle(hThread);
  *ppSpeech = pSpeech;
  return S_OK;
}

DWORD WINAPI CServerSpeech::Speak(void* pParameter) {
  CServerSpeech* pSpeech = static_cast<CServerSpeech*>(pParameter);
  // The start is delayed by up to kSpeechStartMilliseconds; a call to Wait ends the delay early.
  WaitForSingleObject(pSpeech->m_hHurry, kSpeechStartMilliseconds);
  pSpeech->m_hr =
      SpeakSynthetic(pSpeech->m_units, pSpeech->m_nVoice, pSpeech->m_cpOutput);
  // Released before the speech counts as done: a file stream that nobody
  // else holds completes and closes its file here.
  pSpeech->m_cpOutput.Release();
  SetEvent(pSpeech->m_hDone);
  // Copied first, because Release may delete the object.
  const HMODULE hModule = pSpeech->m_hModule;
  pSpeech->Release();
  FreeLibraryAndExitThread(hModule, 0);
}

HRESULT CServerSpeech::Wait(DWORD msTimeout) {
  SetEvent(m_hHurry);
  // A timeout answers S_FALSE and leaves the speech running. m_hr is read only after m_hDone is
  // set, which the thread does after storing it.
  if (WaitForSingleObject(m_hDone, msTimeout) != WAIT_OBJECT_0) return S_FALSE;
  return m_hr;
}

void CServerSpeech::Release() {
  if (InterlockedDecrement(&m_nHolds) == 0) delete this;
}
