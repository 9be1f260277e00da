// The test server's fault points, set by the exported fault control
// (SpeechServerControl.h) and consulted by each call that can fail.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERFAULTS_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERFAULTS_H_

#include <windows.h>

#include "SpeechServerControl.h"

// What this call of `call` answers in place of its work: S_OK when it works
// as usual. Counts the call against the fault set for it.
HRESULT ServerFault(SpeechServerCall call);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SERVERFAULTS_H_
