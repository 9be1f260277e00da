// What the test programs know of the speech test server: the fault control
// it exports and the synthetic speech it writes, so that a test can compute
// the length and the speaker of every WAV file the server speaks.
//
// The server's speech, for a text of n UTF-16 units spoken by installed
// voice k (0 to 4, in enumeration order): kLeadInSamples samples of silence,
// then kSamplesPerUnit samples of a sine tone per unit, whose pitch follows
// the unit and whose peak is VoicePeak(k). 16-bit mono PCM, at the output
// stream's sample rate.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPEECHSERVERCONTROL_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPEECHSERVERCONTROL_H_

#include <windows.h>

// File name of the server DLL, found beside the test programs.
#define SPEECH_SERVER_DLL "quelmara_speech_server.dll"

// Exported fault control: from now on, voice enumeration (EnumTokens of the
// voices category) fails with `hr`; S_OK ends the fault.
#define SPEECH_SERVER_FAIL_ENUM_TOKENS "SpeechServerFailEnumTokens"
typedef void(WINAPI* PFN_SpeechServerFailEnumTokens)(HRESULT hr);

// Silent samples before the first unit: chosen so that a text of 13,107
// units makes a file of exactly 10,485,760 bytes at 8 kHz.
const ULONG kLeadInSamples = 57;
// Samples per UTF-16 unit of the text (50 ms at 8 kHz).
const ULONG kSamplesPerUnit = 400;
// Number of installed voices.
const int kVoiceCount = 5;

// The samples spoken for a text of `units` UTF-16 units.
inline ULONGLONG SpeechSamples(ULONGLONG units) {
  return kLeadInSamples + kSamplesPerUnit * units;
}

// The peak amplitude of voice `voice`'s tones.
inline int VoicePeak(int voice) { return 3000 * (voice + 1); }

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPEECHSERVERCONTROL_H_
