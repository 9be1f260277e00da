// The voice object (ISpVoice): speaks the synthetic speech of the selected
// installed voice into its output, the default audio output unless a
// stream was set. Each text is spoken on a thread of its own
// (ServerSpeech.h); with SPF_ASYNC only WaitUntilDone tells that it has
// been spoken. Each call that the engine makes answers the fault set for
// it (SpeechServerControl.h) in place of its work.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERVOICE_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERVOICE_H_

#include "ComPtr.h"
#include "ServerObject.h"
#include "ServerSpeech.h"

class CServerVoice final : public CServerObject<ISpVoice> {
 public:
  // A voice that speaks in the first installed voice to the default output.
  CServerVoice() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;

  // Accepts any interest; no event is ever raised.
  HRESULT STDMETHODCALLTYPE SetInterest(ULONGLONG ullEventInterest,
                                        ULONGLONG ullQueuedInterest) override;
  // Speaks into `pUnkOutput` (an ISpStreamFormat, else E_INVALIDARG) from
  // now on; null means the default output. Format changes are never made.
  // A text being spoken goes on into the output it began with.
  HRESULT STDMETHODCALLTYPE SetOutput(IUnknown* pUnkOutput,
                                      WINBOOL fAllowFormatChanges) override;
  // A new reference to the current output, the default one included.
  HRESULT STDMETHODCALLTYPE
  GetOutputStream(ISpStreamFormat** ppStream) override;
  // Selects the installed voice of `pToken` (E_INVALIDARG for a token of no
  // installed voice); null selects the first installed voice.
  HRESULT STDMETHODCALLTYPE SetVoice(ISpObjectToken* pToken) override;
  // A new reference to the token of the selected voice.
  HRESULT STDMETHODCALLTYPE GetVoice(ISpObjectToken** ppToken) override;
  // Speaks what SpokenUnits (SpokenText.h) takes of `pwcs` and `dwFlags`
  // (its failures answered as they are) on a new thread, once the text
  // spoken before has ended. With SPF_ASYNC answers S_OK at once; else
  // waits for the speech and answers the output's failure, else S_OK.
  HRESULT STDMETHODCALLTYPE Speak(LPCWSTR pwcs, DWORD dwFlags,
                                  ULONG* pulStreamNumber) override;
  // Waits up to `msTimeout` milliseconds for the last text to be spoken:
  // S_FALSE when the time ran out, the output's failure when speaking
  // failed, else S_OK (also when nothing was spoken). An injected fault is
  // answered after the wait.
  HRESULT STDMETHODCALLTYPE WaitUntilDone(ULONG msTimeout) override;

  // Not offered.
  HRESULT STDMETHODCALLTYPE SetNotifySink(ISpNotifySink*) override;
  HRESULT STDMETHODCALLTYPE SetNotifyWindowMessage(HWND, UINT, WPARAM,
                                                   LPARAM) override;
  HRESULT STDMETHODCALLTYPE SetNotifyCallbackFunction(SPNOTIFYCALLBACK*, WPARAM,
                                                      LPARAM) override;
  HRESULT STDMETHODCALLTYPE SetNotifyCallbackInterface(ISpNotifyCallback*,
                                                       WPARAM, LPARAM) override;
  HRESULT STDMETHODCALLTYPE SetNotifyWin32Event() override;
  HRESULT STDMETHODCALLTYPE WaitForNotifyEvent(DWORD) override;
  HANDLE STDMETHODCALLTYPE GetNotifyEventHandle() override;
  HRESULT STDMETHODCALLTYPE GetEvents(ULONG, SPEVENT*, ULONG*) override;
  HRESULT STDMETHODCALLTYPE GetInfo(SPEVENTSOURCEINFO*) override;
  HRESULT STDMETHODCALLTYPE GetOutputObjectToken(ISpObjectToken**) override;
  HRESULT STDMETHODCALLTYPE Pause() override;
  HRESULT STDMETHODCALLTYPE Resume() override;
  HRESULT STDMETHODCALLTYPE SpeakStream(IStream*, DWORD, ULONG*) override;
  HRESULT STDMETHODCALLTYPE GetStatus(SPVOICESTATUS*, LPWSTR*) override;
  HRESULT STDMETHODCALLTYPE Skip(LPCWSTR, LONG, ULONG*) override;
  HRESULT STDMETHODCALLTYPE SetPriority(SPVPRIORITY) override;
  HRESULT STDMETHODCALLTYPE GetPriority(SPVPRIORITY*) override;
  HRESULT STDMETHODCALLTYPE SetAlertBoundary(SPEVENTENUM) override;
  HRESULT STDMETHODCALLTYPE GetAlertBoundary(SPEVENTENUM*) override;
  HRESULT STDMETHODCALLTYPE SetRate(LONG) override;
  HRESULT STDMETHODCALLTYPE GetRate(LONG*) override;
  HRESULT STDMETHODCALLTYPE SetVolume(USHORT) override;
  HRESULT STDMETHODCALLTYPE GetVolume(USHORT*) override;
  HRESULT STDMETHODCALLTYPE SetSyncSpeakTimeout(ULONG) override;
  HRESULT STDMETHODCALLTYPE GetSyncSpeakTimeout(ULONG*) override;
  HANDLE STDMETHODCALLTYPE SpeakCompleteEvent() override;
  HRESULT STDMETHODCALLTYPE IsUISupported(LPCWSTR, void*, ULONG,
                                          WINBOOL*) override;
  HRESULT STDMETHODCALLTYPE DisplayUI(HWND, LPCWSTR, LPCWSTR, void*,
                                      ULONG) override;

 private:
  // Waits a bounded time for the last text to be spoken.
  ~CServerVoice() override;

  // The output to speak into: the set stream, or the default output
  // (created at first use). Null when out of memory.
  ISpStreamFormat* Output();

  int m_nVoice = 0;                            // selected installed voice
  CComPtr<ISpObjectToken> m_cpToken;           // its token, when one was set
  CComPtr<ISpStreamFormat> m_cpOutput;         // set output, or null
  CComPtr<ISpStreamFormat> m_cpDefaultOutput;  // default output, or null
  ULONG m_nStreams = 0;                        // texts spoken so far
  CServerSpeech* m_pSpeech = nullptr;          // the last text, or null
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERVOICE_H_
