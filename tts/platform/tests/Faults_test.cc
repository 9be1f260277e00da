// Every injected failure surfaces as the status of the call it names.
#include <functional>

#include "SpeechTestSupport.h"

namespace {

using platform_test::FaultPoint;
using speech_test::EnumVoiceTokens;
using speech_test::SpeechTest;
using speech_test::VoiceCategory;
using speech_test::Wide;

// One fault point and a call that reaches it, answering that call's status.
struct FaultCase {
  // Shown by SCOPED_TRACE to tell which case failed.
  const char* name;
  FaultPoint point;
  // Must answer exactly S_OK when no fault is set and reach `point` once per call, because the
  // test runs it three times and expects a count of three.
  std::function<HRESULT(ISpVoice* voice, const std::string& path)> call;
};

HRESULT CreateStream(ISpStream** stream) {
  // The reference goes to the caller, who must release it; the cases below pass a smart pointer's
  // address for that.
  return CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                          reinterpret_cast<void**>(stream));
}

HRESULT BindStream(ISpStream* stream, const std::string& path) {
  CSpStreamFormat format;
  format.AssignFormat(SPSF_8kHz16BitMono);
  const std::u16string wide = Wide(path);
  return stream->BindToFile(wide.c_str(), SPFM_CREATE_ALWAYS,
                            &format.FormatId(), format.WaveFormatExPtr(),
                            SPFEI_ALL_EVENTS);
}

// The first token of the voices category, in *token.
HRESULT FirstToken(ISpObjectToken** token) {
  CComPtr<IEnumSpObjectTokens> tokens;
  HRESULT hr = EnumVoiceTokens(&tokens);
  // Returns before `tokens` is used, since a failed enumeration gives nothing to call Next on.
  if (FAILED(hr)) return hr;
  return tokens->Next(1, token, nullptr);
}

