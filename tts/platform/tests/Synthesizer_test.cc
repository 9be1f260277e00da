// The synthesiser as a server needs it: samples streamed in pieces, the
// same speech whatever came before, a clean end after running out of
// memory, no sound server, and a clean exit while it speaks.
#include <sys/socket.h>
#include <sys/un.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "SpeechTestSupport.h"
#include "posix/SpeechSynthesizer.h"

namespace {

using platform_test::FaultPoint;
using quelmara_platform::SampleSink;
using quelmara_platform::SynthesizeSpeech;

// Keeps every sample and the size of the largest piece.
class Collected : public SampleSink {
 public:
  HRESULT TakeSamples(const std::int16_t* samples, size_t count) override {
    all.insert(all.end(), samples, samples + count);
    largest = std::max(largest, count);
    ++pieces;
    if (onPiece) onPiece();
    return S_OK;
  }
  std::vector<std::int16_t> all;  // every sample so far
  size_t largest = 0;             // samples in the largest piece
  size_t pieces = 0;              // pieces taken
  void (*onPiece)() = nullptr;    // called after each piece
};

// Root mean square of samples [begin, end).
double Rms(const std::vector<std::int16_t>& s, size_t begin, size_t end) {
  double sum = 0;
  for (size_t i = begin; i < end && i < s.size(); ++i)
    sum += double(s[i]) * s[i];
  return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
}

// The same sentence as samples at 8 kHz with `voice`.
std::vector<std::int16_t> Speak(const std::string& text,
                                const std::string& voice = "en-us") {
  Collected out;
  EXPECT_EQ(S_OK, SynthesizeSpeech(text, voice, 8000, &out));
  return out.all;
}

const char kSentence[] = "Hello world. This is a speech test.";

// Samples of difference allowed between two renderings of one text: the
// library keeps its pitch flutter running from one text to the next, which
// moves the end of voiced sounds by a sample or two.
constexpr long kLengthSlack = 8;

long Difference(size_t a, size_t b) {
  return std::labs(static_cast<long>(a) - static_cast<long>(b));
}

class SynthesizerTest : public ::testing::Test {
 protected:
  void TearDown() override { platform_test::ResetPlatform(); }
};

TEST_F(SynthesizerTest, SamplesArriveInPiecesWhileSpeaking) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += kSentence + std::string(" ");
  Collected out;
  ASSERT_EQ(S_OK, SynthesizeSpeech(text, "en-us", 8000, &out));
  EXPECT_GT(out.all.size(), 8000u * 30);  // over half a minute of speech
  EXPECT_GT(out.pieces, 100u);
  EXPECT_LE(out.largest, 4096u);
}

TEST_F(SynthesizerTest, AVoiceSpeaksTheSameWhateverCameBefore) {
  const std::vector<std::int16_t> before = Speak(kSentence);
  const std::vector<std::int16_t> again = Speak(kSentence);
  Speak("Guten Tag, wie geht es Ihnen heute? Das Wetter ist sch\xC3\xB6n.",
        "de");
  const std::vector<std::int16_t> after = Speak(kSentence);
  ASSERT_GT(before.size(), 8000u);
  EXPECT_LE(Difference(before.size(), again.size()), kLengthSlack);
  EXPECT_LE(Difference(before.size(), after.size()), kLengthSlack);
}

TEST_F(SynthesizerTest, RunningOutOfMemoryEndsOnlyThatSpeech) {
  const std::vector<std::int16_t> fresh = Speak(kSentence);
  ASSERT_GT(fresh.size(), 8000u);
  const std::string interrupted =
      "This text is cut off by an allocation failure after a few pieces, and "
      "nothing of it may be heard in the request after it.";
  const unsigned calls =
      platform_test::CallCount(FaultPoint::kSynthesisAllocation);
  platform_test::InjectFault(FaultPoint::kSynthesisAllocation, E_OUTOFMEMORY, 5,
                             1);
  Collected cut;
  EXPECT_EQ(E_OUTOFMEMORY, SynthesizeSpeech(interrupted, "en-us", 8000, &cut));
  // Stopped at the failing piece.
  EXPECT_EQ(calls + 6,
            platform_test::CallCount(FaultPoint::kSynthesisAllocation));
  // The next text: its own length, and its quiet start.
  const std::vector<std::int16_t> next = Speak(kSentence);
  EXPECT_LE(Difference(fresh.size(), next.size()), kLengthSlack);
  EXPECT_NEAR(Rms(fresh, 0, 80), Rms(next, 0, 80), 50.0);
}

