/*
 * Speaks one text at a time: Speak turns the text into units, settles the output and starts a
 * CServerSpeech, which m_pSpeech holds until the next Speak or the destructor releases it.
 * SetVoice and SetOutput change only what the next Speak hands to its speech. Output() decides
 * between the set stream and the default one for both Speak and GetOutputStream. Injected faults
 * are asked for before the work of a call, except in WaitUntilDone, which asks after its wait.
 */
#include "ServerVoice.h"

#include <string>

#include "InstalledVoices.h"
#include "ServerAudioOut.h"
#include "ServerFaults.h"
#include "ServerToken.h"
#include "SpokenText.h"

namespace {

// How long a voice being destroyed waits for its speech to end. A speech
// thread that has not started by then (its start waits for the loader's
// lock that its destroyer holds) ends on its own later.
const DWORD kDestroyWaitMilliseconds = 10000;

}  // namespace

CServerVoice::~CServerVoice() {
  if (m_pSpeech == nullptr) return;
  // The wait also makes a speech that has not started begin at once. Its result does not matter:
  // Release gives up only the voice's hold, and a thread still running keeps its own.
  m_pSpeech->Wait(kDestroyWaitMilliseconds);
  m_pSpeech->Release();
}

HRESULT CServerVoice::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor(
      {&IID_IUnknown, &IID_ISpNotifySource, &IID_ISpEventSource, &IID_ISpVoice},
      riid, ppv);
}

// The interest is not stored, and no fault is consulted.
HRESULT CServerVoice::SetInterest(ULONGLONG, ULONGLONG) { return S_OK; }

HRESULT CServerVoice::SetOutput(IUnknown* pUnkOutput, WINBOOL) {
  const HRESULT hrFault = ServerFault(SPEECH_CALL_SET_OUTPUT);
  if (FAILED(hrFault)) return hrFault;
  if (pUnkOutput == nullptr) {
    // Only the set stream is dropped. A default output made earlier stays in m_cpDefaultOutput and
    // is used again.
    m_cpOutput.Release();
    return S_OK;
  }
  // Querying into a local leaves the current output in place when the new object is refused.
  CComPtr<ISpStreamFormat> cpStream;
  if (FAILED(pUnkOutput->QueryInterface(IID_ISpStreamFormat,
                                        reinterpret_cast<void**>(&cpStream)))) {
    return E_INVALIDARG;
  }
  m_cpOutput = cpStream;
  return S_OK;
}

// The pointer is borrowed: no reference is added for the caller. GetOutputStream adds one itself,
// and a speech keeps its own in its m_cpOutput.
ISpStreamFormat* CServerVoice::Output() {
  if (m_cpOutput) return m_cpOutput;
  if (!m_cpDefaultOutput) {
    // The result is not looked at; a failure shows as a null pointer, which both callers turn into
    // E_OUTOFMEMORY. The next call then tries again.
    CreateServerObject<CServerAudioOut>(
        IID_ISpStreamFormat, reinterpret_cast<void**>(&m_cpDefaultOutput));
  }
  return m_cpDefaultOutput;
}

HRESULT CServerVoice::GetOutputStream(ISpStreamFormat** ppStream) {
  if (ppStream == nullptr) return E_POINTER;
  *ppStream = nullptr;
  const HRESULT hrFault = ServerFault(SPEECH_CALL_GET_OUTPUT_STREAM);
  // Any code but S_OK ends the call here, where the other methods test FAILED. A fault of S_FALSE
  // thus answers success with a null stream.
  if (hrFault != S_OK) return hrFault;
  *ppStream = Output();
  if (*ppStream == nullptr) return E_OUTOFMEMORY;
  (*ppStream)->AddRef();
  return S_OK;
}

HRESULT CServerVoice::SetVoice(ISpObjectToken* pToken) {
  const HRESULT hrFault = ServerFault(SPEECH_CALL_SET_VOICE);
  if (FAILED(hrFault)) return hrFault;
  if (pToken == nullptr) {
    // Index and token change together, so a null m_cpToken always goes with voice 0, and GetVoice
    // can make the matching token from the index.
    m_nVoice = 0;
    m_cpToken.Release();
    return S_OK;
  }
  LPWSTR pszId = nullptr;
  const HRESULT hr = pToken->GetId(&pszId);
  // The voice is found by identifier, not by the token's class, so a token from elsewhere with a
  // known identifier will do.
  const int nVoice = SUCCEEDED(hr) ? FindVoiceByTokenId(pszId) : -1;
  CoTaskMemFree(pszId);
  // Neither member has been touched yet, so a refused token leaves the earlier selection standing.
  if (nVoice < 0) return E_INVALIDARG;
  m_nVoice = nVoice;
  m_cpToken = pToken;
  return S_OK;
}

HRESULT CServerVoice::GetVoice(ISpObjectToken** ppToken) {
  if (ppToken == nullptr) return E_POINTER;
  // Gives back the very token that was set; a new one is made only while the first voice stands
  // selected without a token.
  if (m_cpToken) return m_cpToken.CopyTo(ppToken);
  return CreateServerObject<CServerToken>(
      IID_ISpObjectToken, reinterpret_cast<void**>(ppToken), m_nVoice);
}

