// The file stream (class SpStream): a WAVE file the voice speaks into.
#ifndef QUELMARA_PLATFORM_POSIX_SPSTREAM_H_
#define QUELMARA_PLATFORM_POSIX_SPSTREAM_H_

#include "AudioSink.h"
#include "ComObject.h"
#include "Sapi.h"
#include "WaveFileWriter.h"

namespace quelmara_platform {

class SpStream final : public ComObject<ISpStream>, public AudioSink {
 public:
  SpStream() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size,
                                  ULONG* written) override;
  HRESULT STDMETHODCALLTYPE GetFormat(GUID* formatId,
                                      WAVEFORMATEX** waveFormat) override;
  HRESULT STDMETHODCALLTYPE BindToFile(LPCWSTR fileName, SPFILEMODE mode,
                                       const GUID* formatId,
                                       const WAVEFORMATEX* waveFormat,
                                       ULONGLONG eventInterest) override;

  bool SinkFormat(WAVEFORMATEX* format) const override;
  HRESULT WriteAudio(const void* data, ULONG size) override;
  HRESULT CompleteAudio() override;

 private:
  // Completes and closes the file when the last reference goes; a failure
  // there leaves it empty, but is told to no one: the voice completes the
  // file at the end of every Speak, which answers that failure.
  ~SpStream() override = default;

  bool bound_ = false;     // BindToFile succeeded
  WAVEFORMATEX format_{};  // format of the bound file
  WaveFileWriter writer_;  // the file
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SPSTREAM_H_
