// COM and Win32 status codes for the POSIX build, with the numeric values
// that Windows documents for them, and the tests on HRESULTs.
#ifndef QUELMARA_PLATFORM_POSIX_WINERROR_H_
#define QUELMARA_PLATFORM_POSIX_WINERROR_H_

#include "WinTypes.h"

// An HRESULT with the sign bit set is a failure; zero and positive succeed.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// Builds a failure code of the Win32 facility (7) from a Win32 error number.
#define HRESULT_FROM_WIN32(x)         \
  ((HRESULT)(x) <= 0 ? ((HRESULT)(x)) \
                     : ((HRESULT)(((x)&0x0000FFFF) | (7 << 16) | 0x80000000)))

#define QM_HR(x) ((HRESULT)(x))

#define S_OK QM_HR(0x00000000)
#define S_FALSE QM_HR(0x00000001)
#define E_NOTIMPL QM_HR(0x80004001)
#define E_NOINTERFACE QM_HR(0x80004002)
#define E_POINTER QM_HR(0x80004003)
#define E_ABORT QM_HR(0x80004004)
#define E_FAIL QM_HR(0x80004005)
#define E_UNEXPECTED QM_HR(0x8000FFFF)
#define E_ACCESSDENIED QM_HR(0x80070005)
#define E_HANDLE QM_HR(0x80070006)
#define E_OUTOFMEMORY QM_HR(0x8007000E)
#define E_INVALIDARG QM_HR(0x80070057)
#define RPC_E_CHANGED_MODE QM_HR(0x80010106)
#define CO_E_NOTINITIALIZED QM_HR(0x800401F0)
#define CLASS_E_NOAGGREGATION QM_HR(0x80040110)
#define REGDB_E_CLASSNOTREG QM_HR(0x80040154)
#define STG_E_WRITEFAULT QM_HR(0x8003001D)
#define STG_E_MEDIUMFULL QM_HR(0x80030070)

// Win32 error numbers used by the stand-ins.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L

// Speech platform status codes (facility 4, codes from 0x5000 on).
#define SPERR_UNINITIALIZED QM_HR(0x80045001)
#define SPERR_ALREADY_INITIALIZED QM_HR(0x80045002)
#define SPERR_UNSUPPORTED_FORMAT QM_HR(0x80045003)
#define SPERR_INVALID_FLAGS QM_HR(0x80045004)
#define SPERR_NOT_FOUND QM_HR(0x8004503A)

#endif  // QUELMARA_PLATFORM_POSIX_WINERROR_H_
