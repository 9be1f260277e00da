// Writes a RIFF WAVE file as the speech platform's file stream does: a
// 46-byte header ("RIFF", "WAVE", an 18-byte "fmt " chunk holding the
// WAVEFORMATEX record, "data") followed by the samples.
#ifndef QUELMARA_PLATFORM_POSIX_WAVEFILEWRITER_H_
#define QUELMARA_PLATFORM_POSIX_WAVEFILEWRITER_H_

#include <cstdio>
#include <string>

#include "Sapi.h"

namespace quelmara_platform {

class WaveFileWriter {
 public:
  WaveFileWriter() = default;
  // Finishes the file if it is open.
  ~WaveFileWriter();
  WaveFileWriter(const WaveFileWriter&) = delete;
  WaveFileWriter& operator=(const WaveFileWriter&) = delete;

  // Creates or truncates the file `path` and writes the header for
  // `format` with both sizes 0. E_ACCESSDENIED, ERROR_PATH_NOT_FOUND (as
  // HRESULT) or E_FAIL when the file cannot be created.
  // REQUIRES: not open.
  HRESULT Create(const std::string& path, const WAVEFORMATEX& format);
  // True between a successful Create and Finish.
  bool IsOpen() const { return file_ != nullptr; }
  // Appends `size` bytes of samples. REQUIRES: open.
  HRESULT Append(const void* data, ULONG size);
  // Fills in the RIFF and data sizes and closes the file.
  void Finish();

  // Bytes of the header before the samples.
  static constexpr ULONG kHeaderSize = 46;

 private:
  std::FILE* file_ = nullptr;  // the open file, or null
  ULONG dataBytes_ = 0;        // sample bytes written so far
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_WAVEFILEWRITER_H_
