// The voices installed in the test server's voices category, in
// enumeration order: the same five as the POSIX stand-in, "Microsoft Sam"
// first.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_INSTALLEDVOICES_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_INSTALLEDVOICES_H_

#include <windows.h>

// One installed voice.
struct InstalledVoice {
  LPCWSTR pszTokenId;      // the token's identifier
  LPCWSTR pszDescription;  // its default value and its language's value
  LANGID language;         // its language; the value name is its hex form
};

// The installed voices; kVoiceCount of them (SpeechServerControl.h).
const InstalledVoice* InstalledVoices();

// The index of the voice whose token identifier is `pszTokenId`, or -1.
int FindVoiceByTokenId(LPCWSTR pszTokenId);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_INSTALLEDVOICES_H_
