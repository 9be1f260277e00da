// Speech synthesis for the stand-in voice: espeak-ng speaks the text and
// libsoxr converts the samples to the output's sample rate as they come.
#ifndef QUELMARA_PLATFORM_POSIX_SPEECHSYNTHESIZER_H_
#define QUELMARA_PLATFORM_POSIX_SPEECHSYNTHESIZER_H_

#include <string>

#include "SampleSink.h"
#include "WinError.h"

namespace quelmara_platform {

// Speaks `utf8Text` as plain text with the espeak-ng voice `voiceName`, a
// language tag such as "en-gb" or a voice name ("en" when empty), and hands
// 16-bit mono samples at `sampleRate` Hz to `sink` piece by piece while
// espeak-ng produces them: the memory held does not grow with the text. An
// empty text gives no samples. Markup is read out, not obeyed, and so is
// everything that espeak-ng would take as an embedded command (see
// EspeakText.h): the voice's rate, volume, pitch and range are set afresh
// for every call, so a voice speaks a text the same whatever was spoken
// before. espeak-ng is started for synchronous retrieval only: no audio
// device, no sound server.
//
// S_OK; E_FAIL when espeak-ng or libsoxr cannot be started;
// SPERR_NOT_FOUND for an unknown voice; E_OUTOFMEMORY when memory ran out
// while speaking; E_ABORT once the process is exiting; or the failure of
// `sink`. Any failure stops the speech at once; the next call speaks only
// its own text. Thread-safe within this copy of the library: its calls are
// serialised, since espeak-ng keeps global state. Calls of different copies
// in one process must not overlap (see EspeakProcess.h).
//
// At exit (a handler registered by the first call) a running call is made
// to stop and is waited for, two seconds at most; later calls answer
// E_ABORT without using espeak-ng. espeak-ng is never terminated: nothing
// at exit can block for longer.
HRESULT SynthesizeSpeech(const std::string& utf8Text,
                         const std::string& voiceName, unsigned sampleRate,
                         SampleSink* sink);

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SPEECHSYNTHESIZER_H_
