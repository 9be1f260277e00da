// The test server's fault points, set by the exported fault control
// (SpeechServerControl.h).
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERFAULTS_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERFAULTS_H_

#include <windows.h>

// What EnumTokens of the voices category answers in place of its work:
// S_OK when it works as usual.
HRESULT EnumTokensFault();

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERFAULTS_H_
