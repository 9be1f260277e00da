// The voice's default output: the audio device. There is no sound device
// here, so the audio is discarded.
#ifndef QUELMARA_PLATFORM_POSIX_SPAUDIOOUT_H_
#define QUELMARA_PLATFORM_POSIX_SPAUDIOOUT_H_

#include "AudioSink.h"
#include "ComObject.h"
#include "Sapi.h"

namespace quelmara_platform {

class SpAudioOut final : public ComObject<ISpStreamFormat>, public AudioSink {
 public:
  SpAudioOut() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  // Accepts and drops the bytes.
  HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size,
                                  ULONG* written) override;
  // The device format: 22,050 Hz, 16-bit, mono PCM.
  HRESULT STDMETHODCALLTYPE GetFormat(GUID* formatId,
                                      WAVEFORMATEX** waveFormat) override;

  bool SinkFormat(WAVEFORMATEX* format) const override;
  HRESULT WriteAudio(const void* data, ULONG size) override;

 private:
  ~SpAudioOut() override = default;
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SPAUDIOOUT_H_
