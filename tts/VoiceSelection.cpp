// Voice selection: finds the installed voice with a given description and
// makes it the voice of the engine's voice object.
#include <new>

#include "SpeechEngine.h"
#include "VoiceTokenSearch.h"
#include "WideCopy.h"

namespace {

// The stock voice, selected when the request names none.
const char kDefaultVoice[] = "Microsoft Sam";

// The error text of a voice that the voice object refused.
const char kErrorSetVoice[] = "Error to set voice";

}  // namespace

bool CSpeechEngine::SelectVoice(CString strName) {
  strName.TrimLeft();
  strName.TrimRight();
  if (strName.IsEmpty()) strName = kDefaultVoice;

  HRESULT hr;
  {
    const CWideCopy name(strName);
    if (name.Get() == nullptr) throw std::bad_alloc();
    hr = SetVoiceByDescription(name.Get());
  }

  // The request goes on with the voice already in force either way.
  return SUCCEEDED(hr);
}

HRESULT CSpeechEngine::SetVoiceByDescription(LPCWSTR pszName) {
  CComPtr<ISpObjectToken> cpToken;
  LPCSTR pszError = nullptr;
  HRESULT hr = FindVoiceToken(pszName, &cpToken, &pszError);
  if (FAILED(hr)) {
    m_strError = pszError;
    return hr;
  }
  // No match changes nothing. Without a voice object (the speech platform
  // failed when the engine was built) a match has nothing to be set on.
  if (!cpToken || !m_cpVoice) return hr;
  hr = m_cpVoice->SetVoice(cpToken);
  if (FAILED(hr)) m_strError = kErrorSetVoice;
  return hr;
}
