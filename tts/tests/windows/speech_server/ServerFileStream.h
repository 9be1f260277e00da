// The file stream (ISpStream): a RIFF WAVE file that the voice speaks into.
// Binding writes the 46-byte header (an 18-byte "fmt " chunk holding the
// WAVEFORMATEX record with cbSize, then "data") with both sizes 0; closing
// the stream, or releasing its last reference, fills them in; until then
// the file is open for writing and others may only read it. The voice's
// speech thread writes while the engine's thread holds the stream, so
// every method takes the stream's lock.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERFILESTREAM_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERFILESTREAM_H_

#include "ServerStream.h"

class CServerFileStream final : public CServerStream<ISpStream> {
 public:
  // A stream bound to nothing.
  CServerFileStream();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  // Appends sample bytes to the bound file; E_UNEXPECTED when not bound.
  HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb,
                                  ULONG* pcbWritten) override;
  // The bound file's format: SPDFID_WaveFormatEx and a new record from
  // CoTaskMemAlloc; E_UNEXPECTED when not bound, the injected fault when
  // one is set.
  HRESULT STDMETHODCALLTYPE
  GetFormat(GUID* pguidFormatId, WAVEFORMATEX** ppCoMemWaveFormatEx) override;

  // Creates or truncates `pszFileName` (SPFM_CREATE_ALWAYS only; other
  // modes E_NOTIMPL) for PCM of `pWaveFormatEx` (format SPDFID_WaveFormatEx
  // only, else E_INVALIDARG) and writes the header. A file that cannot be
  // created answers the system's error as an HRESULT. E_UNEXPECTED when
  // already bound; the injected fault when one is set. The event interest
  // is not used.
  HRESULT STDMETHODCALLTYPE BindToFile(LPCWSTR pszFileName, SPFILEMODE eMode,
                                       const GUID* pFormatId,
                                       const WAVEFORMATEX* pWaveFormatEx,
                                       ULONGLONG ullEventInterest) override;
  // Completes and closes the file; S_OK also when nothing is bound.
  HRESULT STDMETHODCALLTYPE Close() override;
  // Not offered.
  HRESULT STDMETHODCALLTYPE SetBaseStream(IStream*, REFGUID,
                                          const WAVEFORMATEX*) override;
  HRESULT STDMETHODCALLTYPE GetBaseStream(IStream**) override;

 private:
  ~CServerFileStream() override;

  CRITICAL_SECTION m_lock;                // guards the members below
  HANDLE m_hFile = INVALID_HANDLE_VALUE;  // the bound file, or none
  WAVEFORMATEX m_format = {};             // its format
  ULONG m_nDataBytes = 0;                 // sample bytes written so far
};

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERFILESTREAM_H_
