// The voice's default output (ISpStreamFormat), standing in for the sound
// device: 22 kHz 16-bit mono, and whatever is written to it is dropped.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERAUDIOOUT_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERAUDIOOUT_H_

#include "ServerStream.h"

class CServerAudioOut final : public CServerStream<ISpStreamFormat> {
 public:
  CServerAudioOut() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  // Drops the bytes and reports them all written.
  HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb,
                                  ULONG* pcbWritten) override;
  // SPDFID_WaveFormatEx and a new record from CoTaskMemAlloc; the injected
  // fault when one is set.
  HRESULT STDMETHODCALLTYPE
  GetFormat(GUID* pguidFormatId, WAVEFORMATEX** ppCoMemWaveFormatEx) override;
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERAUDIOOUT_H_
