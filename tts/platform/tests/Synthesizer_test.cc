// The synthesiser as a server needs it: samples streamed in pieces, the
// same speech whatever came before, embedded commands spoken rather than
// obeyed, a clean end after running out of memory, no sound server, and a
// clean exit while it speaks.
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

TEST_F(SynthesizerTest, ResampledSpeechKeepsItsEnd) {
  // At espeak-ng's own rate the samples pass through; at 8 kHz they go
  // through the resampler, whose filter gives its last samples (some 58 ms)
  // only when the speech ends.
  constexpr unsigned kEspeakRate = 22050;
  Collected native;
  ASSERT_EQ(S_OK, SynthesizeSpeech(kSentence, "en-us", kEspeakRate, &native));
  const std::vector<std::int16_t> resampled = Speak(kSentence);
  ASSERT_GT(native.all.size(), size_t{kEspeakRate});
  EXPECT_NEAR(double(native.all.size()) * 8000 / kEspeakRate,
              double(resampled.size()), double(kLengthSlack));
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

// How one speech sounds: its length in samples and its loudness.
struct Sound {
  size_t length;
  double rms;
};

Sound Measure(const std::string& text, const std::string& voice) {
  const std::vector<std::int16_t> samples = Speak(text, voice);
  return {samples.size(), Rms(samples, 0, samples.size())};
}

// Samples of difference allowed between two renderings of one text after
// different texts: the pitch cycle that espeak-ng carries over moves the
// end of the speech by up to a pitch period or two, some 25 ms.
constexpr long kCarriedPitchSlack = 200;

// Empty when `actual` sounds like `expected` (length within
// kCarriedPitchSlack, loudness within 10 %), else what differs.
std::string Compare(const Sound& expected, const Sound& actual) {
  if (Difference(expected.length, actual.length) <= kCarriedPitchSlack &&
      std::fabs(actual.rms - expected.rms) <= 0.1 * expected.rms)
    return std::string();
  char text[120];
  std::snprintf(text, sizeof text, "%zu samples at rms %.0f, not %zu at %.0f",
                actual.length, actual.rms, expected.length, expected.rms);
  return text;
}

// Each command letter espeak-ng knows (P S A R H T I V Y M U B F), some in
// relative form, with values that would change the speech.
const char* const kCommands[] = {"99P", "0P",  "20S", "+90S", "1A",  "-90A",
                                 "99R", "80H", "3T",  "1I",   "Vde", "1V",
                                 "18Y", "1M",  "1U",  "B1",   "1B",  "3F"};

// A command prefix and what it must be heard as: U+0001 as a word gap, and
// its overlong UTF-8 forms, which espeak-ng's decoder reads as U+0001 too,
// as U+FFFD for each byte.
struct Prefix {
  std::string bytes;
  std::string heard;
};
const std::string kFffd = "\xEF\xBF\xBD";
const Prefix kPrefixes[] = {{"\x01", " "},
                            {"\xC0\x81", kFffd + kFffd},
                            {"\xE0\x80\x81", kFffd + kFffd + kFffd}};

// In a fresh process: speaks every command alone and inside a sentence,
// each followed by plain requests in two voices, and exits 0 when each
// request sounded as it does in a fresh process (the first requests) and
// each command as the text it must be heard as. Prints every difference.
void SpeakCommandsThenPlainText() {
  const std::string voices[] = {"en-us", "de"};
  const std::string plain[] = {kSentence, "Guten Tag, wie geht es Ihnen?"};
  Sound fresh[2];
  for (int v = 0; v < 2; ++v) fresh[v] = Measure(plain[v], voices[v]);
  int cases = 0;
  int failures = 0;
  auto check = [&failures](const std::string& what, const std::string& diff) {
    if (diff.empty()) return;
    ++failures;
    std::fprintf(stderr, "%s: %s\n", what.c_str(), diff.c_str());
  };
  for (const Prefix& prefix : kPrefixes) {
    for (const char* command : kCommands) {
      for (const bool alone : {true, false}) {
        const std::string before = alone ? "" : "The quick brown ";
        const std::string after = alone ? "" : " fox jumps over the lazy dog.";
        const std::string what = std::string(alone ? "alone " : "mixed ") +
                                 std::to_string(&prefix - kPrefixes) + " " +
                                 command;
        ++cases;
        const Sound heard =
            Measure(before + prefix.heard + command + after, "en-us");
        const Sound spoken =
            Measure(before + prefix.bytes + command + after, "en-us");
        check(what, Compare(heard, spoken));
        for (int v = 0; v < 2; ++v)
          check(what + ", then " + voices[v],
                Compare(fresh[v], Measure(plain[v], voices[v])));
      }
    }
  }
  std::fprintf(stderr, "%d cases, %d differences\n", cases, failures);
  std::exit(failures == 0 ? 0 : 1);
}

TEST_F(SynthesizerTest, EmbeddedCommandsAreSpokenNeverObeyed) {
  // A process of its own: the plain requests must sound as they do in a
  // freshly started one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(SpeakCommandsThenPlainText(), ::testing::ExitedWithCode(0),
              "cases, 0 differences");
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
