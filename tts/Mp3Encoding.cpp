// MP3 encoding of "Temp.wav" through the encoder's Blade interface.
#include "SpeechEngine.h"

#include <cstring>

#include "CloseAfterError.h"
#include "Mp3ChunkEncoder.h"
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
        const CMp3ChunkEncoder encoder(m_pfnEncodeChunk, m_pfnDeinitStream,
                                       hStream, dwChunkSamples,
                                       dwChunkBufferSize);
        try {
          bEncoded =
              encoder.Encode(file, &m_pMp3Data, MP3_BUFFER_SIZE, &dwTotal);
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
