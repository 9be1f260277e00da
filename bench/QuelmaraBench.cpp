// Measures the speech engine of Quelmara: the MP3 step as a multiple of real
// time on 8 kHz mono speech (target: at least 300 times real time), the
// engine's own work per request beyond the speech synthesis itself (binding
// the output, unbinding, reading the file back) as a share of the request
// (target: at most 5 %), with "Temp.wav" beside the program and on a memory
// file system, and the same share counted from the JNI entry (the text
// conversion, the voice selection and the returned array included) for
// texts of 1, 10 and 1,000 words, and the write part of a 1,000-word
// request (the file stream's write calls and their time). Prints the
// figures at the end.
//
// "Temp.wav" is written beside this program; the encoder adapter is found
// through the program's run path.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FakeQuelmaraJniEnv.h"
#include "SpeechEngineTestPeer.h"
#include "posix/SampleSink.h"
#include "posix/SpeechSynthesizer.h"
#include "testing/PlatformTestApi.h"
#include "testing/WriteCalls.h"

extern "C" jbyteArray JNICALL Java_server_tts_Quelmara_verlomi(
    JNIEnv* env, jobject self, jstring text, jint format, jstring voice);

namespace {

using Clock = std::chrono::steady_clock;

// A request of ordinary length: a few seconds of speech.
const char kSentence[] =
    "Your parcel has left the depot and will arrive tomorrow morning "
    "between eight and ten o'clock.";

// Bytes per second of the WAV file: 8,000 16-bit mono samples.
constexpr double kWaveBytesPerSecond = 16000.0;
// Bytes of the WAV header before the samples.
constexpr double kWaveHeaderBytes = 46.0;

// The engine, built once as the library builds it on the first request,
// with "Temp.wav" beside this program.
CSpeechEngine& Engine() {
  static CSpeechEngine engine;
  return engine;
}

// A second engine whose host directory lies on a memory file system, where
// creating and truncating "Temp.wav" costs next to nothing: what remains is
// the engine's own work without the disk's. Null where there is no such
// file system.
CSpeechEngine* MemoryEngine() {
  static CSpeechEngine* engine = [] {
    if (access("/dev/shm", W_OK) != 0)
      return static_cast<CSpeechEngine*>(nullptr);
    platform_test::SetModuleFileName(std::string("/dev/shm/quelmara_bench_") +
                                     std::to_string(getpid()) + "/host");
    const std::string dir =
        std::string("/dev/shm/quelmara_bench_") + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    CSpeechEngine* built = new CSpeechEngine();
    platform_test::SetModuleFileName(std::nullopt);
    return built;
  }();
  return engine;
}

// Removes the memory engine's directory at exit.
void RemoveMemoryEngineFiles() {
  const std::string dir =
      std::string("/dev/shm/quelmara_bench_") + std::to_string(getpid());
  unlink((dir + "/Temp.wav").c_str());
  rmdir(dir.c_str());
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Results for the summary; negative until measured.
double g_mp3RealTime = -1;           // seconds of speech encoded per second
double g_engineShare[2] = {-1, -1};  // engine's own work / whole request,
                                     // on disk and in memory
std::map<int, double> g_entryShare;  // the same from the JNI entry, by words
double g_writeCalls = -1;            // write calls of a 1,000-word request
double g_writeSeconds = -1;          // and the time they and completing take

// Speaks `text` into "Temp.wav" once; answers the seconds of speech in it,
// or a negative value when speaking failed.
double SpeakOnce(const std::string& text) {
  BYTE* data = nullptr;
  LONG length = 0;
  Engine().SetOutputFormat(FORMAT_WAV);
  if (!Engine().Synthesize(text.c_str(), &data, &length)) return -1;
  return (length - kWaveHeaderBytes) / kWaveBytesPerSecond;
}

// The MP3 step alone on about half a minute of speech.
void BM_Mp3Step(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 6; ++i) text += std::string(kSentence) + " ";
  const double speech = SpeakOnce(text);
  CSpeechEngineTestPeer peer(Engine());
  if (speech <= 0 || peer.Encoder() == nullptr) {
    state.SkipWithError("no speech or no encoder library");
    return;
  }
  Clock::duration spent{};
  for (auto _ : state) {
    BYTE* data = nullptr;
    LONG length = 0;
    const Clock::time_point start = Clock::now();
    const bool ok = peer.EncodeWaveToMp3(&data, &length);
    spent += Clock::now() - start;
    if (!ok) {
      state.SkipWithError("MP3 step failed");
      return;
    }
    benchmark::DoNotOptimize(data);
  }
  g_mp3RealTime = speech * state.iterations() / Seconds(spent);
  state.counters["speech_s"] = speech;
  state.counters["x_real_time"] = g_mp3RealTime;
}
BENCHMARK(BM_Mp3Step)->Unit(benchmark::kMillisecond);

// One WAV request in its phases, as SpeakToWave runs them: binding, speech
// synthesis, unbinding and the read-back. Argument 0: "Temp.wav" beside
// this program; 1: on the memory file system.
void BM_RequestPhases(benchmark::State& state) {
  const int where = static_cast<int>(state.range(0));
  CSpeechEngine* measured = where == 0 ? &Engine() : MemoryEngine();
  if (measured == nullptr) {
    state.SkipWithError("no memory file system");
    return;
  }
  CSpeechEngineTestPeer peer(*measured);
  const CString text(kSentence);
  BSTR wide = text.AllocSysString();
  if (peer.Voice() == nullptr || wide == nullptr) {
    SysFreeString(wide);
    state.SkipWithError("no voice");
    return;
  }
  Clock::duration engine{};
  Clock::duration total{};
  CFile file;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    peer.BindOutputFile();
    const Clock::time_point t1 = Clock::now();
    peer.Voice()->Speak(wide, SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
    peer.Voice()->WaitUntilDone(INFINITE);
    const Clock::time_point t2 = Clock::now();
    peer.UnbindOutputFile();
    BYTE* data = nullptr;
    LONG length = 0;
    const bool ok = peer.ReadWaveFile(file, &data, &length);
    const Clock::time_point t3 = Clock::now();
    if (!ok) {
      state.SkipWithError("request failed");
      break;
    }
    engine += (t1 - t0) + (t3 - t2);
    total += t3 - t0;
  }
  SysFreeString(wide);
  if (total.count() == 0) return;
  g_engineShare[where] = Seconds(engine) / Seconds(total);
  state.counters["engine_us"] =
      1e6 * Seconds(engine) / static_cast<double>(state.iterations());
  state.counters["engine_pct"] = 100.0 * g_engineShare[where];
}
BENCHMARK(BM_RequestPhases)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Whole requests through the engine's public operation, for comparison.
void BM_Request(benchmark::State& state) {
  const BYTE format = static_cast<BYTE>(state.range(0));
  for (auto _ : state) {
    BYTE* data = nullptr;
    LONG length = 0;
    Engine().SetOutputFormat(format);
    if (!Engine().Synthesize(kSentence, &data, &length)) {
      state.SkipWithError("request failed");
      break;
    }
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_Request)
    ->Arg(FORMAT_WAV)
    ->Arg(FORMAT_MP3)
    ->Unit(benchmark::kMillisecond);

// `count` words of ordinary text, taken in turn from a sentence.
std::u16string Words(int count) {
  static const char16_t* const kWords[] = {
      u"your",  u"parcel", u"has",    u"left",     u"the",     u"depot",
      u"and",   u"will",   u"arrive", u"tomorrow", u"morning", u"between",
      u"eight", u"and",    u"ten",    u"o'clock"};
  const int kCount = static_cast<int>(sizeof kWords / sizeof kWords[0]);
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += u' ';
    text += kWords[i % kCount];
  }
  return text;
}

// Seconds that the voice needs to speak `text` into a file stream bound to
// `path`: the synthesis alone, binding and completing the file excluded.
// Negative when it could not be measured.
double SynthesisSeconds(const std::u16string& text, const std::string& path) {
  CComPtr<ISpVoice> voice;
  CComPtr<ISpStream> stream;
  CSpStreamFormat format;
  const CString ansiPath(path.c_str());
  BSTR widePath = ansiPath.AllocSysString();
  const bool ready = SUCCEEDED(voice.CoCreateInstance(CLSID_SpVoice)) &&
                     SUCCEEDED(stream.CoCreateInstance(CLSID_SpStream)) &&
                     SUCCEEDED(format.AssignFormat(SPSF_8kHz16BitMono)) &&
                     SUCCEEDED(stream->BindToFile(
                         widePath, SPFM_CREATE_ALWAYS, &format.m_guidFormatId,
                         format.m_pCoMemWaveFormatEx, SPFEI_ALL_EVENTS)) &&
                     SUCCEEDED(voice->SetOutput(stream, TRUE));
  SysFreeString(widePath);
  if (!ready) return -1;
  const Clock::time_point start = Clock::now();
  const HRESULT hr = voice->Speak(reinterpret_cast<LPCWSTR>(text.c_str()),
                                  SPF_ASYNC | SPF_IS_NOT_XML, nullptr);
  voice->WaitUntilDone(INFINITE);
  const double seconds = Seconds(Clock::now() - start);
  return SUCCEEDED(hr) ? seconds : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Whole WAV requests through the JNI entry, each round's request between
// two runs of the same text's synthesis alone: the engine's own share of a
// request is what the entry takes beyond the mean of the two, as a median
// over the rounds (a drift of the machine's speed cancels out). The first
// request (which builds the engine) is not counted.
void BM_EntryShare(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  const std::u16string text = Words(words);
  const std::string synthesisPath = "quelmara_bench_synthesis.wav";
  std::vector<double> shares;
  double entrySeconds = 0;
  bool warm = false;
  for (auto _ : state) {
    FakeQuelmaraJniEnv jni;
    jstring javaText = jni.NewString(text);
    jstring javaVoice = jni.NewString(u"Microsoft Sam");
    if (!warm) {
      Java_server_tts_Quelmara_verlomi(jni.env(), nullptr, javaText, 1,
                                       javaVoice);
      warm = true;
    }
    const double before = SynthesisSeconds(text, synthesisPath);
    const Clock::time_point start = Clock::now();
    jbyteArray result = Java_server_tts_Quelmara_verlomi(
        jni.env(), nullptr, javaText, 1, javaVoice);
    const double entry = Seconds(Clock::now() - start);
    const double after = SynthesisSeconds(text, synthesisPath);
    const double synthesis = (before + after) / 2;
    if (result == nullptr || before < 0 || after < 0) {
      state.SkipWithError("request failed");
      break;
    }
    shares.push_back((entry - synthesis) / entry);
    entrySeconds += entry;
  }
  std::remove(synthesisPath.c_str());
  if (shares.empty()) return;
  g_entryShare[words] = Median(shares);
  state.counters["request_ms"] =
      1e3 * entrySeconds / static_cast<double>(shares.size());
  state.counters["engine_pct"] = 100.0 * g_entryShare[words];
}
BENCHMARK(BM_EntryShare)
    ->Arg(1)
    ->Iterations(41)
    ->Arg(10)
    ->Iterations(41)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryShare)
    ->Arg(1000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The samples of one synthesis in the pieces that the synthesiser hands
// to the voice's output.
class RecordedSpeech final : public quelmara_platform::SampleSink {
 public:
  HRESULT TakeSamples(const std::int16_t* samples, size_t count) override {
    pieces_.emplace_back(samples, samples + count);
    return S_OK;
  }
  const std::vector<std::vector<std::int16_t>>& Pieces() const {
    return pieces_;
  }

 private:
  std::vector<std::vector<std::int16_t>> pieces_;
};

// The write part of a 1,000-word request: the pieces of its speech,
// synthesised and recorded once beforehand, written into a file stream on
// a file in the working directory as the voice writes them, and the stream
// then released, which completes the file as the engine's unbinding does.
// Binding the file is not counted.
void BM_StreamWrites(benchmark::State& state) {
  Engine();  // COM on this thread, as for the requests
  const std::u16string text = Words(1000);
  RecordedSpeech speech;
  if (FAILED(quelmara_platform::SynthesizeSpeech(
          std::string(text.begin(), text.end()),
          platform_test::BuiltInVoices().front().espeakVoice, 8000, &speech))) {
    state.SkipWithError("no speech");
    return;
  }
  const std::string path = "quelmara_bench_writes.wav";
  const CString ansiPath(path.c_str());
  BSTR widePath = ansiPath.AllocSysString();
  CSpStreamFormat format;
  format.AssignFormat(SPSF_8kHz16BitMono);
  std::vector<double> seconds;
  double calls = 0;
  for (auto _ : state) {
    CComPtr<ISpStream> stream;
    if (FAILED(stream.CoCreateInstance(CLSID_SpStream)) ||
        FAILED(stream->BindToFile(
            widePath, SPFM_CREATE_ALWAYS, &format.m_guidFormatId,
            format.m_pCoMemWaveFormatEx, SPFEI_ALL_EVENTS))) {
      state.SkipWithError("file stream not bound");
      break;
    }
    const long callsBefore = platform_test::WriteCallsSoFar();
    const Clock::time_point start = Clock::now();
    bool written = true;
    for (const std::vector<std::int16_t>& piece : speech.Pieces()) {
      written =
          written &&
          SUCCEEDED(stream->Write(
              piece.data(), static_cast<ULONG>(piece.size() * sizeof piece[0]),
              nullptr));
    }
    stream.Release();
    seconds.push_back(Seconds(Clock::now() - start));
    calls +=
        static_cast<double>(platform_test::WriteCallsSoFar() - callsBefore);
    if (!written) {
      state.SkipWithError("write failed");
      break;
    }
  }
  SysFreeString(widePath);
  std::remove(path.c_str());
  if (seconds.empty()) return;
  g_writeCalls = calls / static_cast<double>(seconds.size());
  g_writeSeconds = Median(seconds);
  state.counters["pieces"] = static_cast<double>(speech.Pieces().size());
  state.counters["write_calls"] = g_writeCalls;
  state.counters["write_ms"] = 1e3 * g_writeSeconds;
}
BENCHMARK(BM_StreamWrites)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  if (g_mp3RealTime > 0) {
    std::printf(
        "MP3 step: %.0f times real time on 8 kHz mono speech "
        "(target: at least 300)\n",
        g_mp3RealTime);
  } else {
    std::printf("MP3 step: not measured\n");
  }
  const char* const kWhere[] = {"Temp.wav beside this program",
                                "Temp.wav on the memory file system"};
  for (int where = 0; where < 2; ++where) {
    if (g_engineShare[where] >= 0) {
      std::printf(
          "Engine's own work beyond synthesis: %.2f %% of a request, "
          "%s (target: at most 5 %%)\n",
          100.0 * g_engineShare[where], kWhere[where]);
    } else {
      std::printf("Engine's own work beyond synthesis, %s: not measured\n",
                  kWhere[where]);
    }
  }
  for (const auto& [words, share] : g_entryShare) {
    std::printf(
        "Engine's own work from the JNI entry, %d word(s): %.2f %% "
        "of a request (median of its rounds)\n",
        words, 100.0 * share);
  }
  if (g_writeCalls >= 0) {
    std::printf(
        "Write part of a 1,000-word request: %.0f write calls, %.2f ms "
        "(median of its rounds)\n",
        g_writeCalls, 1e3 * g_writeSeconds);
  }
  RemoveMemoryEngineFiles();
  return 0;
}
