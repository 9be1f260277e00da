/*
 * Turns a PCM stream format number into a newly allocated WAVEFORMATEX record by arithmetic on the
 * number. AssignFormat lets the conversion write straight into the object's members. Clear has to
 * come first there, as the conversion overwrites the record pointer without freeing it.
 */
#include "SpStreamFormat.h"

namespace {

// Sample rates of the PCM stream formats, in their enumeration order.
const DWORD kPcmRates[] = {8000,  11025, 12000, 16000, 22050,
                           24000, 32000, 44100, 48000};

}  // namespace

HRESULT SpConvertStreamFormatEnum(SPSTREAMFORMAT format, GUID* formatId,
                                  WAVEFORMATEX** waveFormat) {
  if (formatId == nullptr || waveFormat == nullptr) return E_POINTER;
  *formatId = GUID_NULL;
  *waveFormat = nullptr;
  const int first = SPSF_8kHz8BitMono;
  const int last = SPSF_48kHz16BitStereo;
  if (format < first || format > last) return E_INVALIDARG;
  // Channels vary fastest in the enumeration, then the sample size, then the rate. Index 31 gives
  // 31 / 4 = 7, so 44100 Hz; bit 1 set means 16 bits and bit 0 set stereo, hence blocks of 4 bytes
  // and 176400 bytes per second.
  const int index = format - first;  // rate * 4 + bits * 2 + channels
  WAVEFORMATEX* record =
      static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
  if (record == nullptr) return E_OUTOFMEMORY;
  record->wFormatTag = WAVE_FORMAT_PCM;
  record->nChannels = (index & 1) ? 2 : 1;
  record->nSamplesPerSec = kPcmRates[index / 4];
  record->wBitsPerSample = (index & 2) ? 16 : 8;
  record->nBlockAlign =
      static_cast<WORD>(record->nChannels * record->wBitsPerSample / 8);
  record->nAvgBytesPerSec = record->nSamplesPerSec * record->nBlockAlign;
  record->cbSize = 0;
  *formatId = SPDFID_WaveFormatEx;
  *waveFormat = record;
  return S_OK;
}

CSpStreamFormat::CSpStreamFormat()
    : m_guidFormatId(GUID_NULL), m_pCoMemWaveFormatEx(nullptr) {}

CSpStreamFormat::~CSpStreamFormat() { Clear(); }

void CSpStreamFormat::Clear() {
  CoTaskMemFree(m_pCoMemWaveFormatEx);
  m_pCoMemWaveFormatEx = nullptr;
  m_guidFormatId = GUID_NULL;
}

HRESULT CSpStreamFormat::AssignFormat(SPSTREAMFORMAT format) {
  Clear();
  return SpConvertStreamFormatEnum(format, &m_guidFormatId,
                                   &m_pCoMemWaveFormatEx);
}