// Where a case needs other calls first, most check them with EXPECT_EQ(S_OK, ...), so a failure in
// the preparation is not mistaken for the status of the call under test.
const FaultCase kCases[] = {
    {"CoInitialize", FaultPoint::kCoInitialize,
     [](ISpVoice*, const std::string&) {
       // The test thread is in its apartment already: S_FALSE is success.
       const HRESULT hr = CoInitialize(nullptr);
       // Undoes only a call that succeeded, which keeps the thread's initialization count as it
       // was. An injected failure added nothing, and a CoUninitialize for it would take away the
       // fixture's own.
       if (SUCCEEDED(hr)) CoUninitialize();
       return hr == S_FALSE ? S_OK : hr;
     }},
    {"CreateVoice", FaultPoint::kCreateVoice,
     [](ISpVoice*, const std::string&) {
       CComPtr<ISpVoice> voice;
       const HRESULT hr =
           voice.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL);
       // A failure that still hands out an object becomes E_UNEXPECTED, which is neither S_OK nor
       // the injected status, so the test fails. The Next and GetOutputStream cases use the same
       // check.
       return FAILED(hr) && voice ? E_UNEXPECTED : hr;
     }},
    {"SetInterest", FaultPoint::kSetInterest,
     [](ISpVoice* voice, const std::string&) {
       return voice->SetInterest(SPFEI(SPEI_VISEME), SPFEI(SPEI_VISEME));
     }},
    {"CreateCategory", FaultPoint::kCreateCategory,
     [](ISpVoice*, const std::string&) {
       CComPtr<ISpObjectTokenCategory> category;
       return VoiceCategory(&category);
     }},
    {"SetId", FaultPoint::kSetId,
     [](ISpVoice*, const std::string&) {
       CComPtr<ISpObjectTokenCategory> category;
       // Same helper as in the CreateCategory case; only the fault point differs, so each of the
       // two steps inside it has to pass its own failure on.
       return VoiceCategory(&category);
     }},
    {"EnumTokens", FaultPoint::kEnumTokens,
     [](ISpVoice*, const std::string&) {
       CComPtr<IEnumSpObjectTokens> tokens;
       return EnumVoiceTokens(&tokens);
     }},
    {"GetCount", FaultPoint::kGetCount,
     [](ISpVoice*, const std::string&) {
       CComPtr<IEnumSpObjectTokens> tokens;
       EXPECT_EQ(S_OK, EnumVoiceTokens(&tokens));
       ULONG count = 0;
       return tokens->GetCount(&count);
     }},
    {"Next", FaultPoint::kNext,
     [](ISpVoice*, const std::string&) {
       CComPtr<ISpObjectToken> token;
       const HRESULT hr = FirstToken(&token);
       return FAILED(hr) && token ? E_UNEXPECTED : hr;
     }},
    {"GetStringValue", FaultPoint::kGetStringValue,
     [](ISpVoice*, const std::string&) {
       CComPtr<ISpObjectToken> token;
       EXPECT_EQ(S_OK, FirstToken(&token));
       LPWSTR value = nullptr;
       const HRESULT hr = token->GetStringValue(nullptr, &value);
       // Runs on both paths, as CoTaskMemFree does nothing for a null pointer.
       CoTaskMemFree(value);
       return hr;
     }},
    {"SetVoice", FaultPoint::kSetVoice,
     [](ISpVoice* voice, const std::string&) {
       CComPtr<ISpObjectToken> token;
       EXPECT_EQ(S_OK, FirstToken(&token));
       return voice->SetVoice(token);
     }},
    {"GetOutputStream", FaultPoint::kGetOutputStream,
     [](ISpVoice* voice, const std::string&) {
       CComPtr<ISpStreamFormat> stream;
       const HRESULT hr = voice->GetOutputStream(&stream);
       return FAILED(hr) && stream ? E_UNEXPECTED : hr;
     }},
    {"GetFormat", FaultPoint::kGetFormat,
     [](ISpVoice* voice, const std::string&) {
       CComPtr<ISpStreamFormat> stream;
       EXPECT_EQ(S_OK, voice->GetOutputStream(&stream));
       CSpStreamFormat format;
       // Writes straight into the fields of the new, still empty `format`, so no earlier record is
       // overwritten and its destructor frees the one received.
       return stream->GetFormat(&format.m_guidFormatId,
                                &format.m_pCoMemWaveFormatEx);
     }},
    {"CreateStream", FaultPoint::kCreateStream,
     [](ISpVoice*, const std::string&) {
       CComPtr<ISpStream> stream;
       return CreateStream(&stream);
     }},
    {"BindToFile", FaultPoint::kBindToFile,
     [](ISpVoice*, const std::string& path) {
       // Local to the call, so the stream is released on return and the next run can bind the same
       // path again. A stream that stayed bound would hold the file.
       CComPtr<ISpStream> stream;
       EXPECT_EQ(S_OK, CreateStream(&stream));
       return BindStream(stream, path);
     }},
    {"SetOutput", FaultPoint::kSetOutput,
     [](ISpVoice* voice, const std::string&) {
       return voice->SetOutput(nullptr, TRUE);
     }},
    {"Speak", FaultPoint::kSpeak,
     [](ISpVoice* voice, const std::string&) {
       return voice->Speak(u"x", SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
     }},
    {"WaitUntilDone", FaultPoint::kWaitUntilDone,
     [](ISpVoice* voice, const std::string&) {
       return voice->WaitUntilDone(INFINITE);
     }},
    {"LoadLibrary", FaultPoint::kLoadLibrary,
     [](ISpVoice*, const std::string&) {
       HMODULE module = LoadLibraryA("Soxr.DLL");
       // LoadLibraryA answers a handle and no HRESULT, so the injected status cannot come through.
       // Null is turned into E_FAIL, which the test expects for this point.
       if (module == nullptr) return E_FAIL;
       FreeLibrary(module);
       return S_OK;
     }},
};

class FaultTest : public SpeechTest {
 protected:
  void SetUp() override {
    SpeechTest::SetUp();
    // Comes after the base SetUp, because creating the voice needs a thread that has already
    // entered its apartment.
    ASSERT_EQ(S_OK,
              voice_.CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL));
  }
  void TearDown() override {
    // Released by hand before the base TearDown; the member's own destructor would run only after
    // it, when the fixture is already taken down.
    voice_.Release();
    SpeechTest::TearDown();
  }

  CComPtr<ISpVoice> voice_;  // a voice for the calls that need one
};