HRESULT CServerVoice::Speak(LPCWSTR pwcs, DWORD dwFlags,
                            ULONG* pulStreamNumber) {
  if (pulStreamNumber != nullptr) *pulStreamNumber = 0;
  const HRESULT hrFault = ServerFault(SPEECH_CALL_SPEAK);
  if (FAILED(hrFault)) return hrFault;
  if (pwcs == nullptr) return E_INVALIDARG;
  std::wstring units;
  // Text and output are settled before the wait below, so a refused text neither waits for the
  // earlier speech nor lets go of it.
  HRESULT hr = SpokenUnits(pwcs, dwFlags, &units);
  if (FAILED(hr)) return hr;
  ISpStreamFormat* pOutput = Output();
  if (pOutput == nullptr) return E_OUTOFMEMORY;
  // Texts are spoken in order: the one before ends first.
  if (m_pSpeech != nullptr) {
    // The result is dropped: a failure of the earlier text is not reported by this call. Waiting
    // also spares that text the rest of its start-up delay.
    m_pSpeech->Wait(INFINITE);
    m_pSpeech->Release();
    m_pSpeech = nullptr;
  }
  hr = CServerSpeech::Start(units, m_nVoice, pOutput, &m_pSpeech);
  if (FAILED(hr)) return hr;
  // Only started texts count, so the first is number 1, and 0 in *pulStreamNumber means that none
  // was started.
  ++m_nStreams;
  if (pulStreamNumber != nullptr) *pulStreamNumber = m_nStreams;
  if ((dwFlags & SPF_ASYNC) != 0) return S_OK;
  // Waiting starts the speech at once, so a synchronous call does not sit through the 500 ms
  // delay. The speech stays in m_pSpeech, and a later WaitUntilDone answers its result again.
  return m_pSpeech->Wait(INFINITE);
}

HRESULT CServerVoice::WaitUntilDone(ULONG msTimeout) {
  const HRESULT hr = m_pSpeech != nullptr ? m_pSpeech->Wait(msTimeout) : S_OK;
  // A timeout is answered before the fault is asked for, so a caller polling with short timeouts
  // meets the fault only once the speech has ended. The fault then takes the place of the speech's
  // own result.
  if (hr == S_FALSE) return hr;
  const HRESULT hrFault = ServerFault(SPEECH_CALL_WAIT_UNTIL_DONE);
  return FAILED(hrFault) ? hrFault : hr;
}

HRESULT CServerVoice::SetNotifySink(ISpNotifySink*) { return E_NOTIMPL; }
HRESULT CServerVoice::SetNotifyWindowMessage(HWND, UINT, WPARAM, LPARAM) {
  return E_NOTIMPL;
}
HRESULT CServerVoice::SetNotifyCallbackFunction(SPNOTIFYCALLBACK*, WPARAM,
                                                LPARAM) {
  return E_NOTIMPL;
}
HRESULT CServerVoice::SetNotifyCallbackInterface(ISpNotifyCallback*, WPARAM,
                                                 LPARAM) {
  return E_NOTIMPL;
}
HRESULT CServerVoice::SetNotifyWin32Event() { return E_NOTIMPL; }
HRESULT CServerVoice::WaitForNotifyEvent(DWORD) { return E_NOTIMPL; }
// Answers a handle rather than a result, so null stands for not offered, as in SpeakCompleteEvent.
HANDLE CServerVoice::GetNotifyEventHandle() { return nullptr; }
HRESULT CServerVoice::GetEvents(ULONG, SPEVENT*, ULONG*) { return E_NOTIMPL; }
HRESULT CServerVoice::GetInfo(SPEVENTSOURCEINFO*) { return E_NOTIMPL; }
HRESULT CServerVoice::GetOutputObjectToken(ISpObjectToken**) {
  return E_NOTIMPL;
}
HRESULT CServerVoice::Pause() { return E_NOTIMPL; }
HRESULT CServerVoice::Resume() { return E_NOTIMPL; }
HRESULT CServerVoice::SpeakStream(IStream*, DWORD, ULONG*) { return E_NOTIMPL; }
HRESULT CServerVoice::GetStatus(SPVOICESTATUS*, LPWSTR*) { return E_NOTIMPL; }
HRESULT CServerVoice::Skip(LPCWSTR, LONG, ULONG*) { return E_NOTIMPL; }
HRESULT CServerVoice::SetPriority(SPVPRIORITY) { return E_NOTIMPL; }
HRESULT CServerVoice::GetPriority(SPVPRIORITY*) { return E_NOTIMPL; }
HRESULT CServerVoice::SetAlertBoundary(SPEVENTENUM) { return E_NOTIMPL; }
HRESULT CServerVoice::GetAlertBoundary(SPEVENTENUM*) { return E_NOTIMPL; }
HRESULT CServerVoice::SetRate(LONG) { return E_NOTIMPL; }
HRESULT CServerVoice::GetRate(LONG*) { return E_NOTIMPL; }
HRESULT CServerVoice::SetVolume(USHORT) { return E_NOTIMPL; }
HRESULT CServerVoice::GetVolume(USHORT*) { return E_NOTIMPL; }
HRESULT CServerVoice::SetSyncSpeakTimeout(ULONG) { return E_NOTIMPL; }
HRESULT CServerVoice::GetSyncSpeakTimeout(ULONG*) { return E_NOTIMPL; }
HANDLE CServerVoice::SpeakCompleteEvent() { return nullptr; }
HRESULT CServerVoice::IsUISupported(LPCWSTR, void*, ULONG, WINBOOL*) {
  return E_NOTIMPL;
}
HRESULT CServerVoice::DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG) {
  return E_NOTIMPL;
}