TEST_F(SynthesizerTest, WriteFailureOfTheSinkStopsTheSpeech) {
  struct Failing : SampleSink {
    HRESULT TakeSamples(const std::int16_t*, size_t) override {
      return ++calls == 3 ? STG_E_WRITEFAULT : S_OK;
    }
    int calls = 0;
  } sink;
  EXPECT_EQ(STG_E_WRITEFAULT,
            SynthesizeSpeech(kSentence, "en-us", 8000, &sink));
  EXPECT_EQ(3, sink.calls);
}

// Speaks once with PULSE_SERVER naming a socket that this process listens
// on, and exits 0 when no connection came (a connection is closed at once
// so that the client gives up).
void SpeakWithASoundServerListening() {
  const std::string path =
      "/tmp/quelmara_pulse_" + std::to_string(getpid()) + ".sock";
  const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  unlink(path.c_str());
  if (server < 0 ||
      bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) !=
          0 ||
      listen(server, 4) != 0)
    std::exit(2);
  setenv("PULSE_SERVER", ("unix:" + path).c_str(), 1);
  std::atomic<bool> done{false};
  HRESULT spoken = E_FAIL;
  std::thread speaker([&] {
    Collected out;
    spoken = SynthesizeSpeech("one", "en-us", 8000, &out);
    done = true;
  });
  int connections = 0;
  for (;;) {
    pollfd ready{server, POLLIN, 0};
    const bool finished = done.load();
    if (poll(&ready, 1, finished ? 0 : 20) > 0) {
      const int client = accept(server, nullptr, nullptr);
      if (client >= 0) {
        ++connections;
        close(client);
      }
    } else if (finished) {
      break;
    }
  }
  speaker.join();
  unlink(path.c_str());
  std::fprintf(stderr, "%d connections, Speak 0x%08X\n", connections,
               static_cast<unsigned>(spoken));
  std::exit(connections == 0 && spoken == S_OK ? 0 : 1);
}

TEST_F(SynthesizerTest, NoSoundServerIsContacted) {
  // A process of its own: espeak-ng starts once per process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(SpeakWithASoundServerListening(), ::testing::ExitedWithCode(0),
              "0 connections, Speak 0x00000000");
}

// What the speaking thread of ExitWhileSpeaking got.
std::atomic<HRESULT> g_speakerResult{S_FALSE};
std::atomic<bool> g_speaking{false};

// Runs after the synthesiser's exit handler (registered before it): the
// running speech was stopped, and speech is refused from now on.
void CheckAfterExitHandlers() {
  for (int i = 0; i < 200 && g_speakerResult.load() == S_FALSE; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Collected late;
  const HRESULT refused = SynthesizeSpeech("late", "en-us", 8000, &late);
  std::fprintf(stderr, "running 0x%08X, later 0x%08X\n",
               static_cast<unsigned>(g_speakerResult.load()),
               static_cast<unsigned>(refused));
  std::fflush(stderr);
  _exit(g_speakerResult.load() == E_ABORT && refused == E_ABORT &&
                late.all.empty()
            ? 0
            : 1);
}

// Calls exit() while another thread is in the middle of a long speech.
void ExitWhileSpeaking() {
  std::atexit(&CheckAfterExitHandlers);
  std::thread([] {
    std::string text;
    for (int i = 0; i < 200; ++i) text += kSentence + std::string(" ");
    Collected out;
    out.onPiece = [] { g_speaking = true; };
    g_speakerResult = SynthesizeSpeech(text, "en-us", 8000, &out);
  }).detach();
  while (!g_speaking.load())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::exit(0);
}

TEST_F(SynthesizerTest, ExitWhileSpeakingEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int run = 0; run < 5; ++run) {
    EXPECT_EXIT(ExitWhileSpeaking(), ::testing::ExitedWithCode(0),
                "running 0x80004004, later 0x80004004");
  }
}

}  // namespace
