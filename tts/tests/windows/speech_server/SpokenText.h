// What the voice speaks of a text given to Speak: the text as written, or,
// when it is read as markup, the text without its tags.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPOKENTEXT_H_
#define QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPOKENTEXT_H_

#include <windows.h>

#include <string>

// The UTF-16 units of `pwcs` (zero-terminated, not null) that Speak with
// `dwFlags` speaks, into *pUnits. As the speech platform decides: with
// SPF_IS_NOT_XML the text is plain; with SPF_IS_XML, or with neither flag
// and a text whose first unit is '<', it is markup, and every tag (from '<'
// to the next '>') is left out. E_INVALIDARG for flags outside the voice's
// flags, for both SPF_IS_XML and SPF_IS_NOT_XML, and for markup with a tag
// that never ends; E_NOTIMPL for SPF_IS_FILENAME.
HRESULT SpokenUnits(LPCWSTR pwcs, DWORD dwFlags, std::wstring* pUnits);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_SPEECH_SERVER_SPOKENTEXT_H_
