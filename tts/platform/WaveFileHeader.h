// The header of the WAVE files that the speech platform's file stream
// writes: "RIFF", "WAVE", an 18-byte "fmt " chunk holding the WAVEFORMATEX
// record (cbSize 0) and "data", 46 bytes before the samples, every number
// little-endian. Both sizes are filled in once the samples are written.
#ifndef QUELMARA_PLATFORM_WAVEFILEHEADER_H_
#define QUELMARA_PLATFORM_WAVEFILEHEADER_H_

#include <cstring>

#include "SystemApi.h"

namespace wave_file {

// Bytes of the header before the samples.
constexpr ULONG kHeaderSize = 46;
// Offsets of the RIFF chunk's size and of the data chunk's size.
constexpr ULONG kRiffSizeOffset = 4;
constexpr ULONG kDataSizeOffset = 42;
// The most sample bytes a file can hold: the RIFF size is 32 bits.
constexpr ULONG kMaxDataBytes = 0xFFFFFFFFu - (kHeaderSize - 8);

// Stores `value` at `at` as two little-endian bytes.
inline void PutWord(BYTE* at, WORD value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

// Stores `value` at `at` as four little-endian bytes.
inline void PutDword(BYTE* at, DWORD value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

// The RIFF chunk's size of a file with `dataBytes` sample bytes.
inline DWORD RiffSize(DWORD dataBytes) { return kHeaderSize - 8 + dataBytes; }

// Fills `header` for samples in `format` with the sizes of a file that
// holds none yet.
inline void MakeHeader(const WAVEFORMATEX& format,
                       BYTE (&header)[kHeaderSize]) {
  const DWORD kFormatChunkSize = 18;  // WAVEFORMATEX with its cbSize
  std::memcpy(header + 0, "RIFF", 4);
  PutDword(header + kRiffSizeOffset, RiffSize(0));
  std::memcpy(header + 8, "WAVE", 4);
  std::memcpy(header + 12, "fmt ", 4);
  PutDword(header + 16, kFormatChunkSize);
  PutWord(header + 20, format.wFormatTag);
  PutWord(header + 22, format.nChannels);
  PutDword(header + 24, format.nSamplesPerSec);
  PutDword(header + 28, format.nAvgBytesPerSec);
  PutWord(header + 32, format.nBlockAlign);
  PutWord(header + 34, format.wBitsPerSample);
  PutWord(header + 36, 0);  // cbSize: no extension bytes
  std::memcpy(header + 38, "data", 4);
  PutDword(header + kDataSizeOffset, 0);
}

}  // namespace wave_file

#endif  // QUELMARA_PLATFORM_WAVEFILEHEADER_H_
