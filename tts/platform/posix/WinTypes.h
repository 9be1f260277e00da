// Basic Windows data types for the POSIX build.
//
// The engine is written against the Windows type names; on Linux this header
// gives them the same widths as on Windows (DWORD and LONG are 32-bit even on
// LP64), and UTF-16 text is char16_t.
#ifndef QUELMARA_PLATFORM_POSIX_WINTYPES_H_
#define QUELMARA_PLATFORM_POSIX_WINTYPES_H_

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Calling-convention and annotation macros: meaningful only on Windows.
#define WINAPI
#define CALLBACK
#define STDMETHODCALLTYPE
#define STDAPI extern "C" HRESULT
#ifndef CONST
#define CONST const
#endif

typedef int BOOL;            // Win32 boolean: zero is false
typedef unsigned char BYTE;  // 8-bit unsigned
typedef BYTE* PBYTE;
typedef BYTE* LPBYTE;
typedef unsigned short WORD;  // 16-bit unsigned
typedef std::uint32_t DWORD;  // 32-bit unsigned on every target
typedef DWORD* LPDWORD;
typedef std::int32_t LONG;    // 32-bit signed on every target
typedef std::uint32_t ULONG;  // 32-bit unsigned
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef std::uint64_t QWORD;
typedef unsigned int UINT;
typedef int INT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef float FLOAT;
typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::size_t SIZE_T;
typedef WORD LANGID;  // language identifier, e.g. 0x0409

typedef char* LPSTR;  // narrow (ANSI) string
typedef const char* LPCSTR;
typedef char16_t WCHAR;  // one UTF-16 code unit
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef OLECHAR* BSTR;  // UTF-16 string (no length prefix here)
#ifdef UNICODE
typedef WCHAR TCHAR;
#else
typedef char TCHAR;
#endif
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;

typedef LONG HRESULT;  // COM status: negative means failure
typedef LONG SCODE;

typedef void* HANDLE;  // opaque handle
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;  // module handle (a dlopen handle on POSIX)
typedef HINSTANCE HMODULE;
struct HWND__;
typedef HWND__* HWND;           // window handle (never a real window here)
typedef LONG_PTR (*FARPROC)();  // generic exported-function pointer

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

// Longest path the ANSI calls take, in bytes with the terminator: the
// system's own limit (4096 on Linux), not the 260 of Windows.
#define MAX_PATH PATH_MAX

// Globally unique identifier, laid out as on Windows (16 bytes).
struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef GUID FMTID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

// True when both identifiers are byte-for-byte equal.
inline bool IsEqualGUID(REFGUID a, REFGUID b) {
  return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
#define IsEqualIID(a, b) IsEqualGUID((a), (b))
#define IsEqualCLSID(a, b) IsEqualGUID((a), (b))
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
inline bool operator!=(REFGUID a, REFGUID b) { return !IsEqualGUID(a, b); }

#define LOWORD(l) ((WORD)(((ULONG_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((ULONG_PTR)(l)) >> 16) & 0xffff))
#define MAKELANGID(p, s) ((WORD)((((WORD)(s)) << 10) | (WORD)(p)))
#define PRIMARYLANGID(lgid) ((WORD)(lgid)&0x3ff)
#define SUBLANGID(lgid) ((WORD)(lgid) >> 10)

#endif  // QUELMARA_PLATFORM_POSIX_WINTYPES_H_
