// Construction, state and destruction of the speech engine, run with the
// real encoder adapter on the library search path.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <thread>

#include "EngineTestSupport.h"

namespace engine_test {
namespace {

using platform_test::CallCount;
using platform_test::FaultPoint;
using platform_test::InjectFault;

class SpeechEngineTest : public EngineTest {};

// The number of the engine's encoder entry points that were found.
int EntriesFound(const CBladeFunctions& functions) {
  return (functions.m_pfnInitStream != nullptr) +
         (functions.m_pfnEncodeChunk != nullptr) +
         (functions.m_pfnDeinitStream != nullptr) +
         (functions.m_pfnCloseStream != nullptr);
}

// The WAV path that the engine derives from a host executable's file name.
std::string WavePathFor(const std::string& hostName) {
  platform_test::SetModuleFileName(hostName);
  CSpeechEngine engine;
  return CSpeechEngineTestPeer(engine).WavePath();
}

TEST_F(SpeechEngineTest, WavePathIsTheHostDirectoryAndTempWav) {
  // Names as long as the buffer allows: up to MAX_PATH - 1 bytes.
  const std::string longDir = "/" + std::string(MAX_PATH - 10, 'd') + "/";
  const struct {
    std::string host;
    std::string wave;
  } kCases[] = {
      {"/opt/app/bin/java", "/opt/app/bin/Temp.wav"},
      {"host.exe", "Temp.wav"},
      // Only '/' separates directories here: a backslash is part of a name.
      {"/srv/my\\host", "/srv/Temp.wav"},
      {"/srv/x\\y/host", "/srv/x\\y/Temp.wav"},
      {"C:\\srv\\bin\\host.exe", "Temp.wav"},
      {longDir + "a.exe", longDir + "Temp.wav"},
      {longDir + "abcdefg", longDir + "Temp.wav"},  // MAX_PATH - 1 bytes
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.wave, WavePathFor(c.host)) << c.host;
  }
}

TEST_F(SpeechEngineTest, WavePathOfTheRealExecutableIsBesideIt) {
  platform_test::SetModuleFileName(std::nullopt);
  char exe[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof(exe) - 1), 0);
  const std::string self = exe;
  CSpeechEngine& engine = NewEngine();
  EXPECT_EQ(self.substr(0, self.rfind('/') + 1) + "Temp.wav",
            CSpeechEngineTestPeer(engine).WavePath());
}

// A host name of MAX_PATH bytes or more comes back cut to the buffer; a
// directory taken from it would be wrong, so no request ever writes or
// answers.
TEST_F(SpeechEngineTest, HostNameCutShortFailsEveryRequest) {
  const std::string longDir = dir_ + "/" + std::string(MAX_PATH, 'n');
  for (const std::string& host :
       {std::string(dir_ + "/" + std::string(MAX_PATH - 1 - dir_.size(), 'h')),
        longDir + "/host.exe"}) {
    ASSERT_GE(host.size(), static_cast<size_t>(MAX_PATH));
    platform_test::SetModuleFileName(host);
    CSpeechEngine& engine = NewEngine();
    CSpeechEngineTestPeer peer(engine);
    EXPECT_EQ("", peer.WavePath());
    ASSERT_NE(nullptr, peer.Voice());
    for (BYTE format : {FORMAT_WAV, FORMAT_MP3}) {
      const Answer answer = Request(engine, "hello", format);
      EXPECT_FALSE(answer.ok);
      EXPECT_EQ(nullptr, answer.data);
      EXPECT_EQ(0, answer.length);
      EXPECT_FALSE(peer.Bound());
    }
    EXPECT_EQ(0u, CallCount(FaultPoint::kGetOutputStream));
    EXPECT_EQ(0u, CallCount(FaultPoint::kCreateStream));
  }
}

