// The test server's speech: a synthetic signal whose length follows the
// text and whose loudness tells the voice (SpeechServerControl.h).
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SYNTHETICSPEECH_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SYNTHETICSPEECH_H_

#include <windows.h>
#include <sapi.h>

// Writes the speech of `pszText` in installed voice `nVoice` to `pOutput`,
// which must take 16-bit mono PCM (else E_INVALIDARG). Answers the first
// failure of the output, else S_OK.
HRESULT SpeakSynthetic(LPCWSTR pszText, int nVoice, ISpStreamFormat* pOutput);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SYNTHETICSPEECH_H_
