// Compiled only, with the 32-bit mingw-w64 compiler: every platform name
// the engine uses resolves against the real Windows headers.
#include "SpeechPlatform.h"

// Strings together the calls of one speech request so that the compiler checks their argument
// types: create a voice, pick a token, bind a WAVE stream, speak, and look up a library function.
// The results matter little here, and most are dropped.
HRESULT Probe();
HRESULT Probe() {
  CComPtr<ISpVoice> voice;
  HRESULT hr = voice.CoCreateInstance(CLSID_SpVoice, NULL, CLSCTX_ALL);
  if (FAILED(hr)) return hr;
  voice->SetInterest(SPFEI(SPEI_VISEME), SPFEI(SPEI_VISEME));
  CComPtr<ISpObjectTokenCategory> category;
  category.CoCreateInstance(CLSID_SpObjectTokenCategory, NULL, CLSCTX_ALL);
  category->SetId(SPCAT_VOICES, FALSE);
  CComPtr<IEnumSpObjectTokens> tokens;
  hr = category->EnumTokens(NULL, NULL, &tokens);
  ULONG n = 0;
  tokens->GetCount(&n);
  CComPtr<ISpObjectToken> token;
  tokens->Next(1, &token, NULL);
  // Plain character constants convert to WCHAR whatever its underlying type; the fifth element is
  // zero as well.
  WCHAR name[5] = {'4', '0', '9', 0};
  (void)SpGetUserDefaultUILanguage();
  WCHAR* d = NULL;
  token->GetStringValue(name, &d);
  CoTaskMemFree(d);
  voice->SetVoice(token);
  CComPtr<ISpStreamFormat> prev;
  voice->GetOutputStream(&prev);
  CSpStreamFormat f;
  // Passes the format's two members directly, so their names and types are checked too.
  prev->GetFormat(&f.m_guidFormatId, &f.m_pCoMemWaveFormatEx);
  f.AssignFormat(SPSF_8kHz16BitMono);
  CComPtr<ISpStream> s;
  s.CoCreateInstance(CLSID_SpStream, NULL, CLSCTX_ALL);
  // The L literals compile because WCHAR is wchar_t on Windows.
  s->BindToFile(L"x.wav", SPFM_CREATE_ALWAYS, &f.FormatId(),
                f.WaveFormatExPtr(), SPFEI_ALL_EVENTS);
  voice->SetOutput(s, TRUE);
  voice->Speak(L"x", SPF_ASYNC | SPF_IS_NOT_XML, NULL);
  voice->WaitUntilDone(INFINITE);
  char path[MAX_PATH];
  GetModuleFileNameA(NULL, path, MAX_PATH);
  HMODULE m = LoadLibraryA("Lame_enc.DLL");
  if (m) GetProcAddress(m, "beInitStream");
  return hr;
}