TEST_F(FaultTest, EachInjectedFailureSurfacesAsItsStatus) {
  const HRESULT kInjected = HRESULT(0x80041234);  // no real call answers it
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Clears the faults and call counts of the case before, so that the count at the end of the
    // loop starts from zero.
    platform_test::ResetPlatform();
    EXPECT_EQ(S_OK, c.call(voice_, wavePath_)) << "works without a fault";
    // Skips no call and fails one: the next call gets the injected status and the one after it
    // works again.
    platform_test::InjectFault(c.point, kInjected, 0, 1);
    const HRESULT failed = c.call(voice_, wavePath_);
    if (c.point == FaultPoint::kLoadLibrary)
      EXPECT_EQ(E_FAIL, failed);  // LoadLibraryA answers null
    else
      EXPECT_EQ(kInjected, failed);
    EXPECT_EQ(S_OK, c.call(voice_, wavePath_)) << "one failure only";
    // The clean call, the failed one and the repeat: a call that fails by injection is counted
    // too.
    EXPECT_EQ(3u, platform_test::CallCount(c.point));
  }
}

TEST_F(FaultTest, SkipCountsAndSuccessStatuses) {
  // Two reads of a value fail, the third reads it.
  CComPtr<ISpObjectToken> token;
  ASSERT_EQ(S_OK, FirstToken(&token));
  platform_test::InjectFault(FaultPoint::kGetStringValue, SPERR_NOT_FOUND, 0,
                             2);
  for (HRESULT expected : {SPERR_NOT_FOUND, SPERR_NOT_FOUND, S_OK}) {
    // Set to null for each read, so the check below shows that a value arrives with the success
    // and that none does with a failure.
    LPWSTR value = nullptr;
    EXPECT_EQ(expected, token->GetStringValue(nullptr, &value));
    EXPECT_EQ(SUCCEEDED(expected), value != nullptr);
    CoTaskMemFree(value);
  }
  EXPECT_EQ(3u, platform_test::CallCount(FaultPoint::kGetStringValue));

  // The third token fails to come; the first two come as usual.
  CComPtr<IEnumSpObjectTokens> tokens;
  ASSERT_EQ(S_OK, EnumVoiceTokens(&tokens));
  // Skips two calls and gives no number of failures; the fault then lasts, as both the third and
  // the fourth call fail. The Next made earlier by FirstToken does not use up the skip, because it
  // ran before the injection.
  platform_test::InjectFault(FaultPoint::kNext, E_FAIL, 2);
  for (HRESULT expected : {S_OK, S_OK, E_FAIL, E_FAIL}) {
    // Declared inside the loop, so each turn starts with an empty pointer and releases its token
    // at the end.
    CComPtr<ISpObjectToken> next;
    EXPECT_EQ(expected, tokens->Next(1, &next, nullptr));
    EXPECT_EQ(SUCCEEDED(expected), next != nullptr);
  }

  // A success status other than S_OK does the work and answers that status.
  platform_test::InjectFault(FaultPoint::kGetOutputStream, S_FALSE, 0, 1);
  CComPtr<ISpStreamFormat> stream;
  EXPECT_EQ(S_FALSE, voice_->GetOutputStream(&stream));
  EXPECT_TRUE(stream);

  // A failed bind leaves nothing behind; an unwritable place fails as such.
  CComPtr<ISpStream> file;
  ASSERT_EQ(S_OK, CreateStream(&file));
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),
            BindStream(file, "/nonexistent-dir/Temp.wav"));
  // The same stream object as in the failed bind, which therefore must have left it unbound. The
  // bind after this one is refused because the stream now has its file, even though the path is
  // the same.
  EXPECT_EQ(S_OK, BindStream(file, wavePath_));
  EXPECT_EQ(SPERR_ALREADY_INITIALIZED, BindStream(file, wavePath_));
}

}  // namespace