TEST_F(SpeechEngineTest, FreshEngineHoldsItsInitialState) {
  CSpeechEngine& engine = NewEngine();
  CSpeechEngineTestPeer peer(engine);
  EXPECT_NE(nullptr, peer.Voice());
  EXPECT_EQ(FORMAT_WAV, peer.Format());
  EXPECT_EQ(WavePath(), peer.WavePath());
  EXPECT_FALSE(peer.Bound());
  EXPECT_EQ(nullptr, peer.Mp3Data());
  EXPECT_EQ(nullptr, peer.WaveData());
  EXPECT_TRUE(IsEqualGUID(GUID_NULL, peer.StreamFormat().FormatId()));
  EXPECT_EQ(nullptr, peer.StreamFormat().WaveFormatExPtr());
  EXPECT_EQ(nullptr, peer.FileStream());
  EXPECT_EQ(nullptr, peer.PrevStream());
  EXPECT_EQ(0, engine.GetErrorText().GetLength());
  EXPECT_NE(nullptr, peer.Encoder());
  EXPECT_EQ(4, EntriesFound(peer.EncoderFunctions()));
  EXPECT_EQ(1u, CallCount(FaultPoint::kSetInterest));
}

TEST_F(SpeechEngineTest, SetOutputFormatStoresTheCodeAndErrorTextIsACopy) {
  CSpeechEngine& engine = NewEngine();
  CSpeechEngineTestPeer peer(engine);
  for (BYTE code : {BYTE{2}, BYTE{0}, BYTE{1}, BYTE{3}, BYTE{255}}) {
    engine.SetOutputFormat(code);
    EXPECT_EQ(code, peer.Format());
  }
  // A failed voice selection stores its error text.
  InjectFault(FaultPoint::kGetCount, E_FAIL);
  EXPECT_FALSE(engine.SelectVoice("Microsoft Sam"));
  CString copy = engine.GetErrorText();
  EXPECT_STREQ("Error to voice count", copy);
  copy = "changed";
  EXPECT_STREQ("Error to voice count", engine.GetErrorText());
}

TEST_F(SpeechEngineTest, FailedSetInterestLeavesTheVoiceUsable) {
  InjectFault(FaultPoint::kSetInterest, E_FAIL);
  CSpeechEngine& engine = NewEngine();
  ASSERT_NE(nullptr, Peer().Voice());
  const Answer answer = Request(engine, "hello", FORMAT_WAV);
  EXPECT_TRUE(answer.ok);
  EXPECT_GT(answer.length, 46);
}

// Runs `body` on a new thread of its own, so that its COM state starts
// empty, and waits for it.
template <class Body>
void OnFreshThread(Body body) {
  std::thread thread(body);
  thread.join();
}

// True when the calling thread can create COM objects, that is, has COM
// initialised.
bool ThreadHasCom() {
  CComPtr<ISpStream> stream;
  return SUCCEEDED(
      stream.CoCreateInstance(CLSID_SpStream, nullptr, SPEECH_CLASS_CONTEXT));
}

// Every request of an engine without a voice answers nothing.
void ExpectNoRequestAnswers(CSpeechEngine& engine) {
  for (BYTE format : {FORMAT_WAV, FORMAT_MP3}) {
    const Answer answer = Request(engine, "hello", format);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(nullptr, answer.data);
    EXPECT_EQ(0, answer.length);
  }
}

// A thread in the multithreaded apartment refuses the engine's
// CoInitialize: no voice, every request null, and the engine leaves the
// thread's own COM use alone when it is destroyed.
TEST_F(SpeechEngineTest, RefusedCoInitializeIsNotBalancedByTheEngine) {
  OnFreshThread([] {
    ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    {
      CSpeechEngine engine;
      EXPECT_EQ(nullptr, CSpeechEngineTestPeer(engine).Voice());
      ExpectNoRequestAnswers(engine);
    }
    EXPECT_TRUE(ThreadHasCom());
    CoUninitialize();
    EXPECT_FALSE(ThreadHasCom());
  });
}

TEST_F(SpeechEngineTest, FailedCoInitializeLeavesNoVoice) {
  InjectFault(FaultPoint::kCoInitialize, E_UNEXPECTED);
  OnFreshThread([] {
    CSpeechEngine engine;
    EXPECT_EQ(nullptr, CSpeechEngineTestPeer(engine).Voice());
    ExpectNoRequestAnswers(engine);
  });
}

