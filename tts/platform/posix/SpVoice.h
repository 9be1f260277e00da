// The voice object (class SpVoice): speaks text with espeak-ng into its
// output stream.
#ifndef QUELMARA_PLATFORM_POSIX_SPVOICE_H_
#define QUELMARA_PLATFORM_POSIX_SPVOICE_H_

#include "../ComPtr.h"
#include "AudioSink.h"
#include "ComObject.h"
#include "Sapi.h"
#include "SpObjectToken.h"

namespace quelmara_platform {

class SpVoice final : public ComObject<ISpVoice> {
 public:
  SpVoice() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE SetInterest(ULONGLONG eventInterest,
                                        ULONGLONG queuedInterest) override;
  HRESULT STDMETHODCALLTYPE SetOutput(IUnknown* output,
                                      BOOL allowFormatChanges) override;
  HRESULT STDMETHODCALLTYPE GetOutputStream(ISpStreamFormat** stream) override;
  HRESULT STDMETHODCALLTYPE SetVoice(ISpObjectToken* token) override;
  // Speaks the text into the output and then completes the output (a file
  // stream's file holds a whole WAVE file of all that it was given): a
  // failure of either is Speak's.
  HRESULT STDMETHODCALLTYPE Speak(LPCWSTR text, DWORD flags,
                                  ULONG* streamNumber) override;
  // Speak does all its work before it returns: answers the failure of the
  // last Speak that failed while speaking (a write or allocation failure,
  // cancelled at exit, ...) until the next Speak, else S_OK.
  HRESULT STDMETHODCALLTYPE WaitUntilDone(ULONG timeoutMs) override;

  // The token of the last SetVoice, or null for the default voice.
  SpObjectToken* Token() const { return token_; }

 private:
  ~SpVoice() override = default;

  // Makes the default audio output the output; false when out of memory.
  bool UseDefaultOutput();
  // The espeak-ng voice to speak with.
  std::string EspeakVoice() const;

  ULONGLONG interest_ = 0;           // events of interest
  ULONGLONG queuedInterest_ = 0;     // events queued for the caller
  CComPtr<ISpStreamFormat> output_;  // where the audio goes
  AudioSink* sink_ = nullptr;        // output_ as a sink
  CComPtr<SpObjectToken> token_;     // selected voice, or null
  ULONG streams_ = 0;                // streams spoken so far
  HRESULT spoken_ = S_OK;            // how the last Speak's speaking ended
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SPVOICE_H_
