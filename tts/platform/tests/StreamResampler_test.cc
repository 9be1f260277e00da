// The resampler keeps the whole stream: the samples that its filter still
// holds when the input ends (some 58 ms at espeak-ng's rate) come out too.
#include "posix/StreamResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using quelmara_platform::SampleSink;
using quelmara_platform::StreamResampler;

// Counts the samples taken.
class Counted : public SampleSink {
 public:
  HRESULT TakeSamples(const std::int16_t* /*samples*/, size_t count) override {
    taken += count;
    return S_OK;
  }
  size_t taken = 0;  // samples so far
};

// A 440 Hz tone of `count` samples at `rate` Hz.
std::vector<std::int16_t> Tone(size_t count, unsigned rate) {
  std::vector<std::int16_t> tone(count);
  for (size_t i = 0; i < count; ++i)
    tone[i] = static_cast<std::int16_t>(
        10000 * std::sin(2 * M_PI * 440 * double(i) / double(rate)));
  return tone;
}

TEST(StreamResamplerTest, NSamplesInGiveNTimesTheRateRatioOut) {
  struct Case {
    unsigned inRate;
    unsigned outRate;
    size_t samples;  // input samples
    size_t piece;    // samples per Process
  };
  const Case cases[] = {
      {22050, 8000, 22050, 1024},  // one second in espeak-ng's pieces
      {22050, 8000, 5 * 22050 + 17, 4410},
      {22050, 8000, 441, 441},  // shorter than the filter's delay
      {22050, 8000, 1, 1},
      {22050, 16000, 22050, 1000},
      {8000, 8000, 1000, 100},  // passed through
  };
  for (const Case& c : cases) {
    const std::vector<std::int16_t> input = Tone(c.samples, c.inRate);
    StreamResampler resampler;
    Counted out;
    ASSERT_EQ(S_OK, resampler.Start(c.inRate, c.outRate));
    for (size_t at = 0; at < input.size(); at += c.piece) {
      const size_t count = std::min(c.piece, input.size() - at);
      ASSERT_EQ(S_OK, resampler.Process(input.data() + at, count, &out));
    }
    ASSERT_EQ(S_OK, resampler.Finish(&out));
    const double expected = double(c.samples) * c.outRate / c.inRate;
    EXPECT_NEAR(expected, double(out.taken), 1.0)
        << c.samples << " samples from " << c.inRate << " to " << c.outRate
        << " Hz";
  }
}

}  // namespace
