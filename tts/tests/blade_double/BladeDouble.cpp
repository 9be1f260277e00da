// The scripted stand-in for the MP3 encoder library (see BladeDouble.h).
// Built twice: complete, and without beDeinitStream (BLADE_DOUBLE_NO_DEINIT)
// for the engine's look-up of a library that lacks one name.
#include "BladeDouble.h"

#include <cstring>

#define BLADE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

BladeDoubleControl g_control;
const HBE_STREAM kStream = 0x5EA;  // the one handle the double gives out

// Fills `count` bytes at `out` with the pattern and counts them.
void WritePattern(PBYTE out, DWORD count) {
  for (DWORD i = 0; i < count; ++i)
    out[i] = BladeDoubleByte(g_control.bytesOut + i);
  g_control.bytesOut += count;
}

// Sets the defaults once the library is loaded.
struct Init {
  Init() { g_control.Reset(); }
} g_init;

}  // namespace

BLADE_EXPORT BladeDoubleControl* BladeDoubleGetControl() { return &g_control; }

BLADE_EXPORT BE_ERR beInitStream(PBE_CONFIG config, DWORD* samples,
                                 DWORD* bufferSize, PHBE_STREAM stream) {
  ++g_control.initCalls;
  std::memcpy(&g_control.lastConfig, config, sizeof(BE_CONFIG));
  if (g_control.initResult != BE_ERR_SUCCESSFUL) return g_control.initResult;
  *samples = g_control.chunkSamples;
  *bufferSize = g_control.bufferSize;
  *stream = kStream;
  ++g_control.openStreams;
  return BE_ERR_SUCCESSFUL;
}

BLADE_EXPORT BE_ERR beEncodeChunk(HBE_STREAM stream, DWORD samples, short* pcm,
                                  PBYTE out, DWORD* written) {
  const unsigned call = ++g_control.encodeCalls;
  if (g_control.onEncodeChunk != nullptr) g_control.onEncodeChunk(call);
  if (call <= BladeDoubleControl::kMaxLog)
    g_control.chunkLog[call - 1] = samples;
  if (stream != kStream) return BE_ERR_INVALID_HANDLE;
  if (samples > g_control.chunkSamples) return BE_ERR_INVALID_FORMAT_PARAMETERS;
  for (DWORD i = 0; i < samples; ++i) {
    if (g_control.pcmCount + i < BladeDoubleControl::kMaxPcm)
      g_control.pcm[g_control.pcmCount + i] = pcm[i];
  }
  g_control.pcmCount += samples;
  if (call == g_control.failEncodeCall) return g_control.encodeFailure;
  // Never writes past the buffer it promised; a larger count is only told.
  const DWORD count = g_control.bytesPerChunk;
  WritePattern(out,
               count < g_control.bufferSize ? count : g_control.bufferSize);
  g_control.bytesOut +=
      count > g_control.bufferSize ? count - g_control.bufferSize : 0;
  *written = count;
  return BE_ERR_SUCCESSFUL;
}

#ifndef BLADE_DOUBLE_NO_DEINIT
BLADE_EXPORT BE_ERR beDeinitStream(HBE_STREAM stream, PBYTE out,
                                   DWORD* written) {
  ++g_control.deinitCalls;
  if (stream != kStream) return BE_ERR_INVALID_HANDLE;
  if (g_control.deinitResult != BE_ERR_SUCCESSFUL) {
    // Bytes reported along with a failure must not be taken.
    const DWORD count = g_control.deinitBytes < g_control.bufferSize
                            ? g_control.deinitBytes
                            : g_control.bufferSize;
    std::memset(out, 0xEE, count);
    *written = count;
    return g_control.deinitResult;
  }
  const DWORD count = g_control.deinitBytes;
  WritePattern(out,
               count < g_control.bufferSize ? count : g_control.bufferSize);
  g_control.bytesOut +=
      count > g_control.bufferSize ? count - g_control.bufferSize : 0;
  *written = count;
  return BE_ERR_SUCCESSFUL;
}
#endif

BLADE_EXPORT BE_ERR beCloseStream(HBE_STREAM stream) {
  ++g_control.closeCalls;
  if (stream != kStream) return BE_ERR_INVALID_HANDLE;
  --g_control.openStreams;
  return BE_ERR_SUCCESSFUL;
}
