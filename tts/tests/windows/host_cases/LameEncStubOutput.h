// What the stand-in Lame_enc.DLL (LameEncStub.cpp) hands out, shared by the
// stub and the test that checks its bytes in an answer.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_HOST_CASES_LAMEENCSTUBOUTPUT_H_
#define QUELMARA_TTS_TESTS_WINDOWS_HOST_CASES_LAMEENCSTUBOUTPUT_H_

#include <windows.h>

// The environment variable that sets the stream's byte count.
const char kLameStubBytesVariable[] = "LAME_STUB_BYTES";
// Samples per chunk and the chunk buffer the stub asks for.
const DWORD kLameStubChunkSamples = 1152;
const DWORD kLameStubChunkBufferSize = 65536;

// Byte `index` of the stream's output: a pattern no WAV file starts with.
inline BYTE LameStubByte(DWORD index) {
  return static_cast<BYTE>((index * 31 + 7) ^ (index >> 8));
}

#endif  // QUELMARA_TTS_TESTS_WINDOWS_HOST_CASES_LAMEENCSTUBOUTPUT_H_
