#include "WaveFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quelmara_platform {
namespace {

// Size of the "fmt " chunk's content: the WAVEFORMATEX record with cbSize.
constexpr ULONG kFormatChunkSize = 18;
// Offsets of the two size fields that Finish fills in.
constexpr long kRiffSizeOffset = 4;
constexpr long kDataSizeOffset = 42;

void PutWord(unsigned char* at, WORD value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}

void PutDword(unsigned char* at, DWORD value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

HRESULT CreateFailure(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return E_ACCESSDENIED;
    case ENOENT:
    case ENOTDIR:
      return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    default:
      return E_FAIL;
  }
}

}  // namespace

WaveFileWriter::~WaveFileWriter() { Finish(); }

HRESULT WaveFileWriter::Create(const std::string& path,
                               const WAVEFORMATEX& format) {
  // A file already there is replaced by a new one rather than truncated:
  // truncating a file that was just written makes the file system write its
  // old data out first, which costs up to a few milliseconds a request.
  if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
    return CreateFailure(errno);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return CreateFailure(errno);
  unsigned char header[kHeaderSize];
  std::memcpy(header + 0, "RIFF", 4);
  PutDword(header + 4, kHeaderSize - 8);
  std::memcpy(header + 8, "WAVE", 4);
  std::memcpy(header + 12, "fmt ", 4);
  PutDword(header + 16, kFormatChunkSize);
  PutWord(header + 20, format.wFormatTag);
  PutWord(header + 22, format.nChannels);
  PutDword(header + 24, format.nSamplesPerSec);
  PutDword(header + 28, format.nAvgBytesPerSec);
  PutWord(header + 32, format.nBlockAlign);
  PutWord(header + 34, format.wBitsPerSample);
  PutWord(header + 36, 0);  // cbSize: no extension bytes
  std::memcpy(header + 38, "data", 4);
  PutDword(header + 42, 0);
  if (std::fwrite(header, 1, kHeaderSize, file) != kHeaderSize) {
    std::fclose(file);
    return STG_E_WRITEFAULT;
  }
  file_ = file;
  dataBytes_ = 0;
  return S_OK;
}

HRESULT WaveFileWriter::Append(const void* data, ULONG size) {
  if (file_ == nullptr) return E_UNEXPECTED;
  // The RIFF size field must stay within 32 bits.
  if (size > 0xFFFFFFFFu - (kHeaderSize - 8) - dataBytes_)
    return STG_E_WRITEFAULT;
  if (size > 0 && std::fwrite(data, 1, size, file_) != size)
    return STG_E_WRITEFAULT;
  dataBytes_ += size;
  return S_OK;
}

void WaveFileWriter::Finish() {
  if (file_ == nullptr) return;
  unsigned char size[4];
  PutDword(size, kHeaderSize - 8 + dataBytes_);
  if (std::fseek(file_, kRiffSizeOffset, SEEK_SET) == 0)
    std::fwrite(size, 1, 4, file_);
  PutDword(size, dataBytes_);
  if (std::fseek(file_, kDataSizeOffset, SEEK_SET) == 0)
    std::fwrite(size, 1, 4, file_);
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace quelmara_platform
