// The speech request entry with a JNIEnv test double, on the stand-in speech
// platform and the real encoder adapter. CTest runs every test in a process
// of its own, so each one starts before the engine is built; the host
// executable, and so "Temp.wav", lies in a scratch directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EntryTest.h"
#include "FakeQuelmaraJniEnv.h"
#include "MessageBoxRecorder.h"
#include "NewFailure.h"
#include "SpeechEngine.h"
#include "SpeechEngineTestPeer.h"
#include "testing/PlatformTestApi.h"

extern "C" jbyteArray JNICALL Java_server_tts_Quelmara_verlomi(
    JNIEnv* env, jobject self, jstring text, jint format, jstring voice);

namespace entry_test {
namespace {

using platform_test::CallCount;
using platform_test::FaultPoint;
using platform_test::InjectFault;
using Bytes = std::vector<jbyte>;

bool IsWave(const Bytes& bytes) {
  return bytes.size() > 46 &&
         std::string(bytes.begin(), bytes.begin() + 4) == "RIFF";
}

// An MPEG audio frame header at the start.
bool IsMp3(const Bytes& bytes) {
  return bytes.size() > 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
}

// The number of 16-bit samples after the 46-byte header of a WAV answer.
size_t Samples(const Bytes& wave) {
  return wave.size() > 46 ? (wave.size() - 46) / 2 : 0;
}

// A WAV file without samples.
bool IsHeaderOnly(const Bytes& wave) {
  return wave.size() == 46 &&
         std::string(wave.begin(), wave.begin() + 4) == "RIFF";
}

class JniEntryTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    ClearMessageBoxes();
  }
  void TearDown() override {
    EXPECT_EQ(0, jni_.Misuses());
    EXPECT_EQ(0, jni_.OutstandingChars());
    EntryTest::TearDown();
  }

  // A Java string of the double, or null.
  jstring Str(const std::optional<std::u16string>& units) {
    return units ? jni_.NewString(*units) : nullptr;
  }
  // One request through the entry.
  jbyteArray Call(jstring text, jint format, jstring voice) {
    return Java_server_tts_Quelmara_verlomi(jni_.env(), nullptr, text, format,
                                            voice);
  }
  // The bytes of one request; empty for a null answer.
  Bytes Speak(const std::optional<std::u16string>& text, jint format = 1,
              const std::optional<std::u16string>& voice = std::nullopt) {
    jbyteArray result = Call(Str(text), format, Str(voice));
    if (result == nullptr) return {};
    Bytes bytes = jni_.Bytes(result);
    EXPECT_EQ(jni_.LastNewArrayLength(), static_cast<jsize>(bytes.size()));
    return bytes;
  }
  // The bytes of "Temp.wav" beside the host.
  Bytes TempWav() const {
    std::ifstream in(dir_ + "/Temp.wav", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in),
                 std::istreambuf_iterator<char>());
  }

  FakeQuelmaraJniEnv jni_;
};

TEST_F(JniEntryTest, FirstRequestWithFormat2AnswersMp3) {
  EXPECT_TRUE(IsMp3(Speak(u"hello", 2)));
}

TEST_F(JniEntryTest, OnlyTheLowEightBitsOfTheFormatCount) {
  const struct {
    jint format;
    bool mp3;
  } kCases[] = {{0, false},        {1, false},   {3, false},
                {255, false},      {-1, false},  {2, true},
                {258, true},       {-254, true}, {0x7FFFFF01, false},
                {0x7FFFFF02, true}};
  for (const auto& c : kCases) {
    const Bytes bytes = Speak(u"one two", c.format);
    if (c.mp3) {
      EXPECT_TRUE(IsMp3(bytes)) << c.format;
    } else {
      EXPECT_TRUE(IsWave(bytes)) << c.format;
      // The whole file as the platform wrote it, header included.
      EXPECT_EQ(TempWav(), bytes) << c.format;
    }
  }
}

