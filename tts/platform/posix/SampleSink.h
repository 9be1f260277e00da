// Internal: where the synthesiser hands its samples.
#ifndef QUELMARA_PLATFORM_POSIX_SAMPLESINK_H_
#define QUELMARA_PLATFORM_POSIX_SAMPLESINK_H_

#include <cstddef>
#include <cstdint>

#include "WinError.h"

namespace quelmara_platform {

// Receives the samples of one synthesis in pieces, as they are produced.
class SampleSink {
 public:
  // Takes `count` 16-bit mono samples. A failure stops the synthesis, which
  // then answers that status.
  virtual HRESULT TakeSamples(const std::int16_t* samples, size_t count) = 0;

 protected:
  ~SampleSink() = default;
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SAMPLESINK_H_
