/*
 * Stands in for a sound device: writes report success and the bytes go nowhere. GetFormat
 * describes the stream to COM callers, while SinkFormat tells the voice which rate and channel
 * count to produce for WriteAudio. Both describe the same format, so they have to change together.
 */
#include "SpAudioOut.h"

#include "../SpStreamFormat.h"
#include "TestHooks.h"

namespace quelmara_platform {

HRESULT SpAudioOut::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISequentialStream, &IID_ISpStreamFormat},
                  riid, ppv);
}

HRESULT SpAudioOut::Write(const void* data, ULONG size, ULONG* written) {
  if (written != nullptr) *written = 0;
  if (data == nullptr && size > 0) return E_POINTER;
  if (written != nullptr) *written = size;
  return S_OK;
}

HRESULT SpAudioOut::GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) {
  if (formatId == nullptr || waveFormat == nullptr) return E_POINTER;
  *waveFormat = nullptr;
  HRESULT injected;
  if (InjectedFailure(FaultPoint::kGetFormat, &injected)) return injected;
  const HRESULT hr =
      SpConvertStreamFormatEnum(SPSF_22kHz16BitMono, formatId, waveFormat);
  // A real conversion failure outranks the injected status, which replaces the result only after
  // success.
  return SUCCEEDED(hr) && injected != S_OK ? injected : hr;
}

bool SpAudioOut::SinkFormat(WAVEFORMATEX* format) const {
  WAVEFORMATEX device{};
  device.wFormatTag = WAVE_FORMAT_PCM;
  device.nChannels = 1;
  device.nSamplesPerSec = 22050;
  device.wBitsPerSample = 16;
  // One channel of 2 bytes gives 2 bytes per frame, and 22050 * 2 = 44100 bytes per second.
  device.nBlockAlign = 2;
  device.nAvgBytesPerSec = 44100;
  *format = device;
  return true;
}

HRESULT SpAudioOut::WriteAudio(const void* /*data*/, ULONG /*size*/) {
  return S_OK;
}

}  // namespace quelmara_platform