// On a thread already in a single-threaded apartment the engine's
// CoInitialize answers S_FALSE, a success that the destructor balances.
TEST_F(SpeechEngineTest, ThreadAlreadyInAnApartmentBuildsNormally) {
  OnFreshThread([this] {
    ASSERT_EQ(S_OK, CoInitialize(nullptr));
    {
      CSpeechEngine engine;
      ASSERT_NE(nullptr, CSpeechEngineTestPeer(engine).Voice());
      const Answer answer = Request(engine, "hello", FORMAT_WAV);
      EXPECT_TRUE(answer.ok);
      EXPECT_EQ(ReadFileBytes(WavePath()).size(),
                static_cast<size_t>(answer.length));
    }
    EXPECT_TRUE(ThreadHasCom());
    CoUninitialize();
    EXPECT_FALSE(ThreadHasCom());
  });
}

// Without the voice object the engine still ends the COM use it began.
TEST_F(SpeechEngineTest, FailedVoiceCreationLeavesNoVoice) {
  InjectFault(FaultPoint::kCreateVoice, REGDB_E_CLASSNOTREG);
  OnFreshThread([] {
    {
      CSpeechEngine engine;
      EXPECT_EQ(nullptr, CSpeechEngineTestPeer(engine).Voice());
      EXPECT_TRUE(ThreadHasCom());
      ExpectNoRequestAnswers(engine);
    }
    EXPECT_FALSE(ThreadHasCom());
  });
}

TEST_F(SpeechEngineTest, WithoutTheEncoderLibraryMp3RequestsGiveTheWavBytes) {
  InjectFault(FaultPoint::kLoadLibrary, E_FAIL);
  CSpeechEngine& engine = NewEngine();
  CSpeechEngineTestPeer peer(engine);
  EXPECT_EQ(nullptr, peer.Encoder());
  EXPECT_EQ(0, EntriesFound(peer.EncoderFunctions()));
  const Answer answer = Request(engine, "hello", FORMAT_MP3);
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(peer.WaveData(), answer.data);
  EXPECT_EQ(ReadFileBytes(WavePath()).size(),
            static_cast<size_t>(answer.length));
  EXPECT_EQ(nullptr, peer.Mp3Data());
}

// The voice and the encoder library are set up once per engine; later
// requests reuse them.
TEST_F(SpeechEngineTest, RequestsBuildNothingAgain) {
  CSpeechEngine& engine = NewEngine();
  const HMODULE encoder = Peer().Encoder();
  ISpVoice* voice = Peer().Voice();
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Request(engine, "hi", FORMAT_MP3).ok);
  }
  EXPECT_EQ(1u, CallCount(FaultPoint::kLoadLibrary));
  EXPECT_EQ(1u, CallCount(FaultPoint::kCreateVoice));
  EXPECT_EQ(1u, CallCount(FaultPoint::kCoInitialize));
  EXPECT_EQ(encoder, Peer().Encoder());
  EXPECT_EQ(voice, Peer().Voice());
}

// Destruction frees both buffers and the format record and releases every
// reference (the fixture's leak check), but leaves the encoder loaded.
TEST_F(SpeechEngineTest, DestructionReleasesAllButTheEncoderLibrary) {
  CSpeechEngine& engine = NewEngine();
  ASSERT_TRUE(Request(engine, "hello", FORMAT_MP3).ok);
  ASSERT_NE(nullptr, Peer().WaveData());
  ASSERT_NE(nullptr, Peer().Mp3Data());
  ASSERT_NE(nullptr, Peer().PrevStream());
  engine_.reset();
  void* encoder = dlopen("liblame_enc.so", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(nullptr, encoder);
  if (encoder != nullptr) dlclose(encoder);
}

// An engine destroyed while its output is bound gives the voice its output
// back first, so the file stream completes "Temp.wav".
TEST_F(SpeechEngineTest, DestructionWhileBoundUnbinds) {
  NewEngine();
  Peer().BindOutputFile();
  ASSERT_TRUE(Peer().Bound());
  engine_.reset();
  const std::vector<BYTE> wave = ReadFileBytes(WavePath());
  ASSERT_EQ(46u, wave.size());
  EXPECT_EQ(0, std::memcmp(wave.data(), "RIFF", 4));
  EXPECT_EQ(0, DescriptorsOn(WavePath()));
}

}  // namespace
}  // namespace engine_test
