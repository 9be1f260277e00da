// The test server's speech: a synthetic signal whose length and tones
// follow the text's units and whose loudness tells the voice
// (SpeechTone.h).
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SYNTHETICSPEECH_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SYNTHETICSPEECH_H_

#include <windows.h>
#include <sapi.h>

#include <string>

// Writes the speech of the UTF-16 units `units` in installed voice `nVoice`
// to `pOutput`, which must take 16-bit mono PCM (else E_INVALIDARG).
// Answers the first failure of the output, else S_OK.
HRESULT SpeakSynthetic(const std::wstring& units, int nVoice,
                       ISpStreamFormat* pOutput);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SYNTHETICSPEECH_H_
