#include "SpeechSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <new>

#include "EspeakProcess.h"
#include "EspeakText.h"
#include "StreamResampler.h"
#include "TestHooks.h"

namespace quelmara_platform {
namespace {

// How long the exit handler waits for a running synthesis to leave
// espeak-ng.
constexpr std::chrono::seconds kExitWait{2};

// Pause phonemes spoken, unheard, before every text. espeak-ng ends the
// phoneme list of each clause with two pause entries of which it fills only
// some fields; the others keep what an earlier, longer clause left at that
// place and lengthen the clause's final pause (by tens of milliseconds). A
// run of pauses first gives those places a pause's values, as in a freshly
// loaded library, so that a voice sounds the same whatever was spoken
// before. One clause, far below espeak-ng's clause limit.
constexpr int kResetPauses = 300;

// The synthesiser's state. Never destroyed: a request may still be inside
// espeak-ng on another thread while the process exits.
struct Synthesizer {
  std::mutex calls;                 // serialises this copy's calls
  std::mutex state;                 // guards the fields below
  std::condition_variable left;     // signalled when a call leaves espeak-ng
  bool started = false;             // StartEspeakOnce was called
  int nativeRate = 0;               // espeak-ng's rate in Hz, 0 when it failed
  bool inside = false;              // a call is using espeak-ng
  bool closed = false;              // the exit handler ran: no more speech
  std::atomic<bool> cancel{false};  // the running call is to stop
};

Synthesizer& TheSynthesizer() {
  static Synthesizer& synthesizer = *new Synthesizer;
  return synthesizer;
}

// What one call to espeak-ng hands to the output callback.
struct Speech {
  StreamResampler resampler;  // to the requested rate
  SampleSink* sink;           // where the samples go
  HRESULT status = S_OK;      // the first failure, S_OK while none
};

// espeak-ng's output callback. Nothing may be thrown through espeak-ng's C
// frames: every failure is caught, kept in the Speech and ends the
// synthesis (return 1). The pauses of the reset carry no Speech.
int OnSamples(short* wave, int count, espeak_EVENT* events) {
  if (TheSynthesizer().cancel.load()) {
    if (events != nullptr && events->user_data != nullptr)
      static_cast<Speech*>(events->user_data)->status = E_ABORT;
    return 1;
  }
  if (events == nullptr || events->user_data == nullptr) return 0;
  Speech& speech = *static_cast<Speech*>(events->user_data);
  if (FAILED(speech.status)) return 1;
  if (wave == nullptr || count <= 0) return 0;
  try {
    HRESULT injected;
    if (TakeFault(FaultPoint::kSynthesisAllocation, &injected))
      throw std::bad_alloc();
    speech.status =
        speech.resampler.Process(reinterpret_cast<const std::int16_t*>(wave),
                                 static_cast<size_t>(count), speech.sink);
  } catch (const std::bad_alloc&) {
    speech.status = E_OUTOFMEMORY;
  } catch (...) {
    speech.status = E_FAIL;
  }
  return FAILED(speech.status) ? 1 : 0;
}

// Runs from the exit list: stops a running synthesis and waits for it to
// leave espeak-ng, kExitWait at most. espeak-ng itself is left running to
// the end of the process (see EspeakProcess.h).
void CloseSynthesizer() {
  Synthesizer& synth = TheSynthesizer();
  std::unique_lock<std::mutex> lock(synth.state);
  synth.closed = true;
  synth.cancel.store(true);
  synth.left.wait_for(lock, kExitWait, [&synth] { return !synth.inside; });
}

// Selects `voice`: a language tag ("en-gb") by language, else a voice name.
bool SelectVoice(const std::string& voice) {
  espeak_VOICE wanted;
  std::memset(&wanted, 0, sizeof wanted);
  wanted.languages = voice.c_str();
  return espeak_SetVoiceByProperties(&wanted) == EE_OK ||
         espeak_SetVoiceByName(voice.c_str()) == EE_OK;
}

// Sets the speech parameters that embedded commands would change back to
// espeak-ng's defaults, the values of a freshly started espeak-ng, so that
// each text starts from them. Echo, tone and emphasis have no parameter:
// they stay as they are because no command ever reaches espeak-ng.
void ResetSpeechParameters() {
  for (const espeak_PARAMETER parameter :
       {espeakRATE, espeakVOLUME, espeakPITCH, espeakRANGE})
    espeak_SetParameter(parameter, espeak_GetParameter(parameter, 0), 0);
}

// Speaks the pauses that reset espeak-ng's phoneme list (see
// kResetPauses); the samples are dropped.
void ResetPhonemeList() {
  static const std::string& kPauses = *[] {
    auto* text = new std::string("[[");
    for (int i = 0; i < kResetPauses; ++i) *text += "_ ";
    *text += "]]";
    return text;
  }();
  espeak_Synth(kPauses.c_str(), kPauses.size() + 1, 0, POS_CHARACTER, 0,
               espeakCHARS_UTF8 | espeakPHONEMES, nullptr, nullptr);
}

// Marks the calling thread as using espeak-ng until destroyed; refused
// once the synthesiser is closed.
class InsideEspeak {
 public:
  explicit InsideEspeak(Synthesizer& synth) : synth_(synth) {
    std::lock_guard<std::mutex> lock(synth_.state);
    entered_ = !synth_.closed;
    synth_.inside = entered_;
  }
  ~InsideEspeak() {
    if (!entered_) return;
    {
      std::lock_guard<std::mutex> lock(synth_.state);
      synth_.inside = false;
    }
    synth_.left.notify_all();
  }
  InsideEspeak(const InsideEspeak&) = delete;
  InsideEspeak& operator=(const InsideEspeak&) = delete;

  // False when the synthesiser was closed: espeak-ng must not be used.
  bool Entered() const { return entered_; }

 private:
  Synthesizer& synth_;
  bool entered_ = false;
};

}  // namespace

HRESULT SynthesizeSpeech(const std::string& utf8Text,
                         const std::string& voiceName, unsigned sampleRate,
                         SampleSink* sink) {
  if (sampleRate == 0 || sink == nullptr) return E_INVALIDARG;
  Synthesizer& synth = TheSynthesizer();
  std::lock_guard<std::mutex> serial(synth.calls);
  const InsideEspeak inside(synth);
  if (!inside.Entered()) return E_ABORT;
  try {
    if (!synth.started) {
      synth.started = true;
      std::atexit(&CloseSynthesizer);
      synth.nativeRate = StartEspeakOnce();
    }
    if (synth.nativeRate == 0) return E_FAIL;
    // The callback and the settings are espeak-ng's, for the whole process:
    // another copy of this library may have set its own since the last call.
    espeak_SetSynthCallback(&OnSamples);
    if (!SelectVoice(voiceName.empty() ? "en" : voiceName))
      return SPERR_NOT_FOUND;
    ResetSpeechParameters();
    ResetPhonemeList();
    if (utf8Text.empty()) return S_OK;  // nothing to say: no samples at all
    const std::string text = EspeakPlainText(utf8Text);

    Speech speech;
    speech.sink = sink;
    HRESULT hr = speech.resampler.Start(static_cast<unsigned>(synth.nativeRate),
                                        sampleRate);
    if (FAILED(hr)) return hr;
    // No espeakSSML, no espeakPHONEMES and no command prefix: the text is
    // read as written.
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, &speech);
    if (FAILED(speech.status)) return speech.status;
    if (synth.cancel.load()) return E_ABORT;
    if (result != EE_OK) return E_FAIL;
    return speech.resampler.Finish(sink);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace quelmara_platform
