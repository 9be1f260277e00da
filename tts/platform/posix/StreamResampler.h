// Converts a stream of 16-bit mono samples from one sample rate to another
// with libsoxr, piece by piece, holding only the filter's state and one
// output block in memory.
#ifndef QUELMARA_PLATFORM_POSIX_STREAMRESAMPLER_H_
#define QUELMARA_PLATFORM_POSIX_STREAMRESAMPLER_H_

#include <cstdint>
#include <vector>

#include "SampleSink.h"

struct soxr;  // libsoxr's converter

namespace quelmara_platform {

class StreamResampler {
 public:
  StreamResampler() = default;
  ~StreamResampler();
  StreamResampler(const StreamResampler&) = delete;
  StreamResampler& operator=(const StreamResampler&) = delete;

  // Prepares the conversion from `inRate` to `outRate` Hz (high quality,
  // without dither, so the same input always gives the same output; equal
  // rates pass the samples through). E_OUTOFMEMORY or E_FAIL when
  // libsoxr cannot be set up. REQUIRES: called once, before the others.
  HRESULT Start(unsigned inRate, unsigned outRate);
  // Converts `count` samples and hands every sample produced so far to
  // `sink`; answers the sink's failure, or E_FAIL for one of libsoxr.
  HRESULT Process(const std::int16_t* samples, size_t count, SampleSink* sink);
  // Ends the stream: hands the samples that the filter still holds to
  // `sink`. No Process afterwards.
  HRESULT Finish(SampleSink* sink);

 private:
  // Runs libsoxr on `count` samples (null: the end of the input) until all
  // input is taken and no output is left.
  HRESULT Run(const std::int16_t* samples, size_t count, SampleSink* sink);

  ::soxr* soxr_ = nullptr;           // the converter; null when passing through
  std::vector<std::int16_t> block_;  // output of one libsoxr call
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_STREAMRESAMPLER_H_
