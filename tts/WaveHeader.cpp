// Reading and testing the WAV header of the MP3 step.
#include "WaveHeader.h"

#include <cstring>

namespace {

// One read of the header: `nSize` bytes at `nOffset`.
struct HeaderRead {
  UINT nOffset;
  UINT nSize;
};

// The seven reads: tag, RIFF size, form type with the format chunk's tag
// and size, the WAVEFORMATEX up to wBitsPerSample, cbSize, the data tag and
// the data size.
const HeaderRead kReads[] = {{0, 4},  {4, 4},  {8, 12}, {20, 16},
                             {36, 2}, {38, 4}, {42, 4}};

WORD WordAt(const BYTE* pBytes) {
  return static_cast<WORD>(pBytes[0] | (pBytes[1] << 8));
}

DWORD DwordAt(const BYTE* pBytes) {
  return static_cast<DWORD>(pBytes[0]) | (static_cast<DWORD>(pBytes[1]) << 8) |
         (static_cast<DWORD>(pBytes[2]) << 16) |
         (static_cast<DWORD>(pBytes[3]) << 24);
}

// True when the `nCount` bytes at `pBytes` equal `pszTag`, case-sensitively.
bool TagIs(const BYTE* pBytes, const char* pszTag, size_t nCount) {
  return std::memcmp(pBytes, pszTag, nCount) == 0;
}

}  // namespace

CWaveHeader::CWaveHeader()
    : m_nChannels(0), m_nSamplesPerSec(0), m_wBitsPerSample(0) {}

WAVE_HEADER_STATUS CWaveHeader::Read(CFile& file) {
  BYTE header[HEADER_SIZE] = {};
  UINT nTotal = 0;
  for (const HeaderRead& read : kReads) {
    nTotal += file.Read(header + read.nOffset, read.nSize);
  }
  if (nTotal < HEADER_SIZE) return WAVE_HEADER_TOO_SHORT;

  if (!TagIs(header + 0, "RIFF", 4)) return WAVE_HEADER_NO_RIFF;
  if (!TagIs(header + 8, "WAVE", 4)) return WAVE_HEADER_NO_WAVE;
  if (!TagIs(header + 12, "fmt", 3)) return WAVE_HEADER_NO_FMT;
  if (!TagIs(header + 38, "data", 4)) return WAVE_HEADER_NO_DATA;
  const WORD wBitsPerSample = WordAt(header + 34);
  if (wBitsPerSample != 16) return WAVE_HEADER_NOT_16_BIT;
  const WORD nChannels = WordAt(header + 22);
  if (nChannels != 1 && nChannels != 2) return WAVE_HEADER_BAD_CHANNELS;

  m_nChannels = nChannels;
  m_nSamplesPerSec = DwordAt(header + 24);
  m_wBitsPerSample = wBitsPerSample;
  return WAVE_HEADER_OK;
}
