// Requests of several threads at once through the JNI entry, each thread
// with a JNIEnv double of its own, as every Java thread has its own
// environment. The library serves them one after another: every answer is a
// whole WAV file of its own text's speech. Also built with ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EntryTest.h"
#include "FakeQuelmaraJniEnv.h"
#include "SpeechEngine.h"
#include "testing/PlatformTestApi.h"

extern "C" jbyteArray JNICALL Java_server_tts_Quelmara_verlomi(
    JNIEnv* env, jobject self, jstring text, jint format, jstring voice);

namespace entry_test {
namespace {

using Bytes = std::vector<jbyte>;
using platform_test::CallCount;
using platform_test::FaultPoint;

// Texts whose speech differs in length by far more than the speech of one
// text varies.
const char16_t* const kTexts[] = {
    u"one",
    u"one two three four",
    u"one two three four five six seven eight nine",
    u"one two three four five six seven eight nine ten eleven twelve "
    u"thirteen fourteen",
};
constexpr int kTextCount = sizeof kTexts / sizeof kTexts[0];

std::uint32_t Dword(const Bytes& bytes, size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// A complete WAV file as the platform writes it: both sizes match the
// file's length.
bool IsWholeWave(const Bytes& wave) {
  return wave.size() >= 46 &&
         std::string(wave.begin(), wave.begin() + 4) == "RIFF" &&
         Dword(wave, 4) == wave.size() - 8 &&
         Dword(wave, 42) == wave.size() - 46;
}

// One request of `text` through the entry with `jni`; empty for null.
Bytes Speak(FakeQuelmaraJniEnv& jni, const char16_t* text, jint format = 1) {
  jbyteArray result = Java_server_tts_Quelmara_verlomi(
      jni.env(), nullptr, jni.NewString(text), format, nullptr);
  return result == nullptr ? Bytes() : jni.Bytes(result);
}

// A thread of requests with COM initialised on it, as a caller must do.
class ComThread {
 public:
  template <class F>
  explicit ComThread(F body)
      : thread_([body] {
          const HRESULT hr = CoInitialize(nullptr);
          body();
          if (SUCCEEDED(hr)) CoUninitialize();
        }) {}
  ~ComThread() { thread_.join(); }

 private:
  std::thread thread_;
};

class ConcurrencyTest : public EntryTest {};

// Threads waiting for one another to start together.
class StartLine {
 public:
  explicit StartLine(int threads) : waiting_(threads) {}
  void Arrive() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (--waiting_ == 0) ready_.notify_all();
    ready_.wait(lock, [this] { return waiting_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  int waiting_;
};

TEST_F(ConcurrencyTest, RacingFirstRequestsBuildOneEngine) {
  constexpr int kThreads = 4;
  StartLine start(kThreads);
  std::vector<Bytes> answers(kThreads);
  {
    std::vector<std::unique_ptr<ComThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.push_back(std::make_unique<ComThread>([&, t] {
        FakeQuelmaraJniEnv jni;
        start.Arrive();
        answers[t] = Speak(jni, kTexts[t % kTextCount]);
      }));
    }
  }
  EXPECT_EQ(1u, CallCount(FaultPoint::kCreateVoice));
  for (const Bytes& answer : answers) EXPECT_TRUE(IsWholeWave(answer));
}

// Bytes by which the speech of one text may vary from one request to the
// next: espeak-ng starts its phonemes on its own pitch cycle, which carries
// over from request to request (a pitch period or two, 25 ms here).
constexpr double kLengthVariation = 400;

// Eight threads and the first one speak at once for a few seconds; each
// answer must be the speech of the thread's own text: its length lies
// within kLengthVariation or 1 % of that text spoken alone, whichever is
// more (the texts differ by far more).
TEST_F(ConcurrencyTest, OverlappingRequestsAreServedOneAfterAnother) {
  std::vector<size_t> alone(kTextCount);
  {
    FakeQuelmaraJniEnv jni;
    for (int i = 0; i < kTextCount; ++i) {
      const Bytes wave = Speak(jni, kTexts[i]);
      ASSERT_TRUE(IsWholeWave(wave)) << i;
      alone[i] = wave.size();
    }
  }
  constexpr int kThreads = 8;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  std::atomic<int> answered{0};
  std::atomic<int> wrong{0};
  std::atomic<int> withoutCom{0};          // requests of the thread without COM
  std::atomic<int> answeredWithoutCom{0};  // those that were answered
  auto requests = [&](int first, bool comThread) {
    FakeQuelmaraJniEnv jni;
    for (int i = first; std::chrono::steady_clock::now() < until; ++i) {
      const int text = i % kTextCount;
      // MP3 requests too: the encoder shares the engine's buffers.
      const bool mp3 = comThread && i % 3 == 0;
      const Bytes answer = Speak(jni, kTexts[text], mp3 ? 2 : 1);
      if (!comThread) {
        ++withoutCom;
        if (!answer.empty()) ++answeredWithoutCom;
        continue;
      }
      if (mp3) continue;
      ++answered;
      const double difference = std::abs(static_cast<double>(answer.size()) -
                                         static_cast<double>(alone[text]));
      if (!IsWholeWave(answer) ||
          difference > std::max(kLengthVariation, 0.01 * alone[text])) {
        if (++wrong < 5) {
          ADD_FAILURE() << "text " << text << ": " << answer.size()
                        << " bytes, alone " << alone[text]
                        << (IsWholeWave(answer) ? "" : ", not a whole WAV");
        }
      }
    }
  };
  {
    std::vector<std::unique_ptr<ComThread>> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.push_back(
          std::make_unique<ComThread>([&, t] { requests(t, true); }));
    }
    // A thread without COM gets nothing (null), and must harm no one.
    std::thread noCom([&] { requests(0, false); });
    requests(1, true);  // the first thread, which built the engine
    noCom.join();
  }
  EXPECT_GT(answered.load(), 2 * kThreads);
  EXPECT_EQ(0, wrong.load());
  EXPECT_GT(withoutCom.load(), 0);
  EXPECT_EQ(0, answeredWithoutCom.load()) << "of " << withoutCom.load();
}

}  // namespace
}  // namespace entry_test
