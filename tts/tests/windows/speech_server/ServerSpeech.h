// One text spoken by the voice on a thread of its own, as the speech
// platform speaks asynchronously: the speech starts only after a start-up
// delay (kSpeechStartMilliseconds) unless someone waits for it, and its
// output is complete only once it has ended. The thread holds a reference
// to the output, and one to this DLL, until it ends.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERSPEECH_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERSPEECH_H_

#include <windows.h>
#include <sapi.h>

#include <string>

#include "ComPtr.h"

// How long a speech nobody waits for waits before it starts: long enough
// that a caller who reads its output without waiting finds it unfinished.
const DWORD kSpeechStartMilliseconds = 500;

class CServerSpeech {
 public:
  // Starts speaking `units` in installed voice `nVoice` into `pOutput` on a
  // new thread; the new speech in *ppSpeech, which the caller releases with
  // Release. E_OUTOFMEMORY (or the system's error) when no thread could be
  // started; *ppSpeech is null then.
  static HRESULT Start(const std::wstring& units, int nVoice,
                       ISpStreamFormat* pOutput, CServerSpeech** ppSpeech);
  CServerSpeech(const CServerSpeech&) = delete;
  CServerSpeech& operator=(const CServerSpeech&) = delete;

  // Waits up to `msTimeout` milliseconds (INFINITE: no limit) for the
  // speech to end, starting it at once when it has not started. S_OK when
  // it was spoken, the output's first failure when that failed, S_FALSE
  // when the time ran out. The thread has released the output when this
  // answers anything but S_FALSE.
  HRESULT Wait(DWORD msTimeout);
  // Gives up the caller's hold on the speech; the thread keeps its own.
  void Release();

 private:
  CServerSpeech(const std::wstring& units, int nVoice,
                ISpStreamFormat* pOutput);
  ~CServerSpeech();
  static DWORD WINAPI Speak(void* pSpeech);

  volatile LONG m_nHolds = 2;           // the caller and the thread
  const std::wstring m_units;           // what is spoken
  const int m_nVoice;                   // by which installed voice
  CComPtr<ISpStreamFormat> m_cpOutput;  // into what; the thread's hold
  HANDLE m_hHurry;                      // set: start at once
  HANDLE m_hDone;                       // set: spoken and output released
  HRESULT m_hr = S_OK;                  // how speaking ended
  // The thread's hold on this DLL, given up as the thread ends, so that its
  // code stays loaded while it runs.
  HMODULE m_hModule = nullptr;
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERSPEECH_H_
