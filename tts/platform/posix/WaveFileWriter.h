// Writes a RIFF WAVE file as the speech platform's file stream does: a
// 46-byte header ("RIFF", "WAVE", an 18-byte "fmt " chunk holding the
// WAVEFORMATEX record, "data") followed by the samples, which reach the
// file in writes of up to kBufferBytes.
#ifndef QUELMARA_PLATFORM_POSIX_WAVEFILEWRITER_H_
#define QUELMARA_PLATFORM_POSIX_WAVEFILEWRITER_H_

#include <cstddef>
#include <memory>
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
  // its old length stays until Complete or Finish), and writes the header for
  // `format` with both sizes 0. A symbolic link at `path` is never followed,
  // nothing is ever deleted, and the file is held with no sharing inside the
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
  // Appends `size` bytes of samples. They are gathered in a buffer of
  // kBufferBytes, which goes to the file whenever it is full; Complete and
  // Finish write out the rest. STG_E_MEDIUMFULL when the file system is full
  // (or the file would outgrow the WAVE format), STG_E_WRITEFAULT on any
  // other write error, E_OUTOFMEMORY when there is no memory for the
  // buffer; after a failure every later call fails the same way.
  // REQUIRES: open.
  HRESULT Append(const void* data, ULONG size);
  // Makes the file complete as it stands and keeps it open for more: writes
  // out the gathered samples, fills in both sizes in the header and cuts
  // the file to header and samples. S_OK, or a failure as Append's
  // (STG_E_WRITEFAULT when the length cannot be cut), which every later call
  // answers as well. REQUIRES: open.
  HRESULT Complete();
  // Completes the file (unless nothing was appended since the last
  // Complete) and closes it. When a write or completing failed, the file is
  // cut to 0 bytes instead: it never looks complete without being so. Tells
  // no one: a caller that must know calls Complete first.
  void Finish();

  // Bytes of samples that one write hands to the file, at most: memory
  // stays bounded whatever the length of the speech.
  static constexpr size_t kBufferBytes = 64 * 1024;

 private:
  // Writes the gathered samples to the file. S_OK, or the failure, which is
  // kept in failure_.
  HRESULT WriteBuffer();

  int fd_ = -1;             // the open file, or -1
  ULONG dataBytes_ = 0;     // sample bytes appended, gathered ones included
  HRESULT failure_ = S_OK;  // the first failed write, S_OK while none
  std::unique_ptr<BYTE[]> buffer_;  // kBufferBytes, from the first Append
  size_t buffered_ = 0;             // sample bytes gathered in buffer_
  bool complete_ = false;           // completed since the last Append
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_WAVEFILEWRITER_H_
