// The chunk loop of the MP3 step.
#include "Mp3ChunkEncoder.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// The largest chunk whose byte count still fits one CFile::Read.
const DWORD kMaxChunkSamples = 0x7FFFFFFF;

}  // namespace

CMp3ChunkEncoder::CMp3ChunkEncoder(PFN_beEncodeChunk pfnEncodeChunk,
                                   PFN_beDeinitStream pfnDeinitStream,
                                   HBE_STREAM hStream, DWORD dwChunkSamples,
                                   DWORD dwChunkBufferSize)
    : m_pfnEncodeChunk(pfnEncodeChunk),
      m_pfnDeinitStream(pfnDeinitStream),
      m_hStream(hStream),
      m_dwChunkSamples(dwChunkSamples),
      m_dwChunkBufferSize(dwChunkBufferSize) {}

bool CMp3ChunkEncoder::Encode(CFile& file, BYTE** ppOutput, DWORD dwOutputSize,
                              DWORD* pdwTotal) const {
  // A chunk of no samples would end the loop before the first sample, and
  // one too large for a single read cannot be filled.
  if (m_dwChunkSamples == 0 || m_dwChunkSamples > kMaxChunkSamples) {
    return false;
  }
  // Both chunk buffers are released on every way out, exceptions included.
  std::unique_ptr<BYTE[]> pMp3Chunk(new (std::nothrow)
                                        BYTE[m_dwChunkBufferSize]);
  if (!pMp3Chunk) return false;
  std::unique_ptr<short[]> pPcmChunk(
      new (std::nothrow) short[m_dwChunkSamples]);
  if (!pPcmChunk) return false;
  if (*ppOutput == nullptr) {
    *ppOutput = new (std::nothrow) BYTE[dwOutputSize];
    if (*ppOutput == nullptr) return false;
  }
  BYTE* const pOutput = *ppOutput;

  // Appends the `dwWritten` bytes the encoder left in the chunk buffer.
  // False when the encoder claims more than the buffer holds or when they
  // would overflow the output buffer; nothing is copied then.
  DWORD dwTotal = 0;
  auto append = [&](DWORD dwWritten) {
    if (dwWritten > m_dwChunkBufferSize || dwWritten > dwOutputSize - dwTotal) {
      return false;
    }
    std::memcpy(pOutput + dwTotal, pMp3Chunk.get(), dwWritten);
    dwTotal += dwWritten;
    return true;
  };

  const UINT nChunkBytes = static_cast<UINT>(m_dwChunkSamples) * 2;
  for (;;) {
    const UINT nRead = file.Read(pPcmChunk.get(), nChunkBytes);
    if (nRead == 0) break;
    // Whole samples only: an odd last byte is not encoded.
    DWORD dwWritten = 0;
    if (m_pfnEncodeChunk(m_hStream, nRead / 2, pPcmChunk.get(), pMp3Chunk.get(),
                         &dwWritten) != BE_ERR_SUCCESSFUL) {
      return false;
    }
    if (!append(dwWritten)) return false;
  }
  // A failing flush is no failure: the bytes of the chunks stand.
  DWORD dwWritten = 0;
  if (m_pfnDeinitStream(m_hStream, pMp3Chunk.get(), &dwWritten) ==
          BE_ERR_SUCCESSFUL &&
      dwWritten > 0 && !append(dwWritten)) {
    return false;
  }
  *pdwTotal = dwTotal;
  return true;
}
