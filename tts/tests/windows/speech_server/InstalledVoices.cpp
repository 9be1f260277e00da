/*
 * Holds the fixed table of test voices; its order gives the enumeration order, and a voice's
 * position is the index FindVoiceByTokenId returns.
 */
#include "InstalledVoices.h"

#include "SpeechServerControl.h"

namespace {

#define VOICE_TOKEN(name) \
  L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\" name

const InstalledVoice kVoices[kVoiceCount] = {
    {VOICE_TOKEN(L"QuelmaraTestSam"), L"Microsoft Sam", 0x0409},
    {VOICE_TOKEN(L"QuelmaraTestBritish"), L"British English", 0x0809},
    {VOICE_TOKEN(L"QuelmaraTestGerman"), L"Deutsche Stimme", 0x0407},
    {VOICE_TOKEN(L"QuelmaraTestFrench"), L"Voix fran\u00e7aise", 0x040C},
    {VOICE_TOKEN(L"QuelmaraTestSpanish"), L"Voz espa\u00f1ola", 0x0C0A},
};

}  // namespace

const InstalledVoice* InstalledVoices() { return kVoices; }

int FindVoiceByTokenId(LPCWSTR pszTokenId) {
  if (pszTokenId == nullptr) return -1;
  for (int i = 0; i < kVoiceCount; ++i) {
    // lstrcmpiW ignores case, so a token identifier in other capitals still matches; the German
    // voice's gives 2.
    if (lstrcmpiW(kVoices[i].pszTokenId, pszTokenId) == 0) return i;
  }
  return -1;
}
