// A stand-in for Lame_enc.DLL with a known output, for the host-case tests
// of Quelmara.dll. Built once per variant: LAME_STUB_OMIT names the entry
// point the variant lacks (none when undefined), so that the tests see what
// the DLL does with an encoder library that misses one of the four.
//
// The stream's "MP3 bytes" are LameStubByte(0), LameStubByte(1), ... and
// there are as many as the environment variable LAME_STUB_BYTES gives when
// the stream opens (0 without it): each chunk and the final flush hand out
// up to a chunk buffer of them, in order, whatever samples came in.
#include <windows.h>

#include <cstdlib>

#include "BladeEncoder.h"
#include "LameEncStubOutput.h"

#define LAME_STUB_EXPORT extern "C" __declspec(dllexport) BE_ERR BE_CDECL

namespace {

// The one stream; its handle is 1.
const HBE_STREAM kStream = 1;
bool g_open = false;
DWORD g_total = 0;    // bytes the stream hands out in all
DWORD g_written = 0;  // bytes handed out so far

// Hands out the next bytes, at most one chunk buffer of them.
void WriteNext(PBYTE out, DWORD* written) {
  DWORD count = g_total - g_written;
  if (count > kLameStubChunkBufferSize) count = kLameStubChunkBufferSize;
  for (DWORD i = 0; i < count; ++i) out[i] = LameStubByte(g_written + i);
  g_written += count;
  *written = count;
}

}  // namespace

#if LAME_STUB_OMIT != 1
LAME_STUB_EXPORT beInitStream(PBE_CONFIG config, DWORD* samples,
                              DWORD* bufferSize, PHBE_STREAM stream) {
  if (config == nullptr || samples == nullptr || bufferSize == nullptr ||
      stream == nullptr || g_open) {
    return BE_ERR_INVALID_FORMAT_PARAMETERS;
  }
  char text[16] = {};
  const DWORD length =
      GetEnvironmentVariableA(kLameStubBytesVariable, text, sizeof text);
  g_total = length > 0 && length < sizeof text
                ? static_cast<DWORD>(std::strtoul(text, nullptr, 10))
                : 0;
  g_written = 0;
  g_open = true;
  *samples = kLameStubChunkSamples;
  *bufferSize = kLameStubChunkBufferSize;
  *stream = kStream;
  return BE_ERR_SUCCESSFUL;
}
#endif

#if LAME_STUB_OMIT != 2
LAME_STUB_EXPORT beEncodeChunk(HBE_STREAM stream, DWORD samples, short* pcm,
                               PBYTE out, DWORD* written) {
  if (stream != kStream || !g_open || samples > kLameStubChunkSamples ||
      pcm == nullptr || out == nullptr || written == nullptr) {
    return BE_ERR_INVALID_HANDLE;
  }
  WriteNext(out, written);
  return BE_ERR_SUCCESSFUL;
}
#endif

#if LAME_STUB_OMIT != 3
LAME_STUB_EXPORT beDeinitStream(HBE_STREAM stream, PBYTE out, DWORD* written) {
  if (stream != kStream || !g_open || out == nullptr || written == nullptr) {
    return BE_ERR_INVALID_HANDLE;
  }
  WriteNext(out, written);
  return BE_ERR_SUCCESSFUL;
}
#endif

#if LAME_STUB_OMIT != 4
LAME_STUB_EXPORT beCloseStream(HBE_STREAM stream) {
  if (stream != kStream || !g_open) return BE_ERR_INVALID_HANDLE;
  g_open = false;
  return BE_ERR_SUCCESSFUL;
}
#endif
