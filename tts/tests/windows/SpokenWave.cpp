/*
 * Decodes a WAV answer back into the voice and text that would have produced it, then checks the
 * decoding by generating the same speech again. ReadSpokenWave drives the helpers: the header
 * fields are compared first, then the loudest sample picks the voice and the tone pairs give the
 * units. Those results feed the sample-by-sample comparison, so it has to come last. A wrong
 * header does not stop the decoding, so a result can carry units while `valid` is false.
 */
#include "SpokenWave.h"

#include <cstdlib>
#include <cstring>

#include "SpeechTone.h"

namespace {

// Builds the value from its last byte down: 0x40 0x1F gives 0x1F40, which is 8000. The caller must
// ensure that `at + size` lies within `bytes`.
std::uint32_t Le(const std::vector<std::int8_t>& bytes, std::size_t at,
                 int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    // The cast to unsigned keeps a byte of 0x80 or more from sign-extending over the bytes already
    // gathered.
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
  using speech_tone::VoicePeak;
  for (int voice = 0; voice < speech_tone::kVoiceCount; ++voice) {
    // Integer form of the 0.9 bound: a VoicePeak of 10000 would accept peaks from 9000 to 10000.
    if (peak <= VoicePeak(voice) && peak * 10 >= VoicePeak(voice) * 9) {
      return voice;
    }
  }
  return -1;
}

// The unit whose two tones `samples` (one unit's worth) hold.
char16_t UnitOfTones(const short* samples) {
  using speech_tone::kSamplesPerByte;
  const int high = speech_tone::ByteOfPitch(
      speech_tone::TonePitch(samples, kSamplesPerByte));
  const int low = speech_tone::ByteOfPitch(
      speech_tone::TonePitch(samples + kSamplesPerByte, kSamplesPerByte));
  if (high < 0 || low < 0) return u'\uffff';
  // The high byte sounds first: tones for 0x04 and 0x30 give 0x0430.
  return static_cast<char16_t>(high << 8 | low);
}

// True when `samples` are exactly the server's speech of `units` by `voice`
// (any voice when there are no units).
bool IsSpeechOf(const std::vector<short>& samples, const std::u16string& units,
                int voice) {
  using speech_tone::kLeadInSamples;
  using speech_tone::kSamplesPerUnit;
  if (samples.size() != speech_tone::SpeechSamples(units.size())) return false;
  if (voice < 0 && !units.empty()) return false;
  for (std::size_t i = 0; i < kLeadInSamples; ++i) {
    if (samples[i] != 0) return false;
  }
  for (std::size_t u = 0; u < units.size(); ++u) {
    const short* unit = samples.data() + kLeadInSamples + u * kSamplesPerUnit;
    for (unsigned long i = 0; i < kSamplesPerUnit; ++i) {
      if (unit[i] != speech_tone::UnitSample(units[u], i, voice)) return false;
    }
  }
  return true;
}

}  // namespace

SpokenWave ReadSpokenWave(const std::vector<std::int8_t>& bytes) {
  SpokenWave wave;
  const std::size_t size = bytes.size();
  // Later header reads are unchecked and rely on this test; an odd byte count cannot be whole
  // 16-bit samples.
  if (size < kSpokenWaveHeaderSize || (size - kSpokenWaveHeaderSize) % 2 != 0)
    return wave;
  wave.valid = Tag(bytes, 0, "RIFF") && Le(bytes, 4, 4) == size - 8 &&
               Tag(bytes, 8, "WAVE") && Tag(bytes, 12, "fmt ") &&
               Le(bytes, 16, 4) == 18 && Le(bytes, 20, 2) == 1 &&  // PCM
               Le(bytes, 22, 2) == 1 && Le(bytes, 24, 4) == 8000 &&
               Le(bytes, 28, 4) == 16000 && Le(bytes, 32, 2) == 2 &&
               Le(bytes, 34, 2) == 16 && Le(bytes, 36, 2) == 0 &&
               Tag(bytes, 38, "data") &&
               Le(bytes, 42, 4) == size - kSpokenWaveHeaderSize;
  wave.samples = (size - kSpokenWaveHeaderSize) / 2;
  std::vector<short> samples(wave.samples);
  int peak = 0;
  for (std::size_t i = 0; i < wave.samples; ++i) {
    samples[i] =
        static_cast<std::int16_t>(Le(bytes, kSpokenWaveHeaderSize + 2 * i, 2));
    if (std::abs(samples[i]) > peak) peak = std::abs(samples[i]);
  }
  wave.voice = VoiceOfPeak(peak);
  using speech_tone::kLeadInSamples;
  using speech_tone::kSamplesPerUnit;
  for (std::size_t at = kLeadInSamples; at + kSamplesPerUnit <= wave.samples;
       at += kSamplesPerUnit) {
    wave.units.push_back(UnitOfTones(samples.data() + at));
  }
  // A trailing part of a unit is absent from `units`, so the length check inside rejects it.
  wave.exact = IsSpeechOf(samples, wave.units, wave.voice);
  return wave;
}
