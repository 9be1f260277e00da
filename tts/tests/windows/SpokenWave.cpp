#include "SpokenWave.h"

#include <cstdlib>
#include <cstring>

#include "SpeechServerControl.h"

namespace {

const std::size_t kHeaderSize = 46;

std::uint32_t Le(const std::vector<std::int8_t>& bytes, std::size_t at,
                 int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

bool Tag(const std::vector<std::int8_t>& bytes, std::size_t at,
         const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// The installed voice whose tones peak at `peak`: each voice's tones reach
// at least 0.9 of its VoicePeak, and the peaks lie far enough apart.
int VoiceOfPeak(int peak) {
  for (int voice = 0; voice < kVoiceCount; ++voice) {
    if (peak <= VoicePeak(voice) && peak * 10 >= VoicePeak(voice) * 9) {
      return voice;
    }
  }
  return -1;
}

}  // namespace

SpokenWave ReadSpokenWave(const std::vector<std::int8_t>& bytes) {
  SpokenWave wave;
  const std::size_t size = bytes.size();
  if (size < kHeaderSize || (size - kHeaderSize) % 2 != 0) return wave;
  wave.valid = Tag(bytes, 0, "RIFF") && Le(bytes, 4, 4) == size - 8 &&
               Tag(bytes, 8, "WAVE") && Tag(bytes, 12, "fmt ") &&
               Le(bytes, 16, 4) == 18 && Le(bytes, 20, 2) == 1 &&  // PCM
               Le(bytes, 22, 2) == 1 && Le(bytes, 24, 4) == 8000 &&
               Le(bytes, 28, 4) == 16000 && Le(bytes, 32, 2) == 2 &&
               Le(bytes, 34, 2) == 16 && Le(bytes, 36, 2) == 0 &&
               Tag(bytes, 38, "data") && Le(bytes, 42, 4) == size - 46;
  wave.samples = (size - kHeaderSize) / 2;
  int peak = 0;
  for (std::size_t at = kHeaderSize; at < size; at += 2) {
    const int sample = static_cast<std::int16_t>(Le(bytes, at, 2));
    if (std::abs(sample) > peak) peak = std::abs(sample);
  }
  wave.voice = VoiceOfPeak(peak);
  return wave;
}
