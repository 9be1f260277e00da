// The encoding loop of the MP3 step: the samples of a WAV file fed to an
// open encoder stream one chunk at a time, and the MP3 bytes collected in one
// output buffer of fixed size.
#ifndef QUELMARA_TTS_MP3CHUNKENCODER_H_
#define QUELMARA_TTS_MP3CHUNKENCODER_H_

#include "BladeEncoder.h"
#include "SpeechPlatform.h"

// Encodes the 16-bit samples of a file through an open encoder stream.
class CMp3ChunkEncoder {
 public:
  // Encodes through `pfnEncodeChunk` and `pfnDeinitStream` (REQUIRES: not
  // null) on the open stream `hStream`, whose chunk sample count and MP3
  // chunk buffer size beInitStream gave. Closing the stream is the caller's.
  CMp3ChunkEncoder(PFN_beEncodeChunk pfnEncodeChunk,
                   PFN_beDeinitStream pfnDeinitStream, HBE_STREAM hStream,
                   DWORD dwChunkSamples, DWORD dwChunkBufferSize);

  // Encodes every whole sample from the current position of `file` to its
  // end, flushes the stream and writes all MP3 bytes to *ppOutput from its
  // start. A null *ppOutput is allocated first, with new[] and
  // `dwOutputSize` bytes, after both chunk buffers; it then belongs to the
  // caller. True with the byte count in *pdwTotal. False when a buffer
  // cannot be allocated, the chunk sample count is 0 or too large for one
  // read, beEncodeChunk fails, the encoder reports more bytes than its
  // chunk buffer holds, or the bytes would exceed `dwOutputSize`; a failing
  // flush adds no bytes and is no failure. Raises CFileException on a read
  // error.
  bool Encode(CFile& file, BYTE** ppOutput, DWORD dwOutputSize,
              DWORD* pdwTotal) const;

 private:
  PFN_beEncodeChunk m_pfnEncodeChunk;    // beEncodeChunk of the encoder
  PFN_beDeinitStream m_pfnDeinitStream;  // beDeinitStream of the encoder
  HBE_STREAM m_hStream;                  // the open stream
  DWORD m_dwChunkSamples;                // 16-bit samples per chunk
  DWORD m_dwChunkBufferSize;             // bytes of the MP3 chunk buffer
};

#endif  // QUELMARA_TTS_MP3CHUNKENCODER_H_
