#include "SpVoice.h"

#include <new>
#include <vector>

#include "ComFactories.h"
#include "FaultInjection.h"
#include "SpAudioOut.h"
#include "SpeechSynthesizer.h"
#include "Utf16.h"
#include "VoiceRegistry.h"

namespace quelmara_platform {
namespace {

using platform_test::FaultPoint;

// A mask is valid when it is empty or carries both check bits.
bool IsValidInterest(ULONGLONG mask) {
  return mask == 0 || (mask & SPFEI_FLAGCHECK) == SPFEI_FLAGCHECK;
}

// The samples as little-endian bytes, each repeated for every channel.
std::vector<unsigned char> PcmBytes(const std::vector<std::int16_t>& samples,
                                    unsigned channels) {
  std::vector<unsigned char> bytes;
  bytes.reserve(samples.size() * 2 * channels);
  for (const std::int16_t sample : samples) {
    const auto value = static_cast<std::uint16_t>(sample);
    for (unsigned c = 0; c < channels; ++c) {
      bytes.push_back(static_cast<unsigned char>(value & 0xFF));
      bytes.push_back(static_cast<unsigned char>(value >> 8));
    }
  }
  return bytes;
}

}  // namespace

HRESULT SpVoice::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISpEventSource, &IID_ISpVoice}, riid,
                  ppv);
}

HRESULT SpVoice::SetInterest(ULONGLONG eventInterest,
                             ULONGLONG queuedInterest) {
  HRESULT status;
  if (InjectedFailure(FaultPoint::kSetInterest, &status)) return status;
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
  SpObjectToken* ours = dynamic_cast<SpObjectToken*>(token);
  if (ours == nullptr) return E_INVALIDARG;
  token_ = ours;
  return status;
}

std::string SpVoice::EspeakVoice() const {
  if (token_) return token_->Voice().espeakVoice;
  const std::vector<platform_test::InstalledVoice> voices = InstalledVoices();
  return voices.empty() ? std::string() : voices.front().espeakVoice;
}

HRESULT SpVoice::Speak(LPCWSTR text, DWORD flags, ULONG* streamNumber) {
  if (streamNumber != nullptr) *streamNumber = 0;
  HRESULT status;
  if (InjectedFailure(FaultPoint::kSpeak, &status)) return status;
  if (text == nullptr)
    return (flags & SPF_PURGEBEFORESPEAK) != 0 ? status : E_INVALIDARG;
  if ((flags & SPF_IS_FILENAME) != 0) return E_NOTIMPL;
  if (!output_ && !UseDefaultOutput()) return E_OUTOFMEMORY;

  WAVEFORMATEX format;
  if (!sink_->SinkFormat(&format)) return SPERR_UNINITIALIZED;
  std::vector<std::int16_t> samples;
  const HRESULT hr = SynthesizeSpeech(Utf16ToUtf8(text), EspeakVoice(),
                                      format.nSamplesPerSec, &samples);
  if (FAILED(hr)) return hr;
  const std::vector<unsigned char> bytes = PcmBytes(samples, format.nChannels);
  const HRESULT written =
      sink_->WriteAudio(bytes.data(), static_cast<ULONG>(bytes.size()));
  if (FAILED(written)) return written;
  ++streams_;
  if (streamNumber != nullptr) *streamNumber = streams_;
  return status;
}

HRESULT SpVoice::WaitUntilDone(ULONG /*timeoutMs*/) {
  // Speak has already done all the work.
  HRESULT status;
  InjectedFailure(FaultPoint::kWaitUntilDone, &status);
  return status;
}

HRESULT CreateSpVoice(REFIID riid, void** ppv) {
  return CreateComObject<SpVoice>(riid, ppv);
}

}  // namespace quelmara_platform

namespace platform_test {

std::optional<std::u16string> SelectedVoiceDescription(ISpVoice* voice) {
  auto* ours = dynamic_cast<quelmara_platform::SpVoice*>(voice);
  if (ours == nullptr || ours->Token() == nullptr) return std::nullopt;
  return ours->Token()->Voice().description;
}

}  // namespace platform_test
