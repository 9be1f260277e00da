// Stream-format helpers of the speech platform SDK that mingw-w64 does not
// ship, for both platforms: the conversion of a stream format enumeration to
// its WAVEFORMATEX record, the class that holds such a format, and the
// user's interface language as the speech platform determines it.
#ifndef QUELMARA_PLATFORM_SPSTREAMFORMAT_H_
#define QUELMARA_PLATFORM_SPSTREAMFORMAT_H_

#include "SystemApi.h"

// Fills *formatId and *waveFormat for the PCM stream format `format`
// (SPSF_8kHz8BitMono to SPSF_48kHz16BitStereo; SPSF_8kHz16BitMono gives
// SPDFID_WaveFormatEx and PCM, 1 channel, 8000 Hz, 16000 bytes/s, block 2,
// 16 bits, cbSize 0). The record is new from CoTaskMemAlloc; the caller frees
// it with CoTaskMemFree. E_INVALIDARG for another format (E_POINTER for null
// pointers, E_OUTOFMEMORY): then *formatId is GUID_NULL, *waveFormat null.
HRESULT SpConvertStreamFormatEnum(SPSTREAMFORMAT format, GUID* formatId,
                                  WAVEFORMATEX** waveFormat);

// A stream format: an identifier and the WAVEFORMATEX record it owns.
class CSpStreamFormat {
 public:
  // An empty format: GUID_NULL and no record.
  CSpStreamFormat();
  // Frees the record.
  ~CSpStreamFormat();
  CSpStreamFormat(const CSpStreamFormat&) = delete;
  CSpStreamFormat& operator=(const CSpStreamFormat&) = delete;

  // Frees the record with CoTaskMemFree and empties the format.
  void Clear();
  // Replaces the format with that of `format` (SpConvertStreamFormatEnum).
  HRESULT AssignFormat(SPSTREAMFORMAT format);
  // The format identifier.
  const GUID& FormatId() const { return m_guidFormatId; }
  // The record, or null.
  const WAVEFORMATEX* WaveFormatExPtr() const { return m_pCoMemWaveFormatEx; }

  GUID m_guidFormatId;                 // format identifier
  WAVEFORMATEX* m_pCoMemWaveFormatEx;  // record from CoTaskMemAlloc
};

// The language of the user's interface: GetUserDefaultUILanguage, or
// GetUserDefaultLangID when that gives 0.
inline LANGID SpGetUserDefaultUILanguage() {
  LANGID language = GetUserDefaultUILanguage();
  return language != 0 ? language : GetUserDefaultLangID();
}

#endif  // QUELMARA_PLATFORM_SPSTREAMFORMAT_H_
