/*
 * Writes a PCM WAV file in three stages: BindToFile creates it with a provisional header, Write
 * appends samples and counts them, and Close puts the final sizes into the header. The handle
 * doubles as the state: while it is INVALID_HANDLE_VALUE, Write and GetFormat refuse and Close has
 * nothing to do. The lock is held through the file operations, so closing cannot cut into a write.
 */
#include "ServerFileStream.h"

#include "LockHeld.h"
#include "ServerFaults.h"
#include "WaveFileHeader.h"

namespace {

// Writes all `cb` bytes at the file's position; false on an error.
bool WriteAll(HANDLE hFile, const void* pv, ULONG cb) {
  DWORD nWritten = 0;
  // WriteFile can succeed with fewer bytes than asked, so the count is compared too.
  return WriteFile(hFile, pv, cb, &nWritten, nullptr) && nWritten == cb;
}

// Writes the DWORD `value` at `nOffset`.
void PatchDword(HANDLE hFile, LONG nOffset, DWORD value) {
  BYTE bytes[4];
  wave_file::PutDword(bytes, value);
  // Without a successful seek the value would land at the current position, after the samples. The
  // seek also moves the position for later writes, so this is for use only once the samples are
  // complete.
  if (SetFilePointer(hFile, nOffset, nullptr, FILE_BEGIN) !=
      INVALID_SET_FILE_POINTER) {
    WriteAll(hFile, bytes, 4);
  }
}

}  // namespace

CServerFileStream::CServerFileStream() { InitializeCriticalSection(&m_lock); }

CServerFileStream::~CServerFileStream() {
  // Close takes the lock, so it must run before the lock is deleted.
  Close();
  DeleteCriticalSection(&m_lock);
}

HRESULT CServerFileStream::QueryInterface(REFIID riid, void** ppv) {
  return QueryFor({&IID_IUnknown, &IID_ISequentialStream, &IID_IStream,
                   &IID_ISpStreamFormat, &IID_ISpStream},
                  riid, ppv);
}

HRESULT CServerFileStream::BindToFile(LPCWSTR pszFileName, SPFILEMODE eMode,
                                      const GUID* pFormatId,
                                      const WAVEFORMATEX* pWaveFormatEx,
                                      ULONGLONG) {
  if (pszFileName == nullptr) return E_POINTER;
  const CLockHeld held(m_lock);
  // A bind refused here does not count against the injected fault; one refused for its mode or
  // format, further down, does.
  if (m_hFile != INVALID_HANDLE_VALUE) return E_UNEXPECTED;
  const HRESULT hrFault = ServerFault(SPEECH_CALL_BIND_TO_FILE);
  if (FAILED(hrFault)) return hrFault;
  if (eMode != SPFM_CREATE_ALWAYS) return E_NOTIMPL;
  if (pFormatId == nullptr || !IsEqualGUID(*pFormatId, SPDFID_WaveFormatEx) ||
      pWaveFormatEx == nullptr ||
      pWaveFormatEx->wFormatTag != WAVE_FORMAT_PCM) {
    return E_INVALIDARG;
  }
  const HANDLE hFile =
      CreateFileW(pszFileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    return HRESULT_FROM_WIN32(GetLastError());
  }
  const WAVEFORMATEX& format = *pWaveFormatEx;
  BYTE header[wave_file::kHeaderSize];
  wave_file::MakeHeader(format, header);
  if (!WriteAll(hFile, header, wave_file::kHeaderSize)) {
    const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
    CloseHandle(hFile);
    return hr;
  }
  // The members change only once the header is written, so a failed bind leaves the stream unbound
  // and open to another try.
  m_hFile = hFile;
  m_format = format;
  // GetFormat hands out a bare WAVEFORMATEX with no extra bytes after it, so the size of the extra
  // part must read 0.
  m_format.cbSize = 0;
  m_nDataBytes = 0;
  return S_OK;
}

HRESULT CServerFileStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
  if (pcbWritten != nullptr) *pcbWritten = 0;
  const CLockHeld held(m_lock);
  if (m_hFile == INVALID_HANDLE_VALUE) return E_UNEXPECTED;
  if (pv == nullptr && cb > 0) return E_POINTER;
  // Compares with the room left because a sum could wrap: 2 bytes written plus a cb of 0xFFFFFFFF
  // would give 1 and pass.
  if (cb > wave_file::kMaxDataBytes - m_nDataBytes) {
    return STG_E_MEDIUMFULL;
  }
  if (cb > 0 && !WriteAll(m_hFile, pv, cb)) return STG_E_WRITEFAULT;
  m_nDataBytes += cb;
  if (pcbWritten != nullptr) *pcbWritten = cb;
  return S_OK;
}

HRESULT CServerFileStream::GetFormat(GUID* pguidFormatId,
                                     WAVEFORMATEX** ppCoMemWaveFormatEx) {
  if (pguidFormatId == nullptr || ppCoMemWaveFormatEx == nullptr) {
    return E_POINTER;
  }
  *ppCoMemWaveFormatEx = nullptr;
  const HRESULT hrFault = ServerFault(SPEECH_CALL_GET_FORMAT);
  if (FAILED(hrFault)) return hrFault;
  const CLockHeld held(m_lock);
  if (m_hFile == INVALID_HANDLE_VALUE) return E_UNEXPECTED;
  WAVEFORMATEX* pFormat =
      static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
  if (pFormat == nullptr) return E_OUTOFMEMORY;
  *pFormat = m_format;
  *pguidFormatId = SPDFID_WaveFormatEx;
  *ppCoMemWaveFormatEx = pFormat;
  return S_OK;
}

HRESULT CServerFileStream::Close() {
  const CLockHeld held(m_lock);
  if (m_hFile == INVALID_HANDLE_VALUE) return S_OK;
  // Both sizes come from the running count, and must be written while the handle is still open.
  PatchDword(m_hFile, wave_file::kRiffSizeOffset,
             wave_file::RiffSize(m_nDataBytes));
  PatchDword(m_hFile, wave_file::kDataSizeOffset, m_nDataBytes);
  CloseHandle(m_hFile);
  // Marks the stream unbound, so the destructor's Close after an explicit one does nothing.
  m_hFile = INVALID_HANDLE_VALUE;
  return S_OK;
}

HRESULT CServerFileStream::SetBaseStream(IStream*, REFGUID,
                                         const WAVEFORMATEX*) {
  return E_NOTIMPL;
}
HRESULT CServerFileStream::GetBaseStream(IStream**) { return E_NOTIMPL; }
