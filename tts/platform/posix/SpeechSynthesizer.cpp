#include "SpeechSynthesizer.h"

#include <espeak-ng/speak_lib.h>
#include <soxr.h>

#include <cstring>
#include <mutex>

namespace quelmara_platform {
namespace {

// The espeak-ng library, initialised once for the process and terminated
// at exit.
class Espeak {
 public:
  Espeak() {
    // DONT_EXIT: a missing data directory must fail, not end the process.
    sampleRate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                    espeakINITIALIZE_DONT_EXIT);
    if (sampleRate_ > 0) espeak_SetSynthCallback(&Espeak::Collect);
  }
  ~Espeak() {
    if (sampleRate_ > 0) espeak_Terminate();
  }
  Espeak(const Espeak&) = delete;
  Espeak& operator=(const Espeak&) = delete;

  // The library's output rate in Hz, or 0 when it failed to start.
  int SampleRate() const { return sampleRate_ > 0 ? sampleRate_ : 0; }

  // Synthesises `text` into *samples at SampleRate().
  HRESULT Speak(const std::string& text, const std::string& voice,
                std::vector<std::int16_t>* samples) {
    // A language tag ("en-gb") selects by language, else a voice name.
    espeak_VOICE wanted;
    std::memset(&wanted, 0, sizeof wanted);
    wanted.languages = voice.c_str();
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK &&
        espeak_SetVoiceByName(voice.c_str()) != EE_OK)
      return SPERR_NOT_FOUND;
    if (text.empty()) return S_OK;  // nothing to say: no samples at all
    // No espeakSSML and no espeakPHONEMES: the text is read as written.
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8, nullptr, samples);
    if (result != EE_OK) return E_FAIL;
    return espeak_Synchronize() == EE_OK ? S_OK : E_FAIL;
  }

 private:
  // Appends each block of samples to the vector given as user data.
  static int Collect(short* wave, int count, espeak_EVENT* events) {
    if (wave != nullptr && count > 0 && events != nullptr &&
        events->user_data != nullptr) {
      auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
      out->insert(out->end(), wave, wave + count);
    }
    return 0;  // go on
  }

  int sampleRate_ = 0;  // Hz, or negative on failure
};

std::mutex g_synthMutex;

// Converts mono 16-bit `in` from `inRate` to `outRate` Hz.
HRESULT Resample(const std::vector<std::int16_t>& in, unsigned inRate,
                 unsigned outRate, std::vector<std::int16_t>* out) {
  out->clear();
  if (in.empty()) return S_OK;
  if (inRate == outRate) {
    *out = in;
    return S_OK;
  }
  const size_t capacity =
      static_cast<size_t>(static_cast<double>(in.size()) * outRate / inRate) +
      64;
  out->resize(capacity);
  const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  size_t produced = 0;
  const soxr_error_t error =
      soxr_oneshot(inRate, outRate, 1, in.data(), in.size(), nullptr,
                   out->data(), out->size(), &produced, &io, &quality, nullptr);
  if (error != nullptr) {
    out->clear();
    return E_FAIL;
  }
  out->resize(produced);
  return S_OK;
}

}  // namespace

HRESULT SynthesizeSpeech(const std::string& utf8Text,
                         const std::string& voiceName, unsigned sampleRate,
                         std::vector<std::int16_t>* samples) {
  samples->clear();
  if (sampleRate == 0) return E_INVALIDARG;
  std::vector<std::int16_t> native;
  int nativeRate = 0;
  {
    std::lock_guard<std::mutex> lock(g_synthMutex);
    static Espeak espeak;
    nativeRate = espeak.SampleRate();
    if (nativeRate == 0) return E_FAIL;
    const HRESULT hr =
        espeak.Speak(utf8Text, voiceName.empty() ? "en" : voiceName, &native);
    if (FAILED(hr)) return hr;
  }
  return Resample(native, static_cast<unsigned>(nativeRate), sampleRate,
                  samples);
}

}  // namespace quelmara_platform