TEST_F(JniEntryTest, ArrayHoldsExactlyTheEngineBytes) {
  const Bytes wave = Speak(u"seven", 1);
  ASSERT_TRUE(IsWave(wave));
  EXPECT_EQ(TempWav(), wave);
  const Bytes mp3 = Speak(u"seven", 2);
  ASSERT_TRUE(IsMp3(mp3));
  // The encoder is deterministic: the same file encoded again gives the
  // same bytes.
  CSpeechEngine engine;
  BYTE* data = nullptr;
  LONG length = 0;
  ASSERT_EQ(dir_ + "/Temp.wav", CSpeechEngineTestPeer(engine).WavePath());
  ASSERT_TRUE(CSpeechEngineTestPeer(engine).EncodeWaveToMp3(&data, &length));
  EXPECT_EQ(Bytes(data, data + length), mp3);
  EXPECT_EQ(jni_.NewByteArrayCalls(), jni_.SetByteArrayRegionCalls());
}

// The voice name shows exactly what the conversion made of a string: the
// request selects a voice (SetVoice is called) only when the converted name
// equals an installed description.
TEST_F(JniEntryTest, StringsConvertUpToTheirLengthAndFirstNul) {
  std::vector<platform_test::InstalledVoice> voices =
      platform_test::BuiltInVoices();
  voices.push_back({u"Voice ?", {}, "en-us"});
  voices.push_back({u"Caf\u00e9 a B", {}, "en-us"});
  platform_test::InstallVoices(voices);
  const struct {
    std::u16string voice;
    bool selects;
  } kCases[] = {
      // The double hands out the characters without a terminator, followed
      // by guard units: reading past the length would add them to the name.
      {u"Microsoft Sam", true},
      {std::u16string(u"Microsoft Sam\0junk", 18), true},
      {std::u16string(u"\0Microsoft Sam", 14), true},  // empty: stock voice
      {u"Microsoft Sa", false},
      // No mapping in the code page: the default character '?'.
      {u"Voice \u4e2d", true},
      {u"Voice \U0001F600", false},  // a surrogate pair: two '?'
      {u"Voice X", false},
      // Best fits: the base letter, the ASCII form of a full-width letter.
      {u"caf\u00e9 \u0101 \uFF22", true},
      {u"caf\u00e9 \u0101 \u00df", false},
  };
  for (const auto& c : kCases) {
    const unsigned before = CallCount(FaultPoint::kSetVoice);
    EXPECT_TRUE(IsWave(Speak(u"x", 1, c.voice)));
    EXPECT_EQ(c.selects ? before + 1 : before,
              CallCount(FaultPoint::kSetVoice));
  }
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_EQ(jni_.GetStringCharsCalls(), jni_.ReleaseStringCharsCalls());
}

// The speech's length shows the text that was spoken (espeak-ng varies it
// by a few samples from one run to the next).
TEST_F(JniEntryTest, TextIsSpokenUpToItsFirstNul) {
  const size_t hello = Samples(Speak(u"hello"));
  const size_t helloWorld = Samples(Speak(u"hello world"));
  ASSERT_GT(hello, 1000u);
  ASSERT_GT(helloWorld, hello + hello / 2);
  EXPECT_NEAR(hello, Samples(Speak(std::u16string(u"hello\0world", 11))),
              hello / 10);
  // Full-width letters speak as their ASCII forms.
  EXPECT_NEAR(hello, Samples(Speak(u"\uFF48\uFF45\uFF4C\uFF4C\uFF4F")),
              hello / 10);
  // A null text is an empty one, and no JNI call is made for it.
  EXPECT_EQ(0u, Samples(Speak(u"")));
  const int charsCalls = jni_.GetStringCharsCalls();
  const Bytes none = Speak(std::nullopt);
  EXPECT_TRUE(IsHeaderOnly(none));
  EXPECT_EQ(charsCalls, jni_.GetStringCharsCalls());
}

