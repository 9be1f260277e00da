// The search of the installed voices for the one with a given description:
// the description read in the user's interface language or by default, the
// comparison that ignores the case of the ASCII letters only, and the first
// match in the enumerator's order.
#ifndef QUELMARA_TTS_VOICETOKENSEARCH_H_
#define QUELMARA_TTS_VOICETOKENSEARCH_H_

#include "SpeechPlatform.h"

// Writes `language` as at most four upper-case hexadecimal digits without
// leading zeros (0 gives "0") and a terminator into `szName`: the name of a
// voice token's value that holds its description in that language.
void LanguageValueName(LANGID language, WCHAR (&szName)[5]);

// True when both strings have the same UTF-16 units and the same length,
// where 'A' to 'Z' count as 'a' to 'z' and no other unit is folded. A null
// description matches nothing.
bool SameDescription(LPCWSTR pszDescription, LPCWSTR pszName);

// Reads the installed voices' tokens in the enumerator's order, each one's
// description in the user's interface language or else its default one,
// and stops at the first whose description is `pszName` (SameDescription).
// That token goes to *ppToken (one reference for the caller); *ppToken
// stays null when none matches. The result is then not negative: the
// status of the last description read, S_OK when there was none. A failing
// call ends the search: its negative status is answered, *ppToken stays
// null and *ppszError is the error text of the failing step. Needs COM on
// the calling thread.
HRESULT FindVoiceToken(LPCWSTR pszName, ISpObjectToken** ppToken,
                       LPCSTR* ppszError);

#endif  // QUELMARA_TTS_VOICETOKENSEARCH_H_
