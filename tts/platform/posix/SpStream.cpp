/*
 * Turns a COM stream into a WAVE file on disk. BindToFile checks the request, creates the file
 * through the writer and records the format; until it succeeds, the other operations that need a
 * file or format refuse with SPERR_UNINITIALIZED or false. Audio arrives through Write or directly
 * through WriteAudio, and both append to the same writer. The voice calls CompleteAudio after each
 * successful synthesis.
 */
#include "SpStream.h"

#include <new>
#include <string>

#include "ComFactories.h"
#include "TestHooks.h"
#include "Utf16.h"

#if __has_include("CodePage.h")
#include "CodePage.h"
#define QUELMARA_HAVE_CODE_PAGE 1
#endif

namespace quelmara_platform {
namespace {

// The voice writes 16-bit PCM; other formats cannot be bound.
bool IsSupportedFormat(const WAVEFORMATEX& format) {
  // The derived fields must agree with the basic ones: 22050 Hz stereo needs nBlockAlign 4 and
  // nAvgBytesPerSec 88200.
  return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 16 &&
         (format.nChannels == 1 || format.nChannels == 2) &&
         format.nSamplesPerSec > 0 &&
         format.nBlockAlign == format.nChannels * 2 &&
         format.nAvgBytesPerSec == format.nSamplesPerSec * format.nBlockAlign;
}

// The file-system bytes of `path`. ANSI paths here are file-system bytes
// (GetModuleFileNameA gives them, CFile opens them as they are), so the
// UTF-16 path goes back through the ANSI code page: a path that the engine
// widened from an ANSI path names that same file again.
std::string FileSystemPath(LPCWSTR path) {
#ifdef QUELMARA_HAVE_CODE_PAGE
  // The first call only measures. Since the length is given as -1, the size includes the
  // terminator: "a.wav" gives 6, and the string is cut to 5 below.
  const int size =
      WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
  // An empty result signals failure, which BindToFile turns into E_INVALIDARG.
  if (size <= 0) return std::string();
  std::string bytes(static_cast<size_t>(size), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, path, -1, &bytes[0], size, nullptr,
                          nullptr) != size)
    return std::string();
  bytes.resize(static_cast<size_t>(size) - 1);  // without the terminator
  return bytes;
#else
  return Utf16ToUtf8(path);
#endif
}

}  // namespace

HRESULT SpStream::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISequentialStream, &IID_ISpStreamFormat,
                   &IID_ISpStream},
                  riid, ppv);
}

HRESULT SpStream::Write(const void* data, ULONG size, ULONG* written) {
  if (written != nullptr) *written = 0;
  if (data == nullptr && size > 0) return E_POINTER;
  const HRESULT hr = WriteAudio(data, size);
  // The count stays 0 when the append fails, even if the writer took part of the data.
  if (SUCCEEDED(hr) && written != nullptr) *written = size;
  return hr;
}

HRESULT SpStream::GetFormat(GUID* formatId, WAVEFORMATEX** waveFormat) {
  if (formatId == nullptr || waveFormat == nullptr) return E_POINTER;
  *waveFormat = nullptr;
  HRESULT injected;
  if (InjectedFailure(FaultPoint::kGetFormat, &injected)) return injected;
  if (!bound_) return SPERR_UNINITIALIZED;
  WAVEFORMATEX* record =
      static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
  // Nothing but the nulled *waveFormat has been stored yet, so a failure leaves *formatId
  // untouched.
  if (record == nullptr) return E_OUTOFMEMORY;
  *record = format_;
  *formatId = SPDFID_WaveFormatEx;
  *waveFormat = record;
  return injected;
}

HRESULT SpStream::BindToFile(LPCWSTR fileName, SPFILEMODE mode,
                             const GUID* formatId,
                             const WAVEFORMATEX* waveFormat,
                             ULONGLONG /*eventInterest*/) {
  if (fileName == nullptr || fileName[0] == 0) return E_INVALIDARG;
  if (bound_) return SPERR_ALREADY_INITIALIZED;
  // The known modes 0 to 2 answer E_NOTIMPL; values from SPFM_NUM_MODES up are no modes at all and
  // answer E_INVALIDARG.
  if (mode != SPFM_CREATE_ALWAYS)
    return mode < SPFM_NUM_MODES ? E_NOTIMPL : E_INVALIDARG;
  if (formatId == nullptr || !IsEqualGUID(*formatId, SPDFID_WaveFormatEx) ||
      waveFormat == nullptr)
    return E_INVALIDARG;
  if (!IsSupportedFormat(*waveFormat)) return SPERR_UNSUPPORTED_FORMAT;
  HRESULT injected;
  // Injected failures come before the file is created, so they leave an existing file of that name
  // as it was.
  if (InjectedFailure(FaultPoint::kBindToFile, &injected)) return injected;
  const std::string path = FileSystemPath(fileName);
  if (path.empty()) return E_INVALIDARG;
  const HRESULT hr = writer_.Create(path, *waveFormat);
  if (FAILED(hr)) return hr;
  format_ = *waveFormat;
  // The check above does not look at cbSize, so it is cleared here: GetFormat hands out a bare
  // 18-byte record that promises no extra bytes.
  format_.cbSize = 0;
  // Set last, so that a failed creation leaves the stream unbound.
  bound_ = true;
  return injected;
}

bool SpStream::SinkFormat(WAVEFORMATEX* format) const {
  if (!bound_) return false;
  *format = format_;
  return true;
}

HRESULT SpStream::WriteAudio(const void* data, ULONG size) {
  if (!bound_) return SPERR_UNINITIALIZED;
  return writer_.Append(data, size);
}

HRESULT SpStream::CompleteAudio() {
  if (!bound_) return SPERR_UNINITIALIZED;
  return writer_.Complete();
}

HRESULT CreateSpStream(REFIID riid, void** ppv) {
  return CreateComObject<SpStream>(riid, ppv);
}

}  // namespace quelmara_platform
