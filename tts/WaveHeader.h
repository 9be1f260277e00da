// The one WAV header layout that the MP3 step accepts: "RIFF", "WAVE", an
// 18-byte format chunk (WAVEFORMATEX with cbSize) and at once the data chunk,
// 46 bytes in all.
#ifndef QUELMARA_TTS_WAVEHEADER_H_
#define QUELMARA_TTS_WAVEHEADER_H_

#include "SpeechPlatform.h"

// What reading a header found; the tests run in this order, after the
// whole header has been read, and the first one that fails is reported.
enum WAVE_HEADER_STATUS {
  WAVE_HEADER_OK,            // the layout matches: samples follow at 46
  WAVE_HEADER_TOO_SHORT,     // the file ends before byte 46
  WAVE_HEADER_NO_RIFF,       // bytes 0-3 are not "RIFF"
  WAVE_HEADER_NO_WAVE,       // bytes 8-11 are not "WAVE"
  WAVE_HEADER_NO_FMT,        // bytes 12-14 are not "fmt" (15 is free)
  WAVE_HEADER_NO_DATA,       // bytes 38-41 are not "data"
  WAVE_HEADER_NOT_16_BIT,    // wBitsPerSample is not 16
  WAVE_HEADER_BAD_CHANNELS,  // nChannels is neither 1 nor 2
};

// The fields of an accepted header that the encoder needs.
class CWaveHeader {
 public:
  // Bytes of the header; the samples start right after it.
  static constexpr UINT HEADER_SIZE = 46;

  // An empty header (no channels, rate 0).
  CWaveHeader();

  // Reads the 46 header bytes from the current position of `file` in
  // seven reads (at offsets 0, 4, 8, 20, 36, 38 and 42) and tests them.
  // The RIFF size, format tag, byte rate, block alignment, cbSize and the
  // data chunk's size are not consulted. Raises CFileException on a read
  // error. The fields below are valid after WAVE_HEADER_OK.
  WAVE_HEADER_STATUS Read(CFile& file);

  WORD m_nChannels;        // 1 or 2; samples are interleaved when 2
  DWORD m_nSamplesPerSec;  // sample rate of the file, Hz
  WORD m_wBitsPerSample;   // 16
};

#endif  // QUELMARA_TTS_WAVEHEADER_H_
