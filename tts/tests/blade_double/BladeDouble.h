// A stand-in for the MP3 encoder library, built as liblame_enc.so in a
// directory of its own so that a test finds it in place of the real adapter.
// It exports the four Blade entry points and BladeDoubleGetControl, through
// which a test scripts their answers and reads back what they were given.
#ifndef QUELMARA_TTS_TESTS_BLADE_DOUBLE_BLADEDOUBLE_H_
#define QUELMARA_TTS_TESTS_BLADE_DOUBLE_BLADEDOUBLE_H_

#include <cstring>

#include "BladeEncoder.h"

// What the double answers and what it has seen. Reset() restores the
// defaults: every call succeeds, chunks of 576 samples, a 4096-byte buffer,
// 8 bytes per chunk and 4 bytes of flush.
struct BladeDoubleControl {
  // --- Script ---
  BE_ERR initResult;        // result of beInitStream
  DWORD chunkSamples;       // samples per chunk that beInitStream gives
  DWORD bufferSize;         // MP3 buffer size that beInitStream gives
  unsigned failEncodeCall;  // 1-based beEncodeChunk call that fails; 0 none
  BE_ERR encodeFailure;     // result of that call
  DWORD bytesPerChunk;      // MP3 bytes each beEncodeChunk reports
  BE_ERR deinitResult;      // result of beDeinitStream
  DWORD deinitBytes;        // MP3 bytes beDeinitStream reports
  void (*onEncodeChunk)(unsigned call);  // run first in every beEncodeChunk

  // --- Record ---
  unsigned initCalls;    // beInitStream calls
  unsigned encodeCalls;  // beEncodeChunk calls
  unsigned deinitCalls;  // beDeinitStream calls
  unsigned closeCalls;   // beCloseStream calls
  long openStreams;      // streams opened and not yet closed
  BE_CONFIG lastConfig;  // the record of the last beInitStream
  static const unsigned kMaxLog = 64;
  DWORD chunkLog[kMaxLog];  // sample counts of the first beEncodeChunk calls
  static const unsigned kMaxPcm = 4096;
  short pcm[kMaxPcm];      // the first samples received, in order
  DWORD pcmCount;          // samples received in all
  unsigned long bytesOut;  // MP3 bytes reported so far (the pattern index)

  // Restores the defaults and clears the record.
  void Reset() {
    std::memset(this, 0, sizeof(*this));
    chunkSamples = 576;
    bufferSize = 4096;
    bytesPerChunk = 8;
    deinitBytes = 4;
  }
};

// The MP3 byte at position `index` of everything the double writes: a
// pattern that shows whether bytes were lost, repeated or reordered.
inline BYTE BladeDoubleByte(unsigned long index) {
  return static_cast<BYTE>((index * 7 + 3) & 0xFF);
}

// The control block of the loaded double.
typedef BladeDoubleControl* (*PFN_BladeDoubleGetControl)();

#endif  // QUELMARA_TTS_TESTS_BLADE_DOUBLE_BLADEDOUBLE_H_
