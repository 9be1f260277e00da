#include "WaveFileWriter.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "../WaveFileHeader.h"
#include "TestHooks.h"
#include "FileShareTable.h"
#include "HeldFiles.h"

namespace quelmara_platform {
namespace {

// Permission bits that allow writing, for anyone.
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

HRESULT OpenFailure(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:  // a symbolic link: never followed
    case ETXTBSY:
      return E_ACCESSDENIED;
    case ENOENT:
    case ENOTDIR:
      return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    case ENOSPC:
    case EDQUOT:
      return STG_E_MEDIUMFULL;
    default:
      return E_FAIL;
  }
}

HRESULT WriteFailure(int error) {
  return error == ENOSPC || error == EDQUOT ? STG_E_MEDIUMFULL
                                            : STG_E_WRITEFAULT;
}

// Writes all `size` bytes at `offset`, going on after short writes and
// interruptions. 0, or the errno of the failure.
int WriteAt(int fd, const void* data, size_t size, off_t offset) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, at, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    at += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
  return 0;
}

// Sets the length of the file to `length`, going on after interruptions.
// 0, or the errno of the failure.
int TruncateTo(int fd, off_t length) {
  for (;;) {
    const int injected = InjectedErrno(FaultPoint::kTruncateFile);
    if (injected == 0 && ::ftruncate(fd, length) == 0) return 0;
    const int error = injected != 0 ? injected : errno;
    if (error != EINTR) return error;
  }
}

// Opens `path` for writing without following a symbolic link: the file
// that is there, else a new one; under a held name only the file that is
// there (a new one would not be the held file). Non-blocking, so that a
// FIFO of that name cannot hold the caller. Sets *created; -1 with errno on
// failure.
int OpenForWriting(const char* path, bool* created) {
  const int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  *created = false;
  if (IsHeldName(path)) return ::open(path, kFlags);
  for (int attempt = 0; attempt < 4; ++attempt) {
    int fd = ::open(path, kFlags);
    if (fd >= 0 || errno != ENOENT) {
      *created = false;
      return fd;
    }
    fd = ::open(path, kFlags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0 || errno != EEXIST) {
      *created = true;
      return fd;
    }
    // Someone created it meanwhile: open that one.
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

WaveFileWriter::~WaveFileWriter() { Finish(); }

HRESULT WaveFileWriter::Create(const std::string& path,
                               const WAVEFORMATEX& format) {
  bool created = false;
  int fd;
  do {
    fd = OpenForWriting(path.c_str(), &created);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return OpenFailure(errno);

  // Only a regular file that someone may write to. Root may open a file
  // without write permission bits: it counts as read-only all the same.
  struct stat st;
  HRESULT refused = S_OK;
  if (::fstat(fd, &st) != 0) {
    refused = OpenFailure(errno);
  } else if (!S_ISREG(st.st_mode) ||
             (!created && (st.st_mode & kAnyWriteBit) == 0)) {
    refused = E_ACCESSDENIED;
  } else if (!CheckHeldFile(path.c_str(), st)) {
    refused = E_ACCESSDENIED;                 // another file than the one held
  } else if (::fcntl(fd, F_SETFL, 0) != 0) {  // blocking writes from here
    refused = E_FAIL;
  } else if (!AcquireFileShare(fd, kFileShareWrite, kFileShareNone)) {
    refused = HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION);
  }
  if (FAILED(refused)) {
    ::close(fd);
    return refused;
  }

  // The old content stays after the header until Complete cuts the file to
  // its new length: truncating a file that was just written makes the file
  // system write its old data out first, which costs milliseconds.
  BYTE header[wave_file::kHeaderSize];
  wave_file::MakeHeader(format, header);
  fd_ = fd;
  dataBytes_ = 0;
  buffered_ = 0;
  complete_ = false;
  failure_ = S_OK;
  const int error = WriteAt(fd, header, wave_file::kHeaderSize, 0);
  if (error != 0) {
    failure_ = WriteFailure(error);
    const HRESULT hr = failure_;
    Finish();
    return hr;
  }
  return S_OK;
}

HRESULT WaveFileWriter::Append(const void* data, ULONG size) {
  if (fd_ < 0) return E_UNEXPECTED;
  if (FAILED(failure_)) return failure_;
  HRESULT injected;
  if (InjectedFailure(FaultPoint::kStreamWrite, &injected)) {
    failure_ = injected;
    return failure_;
  }
  if (size > wave_file::kMaxDataBytes - dataBytes_) {
    failure_ = STG_E_MEDIUMFULL;
    return failure_;
  }
  if (size == 0) return S_OK;
  if (!buffer_) {
    buffer_.reset(new (std::nothrow) BYTE[kBufferBytes]);
    if (!buffer_) {
      failure_ = E_OUTOFMEMORY;
      return failure_;
    }
  }
  complete_ = false;
  const BYTE* from = static_cast<const BYTE*>(data);
  while (size > 0) {
    const ULONG piece =
        static_cast<ULONG>(std::min<size_t>(size, kBufferBytes - buffered_));
    std::memcpy(buffer_.get() + buffered_, from, piece);
    buffered_ += piece;
    dataBytes_ += piece;
    from += piece;
    size -= piece;
    if (buffered_ == kBufferBytes && FAILED(WriteBuffer())) return failure_;
  }
  return S_OK;
}

HRESULT WaveFileWriter::WriteBuffer() {
  const off_t offset =
      static_cast<off_t>(wave_file::kHeaderSize) + dataBytes_ - buffered_;
  const int error = WriteAt(fd_, buffer_.get(), buffered_, offset);
  if (error != 0) {
    failure_ = WriteFailure(error);
    return failure_;
  }
  buffered_ = 0;
  return S_OK;
}

HRESULT WaveFileWriter::Complete() {
  if (fd_ < 0) return E_UNEXPECTED;
  if (FAILED(failure_)) return failure_;
  if (complete_) return S_OK;
  if (buffered_ > 0 && FAILED(WriteBuffer())) return failure_;
  BYTE size[4];
  wave_file::PutDword(size, wave_file::RiffSize(dataBytes_));
  int error = WriteAt(fd_, size, 4, wave_file::kRiffSizeOffset);
  if (error == 0) {
    wave_file::PutDword(size, dataBytes_);
    error = WriteAt(fd_, size, 4, wave_file::kDataSizeOffset);
  }
  // Until it is cut, the file may hold an earlier, longer file's tail after
  // these samples.
  if (error == 0) {
    error = TruncateTo(fd_,
                       static_cast<off_t>(wave_file::kHeaderSize) + dataBytes_);
  }
  if (error != 0) {
    failure_ = WriteFailure(error);
    return failure_;
  }
  complete_ = true;
  return S_OK;
}

void WaveFileWriter::Finish() {
  if (fd_ < 0) return;
  // A reader gets no speech rather than a cut-off one.
  if (FAILED(Complete())) (void)TruncateTo(fd_, 0);
  ReleaseFileShare(fd_);
  ::close(fd_);
  fd_ = -1;
  buffer_.reset();
}

}  // namespace quelmara_platform
