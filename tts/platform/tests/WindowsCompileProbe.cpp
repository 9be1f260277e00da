// Compiled only, with the 32-bit mingw-w64 compiler: every platform name
// the engine uses resolves against the real Windows headers.
#include "SpeechPlatform.h"

HRESULT Probe();
HRESULT Probe() {
  CComPtr<ISpVoice> voice;
  HRESULT hr = voice.CoCreateInstance(CLSID_SpVoice, NULL, 7);
  if (FAILED(hr)) return hr;
  voice->SetInterest(SPFEI(SPEI_VISEME), SPFEI(SPEI_VISEME));
  CComPtr<IEnumSpObjectTokens> tokens;
  hr = SpEnumTokens(SPCAT_VOICES, NULL, NULL, &tokens);
  ULONG n = 0; tokens->GetCount(&n);
  CComPtr<ISpObjectToken> token; tokens->Next(1, &token, NULL);
  WCHAR name[9]; SpHexFromUlong(name, SpGetUserDefaultUILanguage());
  WCHAR* d = NULL; token->GetStringValue(name, &d); CoTaskMemFree(d);
  voice->SetVoice(token);
  CComPtr<ISpStreamFormat> prev; voice->GetOutputStream(&prev);
  CSpStreamFormat f; prev->GetFormat(&f.m_guidFormatId, &f.m_pCoMemWaveFormatEx);
  f.AssignFormat(SPSF_8kHz16BitMono);
  CComPtr<ISpStream> s; s.CoCreateInstance(CLSID_SpStream, NULL, 7);
  s->BindToFile(L"x.wav", SPFM_CREATE_ALWAYS, &f.FormatId(), f.WaveFormatExPtr(), SPFEI_ALL_EVENTS);
  voice->SetOutput(s, TRUE);
  voice->Speak(L"x", SPF_ASYNC | SPF_IS_NOT_XML, NULL);
  voice->WaitUntilDone(INFINITE);
  char path[MAX_PATH]; GetModuleFileNameA(NULL, path, MAX_PATH);
  HMODULE m = LoadLibraryA("Lame_enc.DLL"); if (m) GetProcAddress(m, "beInitStream");
  return hr;
}
