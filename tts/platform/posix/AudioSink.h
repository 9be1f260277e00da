// Internal: what the stand-in voice needs of its output stream.
#ifndef QUELMARA_PLATFORM_POSIX_AUDIOSINK_H_
#define QUELMARA_PLATFORM_POSIX_AUDIOSINK_H_

#include "Sapi.h"

namespace quelmara_platform {

// Implemented, besides their COM interface, by the streams a voice can
// speak into.
class AudioSink {
 public:
  // Stores the stream's wave format in *format; false when it has none.
  virtual bool SinkFormat(WAVEFORMATEX* format) const = 0;
  // Appends `size` bytes of audio in that format.
  virtual HRESULT WriteAudio(const void* data, ULONG size) = 0;
  // Makes the audio appended so far complete where the stream keeps it (a
  // file stream's file is then a whole WAVE file); more may follow. S_OK, or
  // the failure: the stream then holds no complete audio. A stream that
  // keeps nothing has nothing to complete.
  virtual HRESULT CompleteAudio() { return S_OK; }

 protected:
  ~AudioSink() = default;
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_AUDIOSINK_H_
