// MP3 encoding of "Temp.wav" through the encoder's Blade interface.
#include "SpeechEngine.h"

#include <cstring>
#include <memory>
#include <new>

#include "CloseAfterError.h"
#include "WaveHeader.h"

namespace {

// The encoder configuration for a file of `header`'s rate and channels:
// LAME layout, medium preset, variable bit rate at quality 9, no VBR header
// frame; every other field zero.
void SetUpConfig(const CWaveHeader& header, BE_CONFIG* pConfig) {
  std::memset(pConfig, 0, sizeof(BE_CONFIG));
  pConfig->dwConfig = BE_CONFIG_LAME;
  BE_CONFIG_LAME_FORMAT& lame = pConfig->format.lame;
  lame.dwStructVersion = BE_CONFIG_LAME_VERSION;
  lame.dwStructSize = BE_CONFIG_SIZE;
  lame.dwSampleRate = header.m_nSamplesPerSec;
  lame.dwReSampleRate = 0;  // the encoder chooses the output rate
  lame.nMode = header.m_nChannels == 1 ? BE_MP3_MODE_MONO : BE_MP3_MODE_JSTEREO;
  lame.nPreset = LQP_MEDIUM;
  lame.bWriteVBRHeader = FALSE;
  lame.bEnableVBR = TRUE;
  lame.nVBRQuality = 9;
}

// The largest chunk whose byte count still fits one CFile::Read.
const DWORD kMaxChunkSamples = 0x7FFFFFFF;

}  // namespace

bool CSpeechEngine::EncodeWaveToMp3(BYTE** ppData, LONG* pnLength) {
  if (m_hEncoder == nullptr || m_pfnInitStream == nullptr ||
      m_pfnEncodeChunk == nullptr || m_pfnDeinitStream == nullptr ||
      m_pfnCloseStream == nullptr) {
    return false;
  }
  CFile file;
  if (!file.Open(m_strWavePath, CFile::modeRead | CFile::shareDenyNone)) {
    return false;
  }
  bool bEncoded = false;
  DWORD dwTotal = 0;
  try {
    CWaveHeader header;
    if (header.Read(file) == WAVE_HEADER_OK) {
      BE_CONFIG config;
      SetUpConfig(header, &config);
      DWORD dwChunkSamples = 0;
      DWORD dwChunkBufferSize = 0;
      HBE_STREAM hStream = 0;
      if (m_pfnInitStream(&config, &dwChunkSamples, &dwChunkBufferSize,
                          &hStream) == BE_ERR_SUCCESSFUL) {
        try {
          bEncoded = EncodeSamples(file, hStream, dwChunkSamples,
                                   dwChunkBufferSize, &dwTotal);
        } catch (CFileException*) {
          m_pfnCloseStream(hStream);
          throw;
        }
        m_pfnCloseStream(hStream);
      }
    }
    file.Close();
  } catch (CFileException* e) {
    e->Delete();
    CloseAfterError(file);
    return false;
  }
  if (!bEncoded) return false;
  *ppData = m_pMp3Data;
  *pnLength = static_cast<LONG>(dwTotal);
  return true;
}

bool CSpeechEngine::EncodeSamples(CFile& file, HBE_STREAM hStream,
                                  DWORD dwChunkSamples,
                                  DWORD dwChunkBufferSize, DWORD* pdwTotal) {
  // A chunk of no samples would end the loop before the first sample, and
  // one too large for a single read cannot be filled.
  if (dwChunkSamples == 0 || dwChunkSamples > kMaxChunkSamples) return false;
  // Both chunk buffers are released on every way out, exceptions included.
  std::unique_ptr<BYTE[]> pMp3Chunk(new (std::nothrow)
                                        BYTE[dwChunkBufferSize]);
  if (!pMp3Chunk) return false;
  std::unique_ptr<short[]> pPcmChunk(new (std::nothrow)
                                         short[dwChunkSamples]);
  if (!pPcmChunk) return false;
  if (m_pMp3Data == nullptr) {
    m_pMp3Data = new (std::nothrow) BYTE[MP3_BUFFER_SIZE];
    if (m_pMp3Data == nullptr) return false;
  }

  // Appends the `dwWritten` bytes the encoder left in the chunk buffer.
  // False when the encoder claims more than the buffer holds or when they
  // would overflow the MP3 buffer; nothing is copied then.
  DWORD dwTotal = 0;
  auto append = [&](DWORD dwWritten) {
    if (dwWritten > dwChunkBufferSize ||
        dwWritten > MP3_BUFFER_SIZE - dwTotal) {
      return false;
    }
    std::memcpy(m_pMp3Data + dwTotal, pMp3Chunk.get(), dwWritten);
    dwTotal += dwWritten;
    return true;
  };

  const UINT nChunkBytes = static_cast<UINT>(dwChunkSamples) * 2;
  for (;;) {
    const UINT nRead = file.Read(pPcmChunk.get(), nChunkBytes);
    if (nRead == 0) break;
    // Whole samples only: an odd last byte is not encoded.
    DWORD dwWritten = 0;
    if (m_pfnEncodeChunk(hStream, nRead / 2, pPcmChunk.get(), pMp3Chunk.get(),
                         &dwWritten) != BE_ERR_SUCCESSFUL) {
      return false;
    }
    if (!append(dwWritten)) return false;
  }
  // A failing flush is no failure: the bytes of the chunks stand.
  DWORD dwWritten = 0;
  if (m_pfnDeinitStream(hStream, pMp3Chunk.get(), &dwWritten) ==
          BE_ERR_SUCCESSFUL &&
      dwWritten > 0 && !append(dwWritten)) {
    return false;
  }
  *pdwTotal = dwTotal;
  return true;
}