TEST_F(JniEntryTest, NullEmptyAndBlankVoicesSpeakWithTheStockVoice) {
  // The stock voice installed second: only it matches the empty name.
  platform_test::InstallVoices(
      {{u"British English", {}, "en-gb"}, {u"Microsoft Sam", {}, "en-us"}});
  const std::optional<std::u16string> kVoices[] = {std::nullopt, u"", u" \t ",
                                                   u"microsoft sam"};
  for (const auto& voice : kVoices) {
    const unsigned before = CallCount(FaultPoint::kSetVoice);
    EXPECT_TRUE(IsWave(Speak(u"good morning", 1, voice)));
    EXPECT_EQ(before + 1, CallCount(FaultPoint::kSetVoice));
  }
  // Without the stock voice the empty name selects nothing.
  platform_test::InstallVoices({{u"British English", {}, "en-gb"}});
  const unsigned before = CallCount(FaultPoint::kSetVoice);
  EXPECT_TRUE(IsWave(Speak(u"good morning", 1, std::nullopt)));
  EXPECT_EQ(before, CallCount(FaultPoint::kSetVoice));
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(JniEntryTest, FailedSelectionShowsItsBoxAndTheRequestGoesOn) {
  InjectFault(FaultPoint::kGetCount, E_FAIL);
  EXPECT_TRUE(IsWave(Speak(u"still spoken", 1, u"British English")));
  const std::vector<MessageBox> boxes = MessageBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Error to voice count", boxes[0].text);
  EXPECT_EQ(HostPath(), boxes[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), boxes[0].type);
}

// The box waits for a click: no lock of the library may be held meanwhile,
// or every other request would wait for that click too.
TEST_F(JniEntryTest, OtherRequestsAreServedWhileTheBoxIsShown) {
  ASSERT_TRUE(IsWave(Speak(u"first")));
  InjectFault(FaultPoint::kGetCount, E_FAIL, 0, 1);
  bool servedMeanwhile = false;
  WhileBoxIsShown([&servedMeanwhile] {
    auto other = std::async(std::launch::async, [] {
      const HRESULT hr = CoInitialize(nullptr);
      FakeQuelmaraJniEnv jni;
      jbyteArray result = Java_server_tts_Quelmara_verlomi(
          jni.env(), nullptr, jni.NewString(u"meanwhile"), 1, nullptr);
      if (SUCCEEDED(hr)) CoUninitialize();
      return result != nullptr;
    });
    servedMeanwhile =
        other.wait_for(std::chrono::seconds(30)) == std::future_status::ready &&
        other.get();
  });
  EXPECT_TRUE(IsWave(Speak(u"box", 1, u"British English")));
  WhileBoxIsShown(nullptr);
  ASSERT_EQ(1u, MessageBoxes().size());
  EXPECT_TRUE(servedMeanwhile);
}

TEST_F(JniEntryTest, NothingProducedAnswersNullWithoutAnArray) {
  const FaultPoint kPoints[] = {FaultPoint::kCreateStream,
                                FaultPoint::kBindToFile,
                                FaultPoint::kGetOutputStream};
  for (FaultPoint point : kPoints) {
    InjectFault(point, E_FAIL);
    EXPECT_EQ(nullptr, Call(Str(u"hello"), 1, nullptr));
    EXPECT_EQ(nullptr, Call(Str(u"hello"), 2, nullptr));
    InjectFault(point, S_OK, 0, 0);
  }
  EXPECT_EQ(0, jni_.NewByteArrayCalls());
  // The engine stays usable.
  EXPECT_TRUE(IsWave(Speak(u"hello")));
}

TEST_F(JniEntryTest, NoVoiceObjectAnswersNull) {
  InjectFault(FaultPoint::kCreateVoice, E_FAIL);
  EXPECT_EQ(nullptr, Call(Str(u"hello"), 1, Str(u"Microsoft Sam")));
  EXPECT_EQ(nullptr, Call(Str(u"hello"), 2, nullptr));
  EXPECT_EQ(0u, CallCount(FaultPoint::kSetVoice));
  EXPECT_EQ(0, jni_.NewByteArrayCalls());
}

TEST_F(JniEntryTest, FailedNewByteArrayAnswersNullAtOnce) {
  jni_.FailNewByteArray(true);
  EXPECT_EQ(nullptr, Call(Str(u"hello"), 1, nullptr));
  EXPECT_EQ(1, jni_.NewByteArrayCalls());
  EXPECT_GT(jni_.LastNewArrayLength(), 46);
  EXPECT_EQ(0, jni_.SetByteArrayRegionCalls());
  EXPECT_TRUE(jni_.ExceptionPending());
}

// Without the characters the JVM has an exception pending: the request ends
// with null and makes no further JNI call, the text's characters given back.
TEST_F(JniEntryTest, MissingCharactersEndTheRequest) {
  for (int failing : {1, 2}) {
    FakeQuelmaraJniEnv jni;
    jni.FailGetStringCharsFrom(failing);
    EXPECT_EQ(nullptr, Java_server_tts_Quelmara_verlomi(
                           jni.env(), nullptr, jni.NewString(u"text"), 1,
                           jni.NewString(u"Microsoft Sam")));
    EXPECT_EQ(failing, jni.GetStringCharsCalls());
    EXPECT_EQ(0, jni.NewByteArrayCalls());
    EXPECT_EQ(0, jni.OutstandingChars());
    EXPECT_EQ(0, jni.Misuses());
  }
}

TEST_F(JniEntryTest, OutOfMemoryAnswersNullAndLaterRequestsWork) {
  // The engine itself cannot be allocated: the next request builds it.
  jstring hi = Str(u"hi");
  FailNextAllocationOf(sizeof(CSpeechEngine));
  EXPECT_EQ(nullptr, Call(hi, 1, nullptr));
  EXPECT_EQ(1u, RefusedAllocations());
  EXPECT_TRUE(IsWave(Speak(u"hi")));
  // The copy of a text of 1000 units cannot be allocated: its characters
  // are still given back.
  jstring longText = Str(std::u16string(1000, u'a'));
  FailNextAllocationOf(1001 * sizeof(WCHAR));
  EXPECT_EQ(nullptr, Call(longText, 1, nullptr));
  EXPECT_EQ(2u, RefusedAllocations());
  EXPECT_TRUE(IsWave(Speak(u"hi")));
}

// On a thread without COM the selection fails and so does the speech step:
// the request answers null at once and the engine stays usable.
TEST_F(JniEntryTest, RequestOnAThreadWithoutComDoesNotBlock) {
  ASSERT_TRUE(IsWave(Speak(u"first")));
  auto other = std::async(std::launch::async, [this] {
    return Call(Str(u"other thread"), 1, nullptr);
  });
  ASSERT_EQ(std::future_status::ready,
            other.wait_for(std::chrono::seconds(30)));
  EXPECT_EQ(nullptr, other.get());
  const std::vector<MessageBox> boxes = MessageBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("Error to enumerate voices", boxes[0].text);
  EXPECT_TRUE(IsWave(Speak(u"first")));
}

// The first request registers the engine's destruction on the exit list:
// at exit, the engine has released every object before a handler
// registered earlier runs.
void ExpectNothingLiveAtExit() {
  const bool clean = platform_test::LiveComObjects() == 0 &&
                     platform_test::LiveTaskMemBlocks() == 0;
  _exit(clean ? 0 : 3);
}

TEST_F(JniEntryTest, EngineIsDestroyedFromTheExitList) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit(ExpectNothingLiveAtExit);
        FakeQuelmaraJniEnv jni;
        jbyteArray result = Java_server_tts_Quelmara_verlomi(
            jni.env(), nullptr, jni.NewString(u"bye"), 1, nullptr);
        if (result == nullptr || platform_test::LiveComObjects() == 0) {
          _exit(4);  // nothing spoken, or no engine objects to see freed
        }
        std::exit(7);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace entry_test
