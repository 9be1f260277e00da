/*
 * Speaks text by running the synthesizer to its end inside Speak and passing the samples to the
 * current output. SetVoice and SetOutput choose the token and the stream beforehand; without them
 * the first installed voice and a discarding device are used. The output is held twice, as a
 * counted reference in output_ and as the AudioSink view of the same object in sink_, and the two
 * must change together. Speak leaves its outcome in spoken_, which WaitUntilDone reports.
 */
#include "SpVoice.h"

#include <cstdint>
#include <new>
#include <vector>

#include "ComFactories.h"
#include "TestHooks.h"
#include "SpAudioOut.h"
#include "SpeechSynthesizer.h"
#include "Utf16.h"
#include "VoiceRegistry.h"

namespace quelmara_platform {
namespace {

// A mask is valid when it is empty or carries both check bits.
bool IsValidInterest(ULONGLONG mask) {
  // SPFEI(SPEI_VISEME) sets bits 8, 30 and 33 and passes; bit 8 alone is refused.
  return mask == 0 || (mask & SPFEI_FLAGCHECK) == SPFEI_FLAGCHECK;
}

// Hands the synthesised samples to the voice's output in its format: as
// they stand for mono on a little-endian host (they are the stream's bytes
// already), else packed in one pass, each sample once for every channel.
class OutputSamples final : public SampleSink {
 public:
  OutputSamples(AudioSink* output, unsigned channels)
      : output_(output), channels_(channels == 0 ? 1 : channels) {}

  HRESULT TakeSamples(const std::int16_t* samples, size_t count) override {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (channels_ == 1)
      return output_->WriteAudio(samples,
                                 static_cast<ULONG>(count * sizeof *samples));
#endif
    // For stereo, the samples 5 and 7 become 5, 5, 7, 7, which is 8 bytes. The buffer is a member
    // so that later blocks can reuse its memory.
    packed_.resize(count * channels_);
    std::uint16_t* at = packed_.data();
    for (size_t i = 0; i < count; ++i) {
      std::uint16_t value = static_cast<std::uint16_t>(samples[i]);
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
      // WAVE data is little-endian, so a big-endian host swaps the bytes: 0x1234 becomes 0x3412.
      value = static_cast<std::uint16_t>((value >> 8) | (value << 8));
#endif
      for (unsigned c = 0; c < channels_; ++c) *at++ = value;
    }
    return output_->WriteAudio(
        packed_.data(),
        static_cast<ULONG>(packed_.size() * sizeof(std::uint16_t)));
  }

 private:
  // Not owned: the object lives only during one Speak, while the voice keeps the output
  // referenced.
  AudioSink* output_;                  // the voice's output
  unsigned channels_;                  // channels of its format
  std::vector<std::uint16_t> packed_;  // little-endian samples, all channels
};

}  // namespace

HRESULT SpVoice::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISpEventSource, &IID_ISpVoice}, riid,
                  ppv);
}

HRESULT SpVoice::SetInterest(ULONGLONG eventInterest,
                             ULONGLONG queuedInterest) {
  HRESULT status;
  if (InjectedFailure(FaultPoint::kSetInterest, &status)) return status;
  // The last test refuses queued events that are not also events of interest. On refusal both old
  // masks stay in force.
  if (!IsValidInterest(eventInterest) || !IsValidInterest(queuedInterest) ||
      (queuedInterest & ~eventInterest) != 0)
    return E_INVALIDARG;
  interest_ = eventInterest;
  queuedInterest_ = queuedInterest;
  return status;
}

bool SpVoice::UseDefaultOutput() {
  SpAudioOut* device = new (std::nothrow) SpAudioOut();
  if (device == nullptr) return false;
  // Attach takes over the reference the new object was created with; a plain assignment would add
  // a second one and leak the device.
  output_.Attach(device);
  sink_ = device;
  return true;
}

