// Writes a RIFF WAVE file as the speech platform's file stream does: a
// 46-byte header ("RIFF", "WAVE", an 18-byte "fmt " chunk holding the
// WAVEFORMATEX record, "data") followed by the samples.
#ifndef QUELMARA_PLATFORM_POSIX_WAVEFILEWRITER_H_
#define QUELMARA_PLATFORM_POSIX_WAVEFILEWRITER_H_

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

  // Opens the regular file `path` for writing, creating it when missing and
  // otherwise writing over it in place (same file, owner, mode and links;
  // its old length stays until Finish), and writes the header for `format`
  // with both sizes 0. A symbolic link at `path` is never followed, nothing
  // is ever deleted, and the file is held with no sharing inside the
  // process until Finish. While `path` is held by a lock (HeldFiles.h) only
  // the held file is written: nothing is created, and another file of that
  // name is refused. Failures: E_ACCESSDENIED (no write access, a file
  // without any write permission bit, a directory, link or other
  // non-regular file, another file than the held one),
  // HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) (held by
  // another opener of this process), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),
  // STG_E_MEDIUMFULL or STG_E_WRITEFAULT (writing the header), E_FAIL.
  // REQUIRES: not open.
  HRESULT Create(const std::string& path, const WAVEFORMATEX& format);
  // True between a successful Create and Finish.
  bool IsOpen() const { return fd_ >= 0; }
  // Appends `size` bytes of samples straight to the file (no user-space
  // buffer). STG_E_MEDIUMFULL when the file system is full, STG_E_WRITEFAULT
  // on any other error; after a failure every later call fails the same
  // way. REQUIRES: open.
  HRESULT Append(const void* data, ULONG size);
  // Completes the file (both sizes in the header, the length cut to header
  // and samples) and closes it. After a failed Append, or when completing
  // fails, the file is cut to 0 bytes instead: it never looks complete
  // without being so.
  void Finish();

 private:
  int fd_ = -1;             // the open file, or -1
  ULONG dataBytes_ = 0;     // sample bytes written so far
  HRESULT failure_ = S_OK;  // the first failed write, S_OK while none
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_WAVEFILEWRITER_H_
