// The synthetic speech of the speech test server, written once for the
// server that speaks it and for the tests that decode it (under Wine and on
// Linux): no Windows header is needed.
//
// For a text of n UTF-16 units spoken by installed voice k (0 to
// kVoiceCount - 1, in enumeration order): kLeadInSamples samples of
// silence, then kSamplesPerUnit samples per unit. The first half of a
// unit's samples is a sine tone whose pitch tells the unit's high byte, the
// second half one whose pitch tells its low byte; each half starts at phase
// 0 and peaks at VoicePeak(k). 16-bit mono PCM at 8 kHz.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPEECHTONE_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPEECHTONE_H_

#include <cmath>

namespace speech_tone {

// Silent samples before the first unit: chosen so that a text of 13,107
// units makes a file of exactly 10,485,760 bytes at 8 kHz.
const unsigned long kLeadInSamples = 57;
// Samples per UTF-16 unit of the text (50 ms at 8 kHz).
const unsigned long kSamplesPerUnit = 400;
// Samples of the tone of one byte: half a unit.
const unsigned long kSamplesPerByte = kSamplesPerUnit / 2;
// The sample rate the tones are made for.
const double kSampleRate = 8000.0;
// Number of installed voices.
const int kVoiceCount = 5;
// Pitch of byte value 0 and the step between two byte values, in Hz: the
// 256 pitches lie between 300 and 2,340 Hz.
const double kLowestPitch = 300.0;
const double kPitchStep = 8.0;
// Radians of one cycle.
const double kTwoPi = 6.283185307179586;

// The samples spoken for a text of `units` UTF-16 units.
inline unsigned long long SpeechSamples(unsigned long long units) {
  return kLeadInSamples + kSamplesPerUnit * units;
}

// The peak amplitude of voice `voice`'s tones.
inline int VoicePeak(int voice) { return 3000 * (voice + 1); }

// The pitch, in Hz, of the tone of byte value `value` (0 to 255).
inline double BytePitch(int value) { return kLowestPitch + kPitchStep * value; }

// Sample `i` (0 to kSamplesPerUnit - 1) of unit `unit` spoken by `voice`.
inline short UnitSample(unsigned unit, unsigned long i, int voice) {
  const int value = i < kSamplesPerByte ? static_cast<int>(unit >> 8 & 0xFF)
                                        : static_cast<int>(unit & 0xFF);
  const unsigned long n = i % kSamplesPerByte;
  const double sample =
      VoicePeak(voice) * std::sin(kTwoPi * BytePitch(value) * n / kSampleRate);
  return static_cast<short>(std::lround(sample));
}

// The pitch, in Hz, of the sine tone in `samples[0..count)` (count of 3 or
// more), by the least-squares fit of s[n-1] + s[n+1] = 2 cos(w) s[n]; 0 for
// silence.
template <class Sample>
double TonePitch(const Sample* samples, unsigned long count) {
  double cross = 0.0;
  double power = 0.0;
  for (unsigned long n = 1; n + 1 < count; ++n) {
    const double s = samples[n];
    cross += s * (static_cast<double>(samples[n - 1]) + samples[n + 1]);
    power += s * s;
  }
  if (power == 0.0) return 0.0;
  double c = cross / (2.0 * power);
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  return std::acos(c) * kSampleRate / kTwoPi;
}

// The byte value whose pitch is nearest to `pitch`, or -1 when none lies
// within a quarter step.
inline int ByteOfPitch(double pitch) {
  const double steps = (pitch - kLowestPitch) / kPitchStep;
  const long value = std::lround(steps);
  if (value < 0 || value > 255 || std::fabs(steps - value) > 0.25) return -1;
  return static_cast<int>(value);
}

}  // namespace speech_tone

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPEECHTONE_H_
