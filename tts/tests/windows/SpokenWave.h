// What the Windows test program reads from a WAV answer of the speech test
// server: whether it has the exact 46-byte header of an 8 kHz 16-bit mono
// PCM file with consistent sizes, how many samples follow, which installed
// voice spoke them and which UTF-16 units they say (SpeechTone.h).
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPOKENWAVE_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPOKENWAVE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Bytes of the header before the samples.
const std::size_t kSpokenWaveHeaderSize = 46;

struct SpokenWave {
  bool valid = false;       // the header as described, sizes matching
  std::size_t samples = 0;  // samples after the header
  int voice = -1;           // installed voice by the peak, -1 for none
  // The units decoded from the tones after the lead-in, one per whole
  // unit's samples; a tone of no byte's pitch decodes as U+FFFF.
  std::u16string units;
  // Every sample is the server's speech of `units` by `voice`: silence for
  // the lead-in, the units' tones, nothing else.
  bool exact = false;
};

// Reads `bytes` as a WAV file of the speech test server.
SpokenWave ReadSpokenWave(const std::vector<std::int8_t>& bytes);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPOKENWAVE_H_
