// The one header through which the speech engine reaches its platform, on
// Windows and elsewhere alike:
// - the Windows, COM and speech platform API (real on Windows, stand-ins
//   that speak through espeak-ng on POSIX), see SystemApi.h;
// - the speech platform helpers: SpGetCategoryFromId, SpEnumTokens,
//   SpHexFromUlong, SpGetDescription (mingw-w64's sphelper.h on Windows,
//   posix/SpHelpers.h elsewhere), SpConvertStreamFormatEnum,
//   CSpStreamFormat and SpGetUserDefaultUILanguage (SpStreamFormat.h);
// - the counted-reference smart pointer CComPtr (ComPtr.h);
// - the class library (CString, CFile, CFileException, AfxMessageBox) and,
//   on POSIX, the code-page conversions.
//
// Differences the engine has to allow for:
// - WCHAR is wchar_t on Windows and char16_t on POSIX; SPCAT_VOICES is a
//   literal of that type on both.
// - GetModuleFileNameA separates directories with '\\' on Windows and '/'
//   on POSIX: take the directory up to the last of either.
// - LoadLibraryA("Lame_enc.DLL") loads liblame_enc.so on POSIX (rule in
//   posix/Kernel32.h).
#ifndef QUELMARA_PLATFORM_SPEECHPLATFORM_H_
#define QUELMARA_PLATFORM_SPEECHPLATFORM_H_

#include "SystemApi.h"

#if !defined(_WIN32)
#include "posix/SpHelpers.h"
#endif

#include "ComPtr.h"
#include "SpStreamFormat.h"

#if !defined(_WIN32)
#include "posix/CodePage.h"
#endif

#include "classlib/ClassLib.h"

#endif  // QUELMARA_PLATFORM_SPEECHPLATFORM_H_
