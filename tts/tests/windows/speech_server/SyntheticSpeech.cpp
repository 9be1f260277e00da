#include "SyntheticSpeech.h"

#include <vector>

#include "SpeechServerControl.h"

namespace {

// Samples written per call of Write.
const size_t kChunkSamples = 4096;

// Collects samples and writes them to the output a chunk at a time.
class CSampleWriter {
 public:
  explicit CSampleWriter(ISpStreamFormat* pOutput) : m_pOutput(pOutput) {
    m_samples.reserve(kChunkSamples);
  }
  void Add(short sample) {
    m_samples.push_back(sample);
    if (m_samples.size() == kChunkSamples) Flush();
  }
  // Writes what is collected; answers the first failure so far.
  HRESULT Flush() {
    if (SUCCEEDED(m_hr) && !m_samples.empty()) {
      const ULONG cb = static_cast<ULONG>(m_samples.size() * sizeof(short));
      ULONG cbWritten = 0;
      m_hr = m_pOutput->Write(m_samples.data(), cb, &cbWritten);
      if (SUCCEEDED(m_hr) && cbWritten != cb) m_hr = STG_E_WRITEFAULT;
    }
    m_samples.clear();
    return m_hr;
  }

 private:
  ISpStreamFormat* m_pOutput;  // where the samples go
  std::vector<short> m_samples;
  HRESULT m_hr = S_OK;  // first failure of the output
};

}  // namespace

HRESULT SpeakSynthetic(const std::wstring& units, int nVoice,
                       ISpStreamFormat* pOutput) {
  GUID formatId = GUID_NULL;
  WAVEFORMATEX* pFormat = nullptr;
  const HRESULT hr = pOutput->GetFormat(&formatId, &pFormat);
  if (FAILED(hr)) return hr;
  const bool bPcm16Mono =
      pFormat != nullptr && IsEqualGUID(formatId, SPDFID_WaveFormatEx) &&
      pFormat->wFormatTag == WAVE_FORMAT_PCM && pFormat->nChannels == 1 &&
      pFormat->wBitsPerSample == 16;
  CoTaskMemFree(pFormat);
  if (!bPcm16Mono) return E_INVALIDARG;

  CSampleWriter writer(pOutput);
  for (ULONG i = 0; i < kLeadInSamples; ++i) writer.Add(0);
  for (const WCHAR unit : units) {
    for (ULONG i = 0; i < kSamplesPerUnit; ++i) {
      writer.Add(speech_tone::UnitSample(unit, i, nVoice));
    }
  }
  return writer.Flush();
}
