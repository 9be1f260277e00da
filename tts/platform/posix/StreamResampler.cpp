#include "StreamResampler.h"

#include <soxr.h>

namespace quelmara_platform {
namespace {

// Output samples per libsoxr call: a few espeak-ng blocks.
constexpr size_t kBlockSamples = 4096;

}  // namespace

StreamResampler::~StreamResampler() {
  if (soxr_ != nullptr) soxr_delete(soxr_);
}

HRESULT StreamResampler::Start(unsigned inRate, unsigned outRate) {
  if (inRate == 0 || outRate == 0) return E_INVALIDARG;
  if (inRate == outRate) return S_OK;
  block_.resize(kBlockSamples);
  // No dither: libsoxr seeds it from the clock, so that the same speech
  // would come out different by a unit here and there at every call.
  soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
  io.flags |= SOXR_NO_DITHER;
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  soxr_error_t error = nullptr;
  soxr_ = soxr_create(inRate, outRate, 1, &error, &io, &quality, nullptr);
  if (soxr_ == nullptr || error != nullptr) return E_FAIL;
  return S_OK;
}

HRESULT StreamResampler::Process(const std::int16_t* samples, size_t count,
                                 SampleSink* sink) {
  if (count == 0) return S_OK;
  if (soxr_ == nullptr) return sink->TakeSamples(samples, count);
  return Run(samples, count, sink);
}

HRESULT StreamResampler::Finish(SampleSink* sink) {
  if (soxr_ == nullptr) return S_OK;
  return Run(nullptr, 0, sink);
}

HRESULT StreamResampler::Run(const std::int16_t* samples, size_t count,
                             SampleSink* sink) {
  for (;;) {
    size_t taken = 0;
    size_t produced = 0;
    if (soxr_process(soxr_, samples, count, &taken, block_.data(),
                     block_.size(), &produced) != nullptr)
      return E_FAIL;
    if (produced > 0) {
      const HRESULT hr = sink->TakeSamples(block_.data(), produced);
      if (FAILED(hr)) return hr;
    }
    if (samples != nullptr) {
      if (taken == 0 && produced == 0) return E_FAIL;  // would never end
      samples += taken;
      count -= taken;
      // All input taken, and the block had room to spare: nothing waits.
      if (count == 0 && produced < block_.size()) return S_OK;
    } else if (produced == 0) {
      return S_OK;  // the end of the input, and the filter is empty
    }
  }
}

}  // namespace quelmara_platform