HRESULT SpVoice::SetOutput(IUnknown* output, BOOL /*allowFormatChanges*/) {
  HRESULT status;
  if (InjectedFailure(FaultPoint::kSetOutput, &status)) return status;
  if (output == nullptr) return UseDefaultOutput() ? status : E_OUTOFMEMORY;
  CComPtr<ISpStreamFormat> stream;
  if (FAILED(output->QueryInterface(IID_ISpStreamFormat,
                                    reinterpret_cast<void**>(&stream))))
    return E_INVALIDARG;
  // The voice writes through AudioSink, which COM cannot query for, so a C++ cast finds it. A
  // foreign stream that lacks this base is refused, and the previous output stays.
  AudioSink* sink = dynamic_cast<AudioSink*>(stream.p);
  if (sink == nullptr) return E_INVALIDARG;
  output_ = stream;
  sink_ = sink;
  return status;
}

HRESULT SpVoice::GetOutputStream(ISpStreamFormat** stream) {
  if (stream == nullptr) return E_POINTER;
  *stream = nullptr;
  HRESULT status;
  if (InjectedFailure(FaultPoint::kGetOutputStream, &status)) return status;
  // The default device is made on first need, here or in Speak, and then kept, so the caller gets
  // the stream that later speech goes to.
  if (!output_ && !UseDefaultOutput()) return E_OUTOFMEMORY;
  output_.CopyTo(stream);
  return status;
}

HRESULT SpVoice::SetVoice(ISpObjectToken* token) {
  HRESULT status;
  if (InjectedFailure(FaultPoint::kSetVoice, &status)) return status;
  if (token == nullptr) {
    token_.Release();
    return status;
  }
  // Speak needs the espeak voice name, which the COM interface does not offer, so only this
  // platform's own token class is accepted.
  SpObjectToken* ours = dynamic_cast<SpObjectToken*>(token);
  if (ours == nullptr) return E_INVALIDARG;
  token_ = ours;
  return status;
}

std::string SpVoice::EspeakVoice() const {
  if (token_) return token_->Voice().espeakVoice;
  // The default voice is looked up at each Speak and not stored. With no voices installed, the
  // name passed on is empty.
  const std::vector<InstalledVoice> voices = InstalledVoices();
  return voices.empty() ? std::string() : voices.front().espeakVoice;
}

HRESULT SpVoice::Speak(LPCWSTR text, DWORD flags, ULONG* streamNumber) {
  if (streamNumber != nullptr) *streamNumber = 0;
  // Forgets the previous outcome, so WaitUntilDone does not repeat an old failure. A call refused
  // before synthesis leaves S_OK here and reports its error only through its own result.
  spoken_ = S_OK;
  HRESULT status;
  if (InjectedFailure(FaultPoint::kSpeak, &status)) return status;
  // Null text with the purge flag is a plain request to empty the queue. Nothing is ever queued
  // here, so it succeeds without work.
  if (text == nullptr)
    return (flags & SPF_PURGEBEFORESPEAK) != 0 ? status : E_INVALIDARG;
  if ((flags & SPF_IS_FILENAME) != 0) return E_NOTIMPL;
  if (!output_ && !UseDefaultOutput()) return E_OUTOFMEMORY;

  WAVEFORMATEX format;
  // SetOutput accepts a file stream before it is bound; such a stream is first refused here, as it
  // has no format yet.
  if (!sink_->SinkFormat(&format)) return SPERR_UNINITIALIZED;
  try {
    OutputSamples output(sink_, format.nChannels);
    spoken_ = SynthesizeSpeech(Utf16ToUtf8(text), EspeakVoice(),
                               format.nSamplesPerSec, &output);
    // Completing the file within the call lets a failure there reach the caller of Speak; the
    // stream's destructor could not report it.
    if (SUCCEEDED(spoken_)) spoken_ = sink_->CompleteAudio();
  } catch (const std::bad_alloc&) {
    spoken_ = E_OUTOFMEMORY;
  }
  if (FAILED(spoken_)) return spoken_;
  // Failed calls return above, so they use up no stream number.
  ++streams_;
  if (streamNumber != nullptr) *streamNumber = streams_;
  return status;
}

HRESULT SpVoice::WaitUntilDone(ULONG /*timeoutMs*/) {
  // Speak has already done all the work: answer how it ended.
  HRESULT status;
  if (InjectedFailure(FaultPoint::kWaitUntilDone, &status)) return status;
  // A failed synthesis is reported again on each wait until the next Speak resets it.
  return FAILED(spoken_) ? spoken_ : status;
}

HRESULT CreateSpVoice(REFIID riid, void** ppv) {
  return CreateComObject<SpVoice>(riid, ppv);
}

}  // namespace quelmara_platform
