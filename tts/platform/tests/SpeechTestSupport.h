// Helpers shared by the speech tests: COM on the test thread, a scratch
// directory, and speaking into a WAVE file as the engine does.
#ifndef QUELMARA_PLATFORM_TESTS_SPEECHTESTSUPPORT_H_
#define QUELMARA_PLATFORM_TESTS_SPEECHTESTSUPPORT_H_

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SpeechPlatform.h"
#include "testing/PlatformTestApi.h"

namespace speech_test {

// Stores in *category a new token category bound to the installed voices,
// as the engine makes it; on failure the failing status.
inline HRESULT VoiceCategory(ISpObjectTokenCategory** category) {
  CComPtr<ISpObjectTokenCategory> created;
  HRESULT hr = created.CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr,
                                        CLSCTX_ALL);
  if (SUCCEEDED(hr)) hr = created->SetId(SPCAT_VOICES, FALSE);
  if (SUCCEEDED(hr)) *category = created.Detach();
  return hr;
}

// Stores in *tokens an enumerator over the installed voices' tokens.
inline HRESULT EnumVoiceTokens(IEnumSpObjectTokens** tokens) {
  CComPtr<ISpObjectTokenCategory> category;
  const HRESULT hr = VoiceCategory(&category);
  return FAILED(hr) ? hr : category->EnumTokens(nullptr, nullptr, tokens);
}

// UTF-16 form of an ASCII `text`.
inline std::u16string Wide(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

// The whole content of the file `path` (empty when it cannot be read).
inline std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

// Base fixture: COM initialised, the platform reset, and a check on exit
// that no COM object or task memory block was left behind.
class SpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_test::ResetPlatform();
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    liveObjects_ = platform_test::LiveComObjects();
    liveBlocks_ = platform_test::LiveTaskMemBlocks();
    wavePath_ = ::testing::TempDir() + "quelmara_platform_" +
                std::to_string(getpid()) + "_Temp.wav";
  }
  void TearDown() override {
    EXPECT_EQ(liveObjects_, platform_test::LiveComObjects());
    EXPECT_EQ(liveBlocks_, platform_test::LiveTaskMemBlocks());
    CoUninitialize();
    platform_test::ResetPlatform();
    std::remove(wavePath_.c_str());
  }

  // Binds a new file stream on wavePath_ to `voice` (as the engine does)
  // and answers the first failing status, or S_OK.
  HRESULT BindOutput(ISpVoice* voice, CComPtr<ISpStreamFormat>& previous) {
    HRESULT hr = voice->GetOutputStream(&previous);
    if (hr != S_OK) return FAILED(hr) ? hr : E_FAIL;
    CSpStreamFormat format;
    format.AssignFormat(SPSF_8kHz16BitMono);
    CComPtr<ISpStream> stream;
    hr = stream.CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL);
    if (FAILED(hr)) return hr;
    const std::u16string path = Wide(wavePath_);
    hr =
        stream->BindToFile(path.c_str(), SPFM_CREATE_ALWAYS, &format.FormatId(),
                           format.WaveFormatExPtr(), SPFEI_ALL_EVENTS);
    if (FAILED(hr)) return hr;
    return voice->SetOutput(stream, TRUE);
  }

  // Speaks `text` into wavePath_ with `voice` and gives the voice its
  // previous output back. Answers the status of Speak.
  HRESULT SpeakToFile(ISpVoice* voice, const std::u16string& text) {
    CComPtr<ISpStreamFormat> previous;
    const HRESULT bound = BindOutput(voice, previous);
    EXPECT_EQ(S_OK, bound);
    if (bound != S_OK) return bound;
    const HRESULT hr =
        voice->Speak(text.c_str(), SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
    EXPECT_EQ(S_OK, voice->WaitUntilDone(INFINITE));
    EXPECT_EQ(S_OK, voice->SetOutput(previous, FALSE));
    return hr;
  }

  long liveObjects_ = 0;  // COM objects before the test
  long liveBlocks_ = 0;   // task memory blocks before the test
  std::string wavePath_;  // scratch WAVE file
};

}  // namespace speech_test

#endif  // QUELMARA_PLATFORM_TESTS_SPEECHTESTSUPPORT_H_
