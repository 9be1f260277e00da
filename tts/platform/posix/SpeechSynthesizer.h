// Speech synthesis for the stand-in voice: espeak-ng speaks the text and
// soxr converts the samples to the output's sample rate.
#ifndef QUELMARA_PLATFORM_POSIX_SPEECHSYNTHESIZER_H_
#define QUELMARA_PLATFORM_POSIX_SPEECHSYNTHESIZER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "WinError.h"

namespace quelmara_platform {

// Speaks `utf8Text` as plain text (markup is read out, not obeyed) with the
// espeak-ng voice `voiceName`, a language tag such as "en-gb" or a voice
// name ("en" when empty); an empty text gives no samples and stores 16-bit mono
// samples at `sampleRate` Hz in *samples. E_FAIL when espeak-ng cannot be
// initialised, SPERR_NOT_FOUND for an unknown voice. Thread-safe: calls are
// serialised, since espeak-ng keeps global state.
HRESULT SynthesizeSpeech(const std::string& utf8Text,
                         const std::string& voiceName, unsigned sampleRate,
                         std::vector<std::int16_t>* samples);

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SPEECHSYNTHESIZER_H_
