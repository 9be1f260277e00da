// Executable name, shared libraries, last error and user language of the
// POSIX build.
#include "Kernel32.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TestHooks.h"
#include "WinError.h"

namespace quelmara_platform {
namespace {

// Answers the Windows-style calls with Linux and POSIX ones: readlink on /proc/self/exe, dlopen
// and its relatives, and the locale environment variables. Failing calls return null, 0 or FALSE
// and leave the reason in this per-thread value, so one thread's error never overwrites another's.
// Successful library calls leave the old value in place, so callers test the result before asking
// for the error. The file name and both language queries consult the test overrides first and read
// the system only when none is set.
thread_local DWORD t_lastError = ERROR_SUCCESS;

// The executable's path as the kernel reports it, or empty.
std::string ReadExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", &path[0], path.size());
    if (length < 0) return std::string();
    // readlink neither terminates the text nor reports truncation, so a result that fills the
    // buffer may be cut. Only a shorter one is accepted; otherwise the buffer doubles (256, 512,
    // ...) and the link is read again.
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The language identifier of a locale name such as "de_DE.UTF-8".
LANGID LanguageOfLocale(const char* locale) {
  struct Entry {
    const char* prefix;  // language, or language_REGION
    LANGID language;
  };
  // The first match wins, so a regional entry must stand before its bare language: "pt_PT.UTF-8"
  // stops at 0x0816, while "pt_BR" falls through to "pt" and gives 0x0416.
  static const Entry kEntries[] = {
      {"en_GB", 0x0809}, {"en", 0x0409}, {"de", 0x0407}, {"fr", 0x040C},
      {"es", 0x0C0A},    {"it", 0x0410}, {"nl", 0x0413}, {"pt_PT", 0x0816},
      {"pt", 0x0416},    {"ru", 0x0419}, {"pl", 0x0415}, {"ja", 0x0411},
      {"zh", 0x0804},
  };
  const LANGID kFallback = 0x0409;  // en-US for "C", "POSIX" and the unknown
  if (locale == nullptr) return kFallback;
  for (const Entry& entry : kEntries) {
    const size_t length = std::strlen(entry.prefix);
    if (std::strncmp(locale, entry.prefix, length) == 0) {
      const char next = locale[length];
      // The prefix must end where the locale's language or region part ends, so that a longer code
      // that merely begins with the same letters is not taken for it.
      if (next == '\0' || next == '_' || next == '.' || next == '@')
        return entry.language;
    }
  }
  return kFallback;
}

// The locale that names the user's messages language.
const char* MessagesLocale() {
  // The order is the precedence POSIX gives these variables; one set to an empty string counts as
  // unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return nullptr;
}

// `c` in lower case in the C library's current locale. The byte goes to
// std::tolower as an unsigned char: a plain char of 0x80 and above is
// negative, which std::tolower does not accept.
char LowerCase(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// "Lame_enc.DLL" -> "liblame_enc.so"; a directory part is kept.
std::string PosixLibraryName(const std::string& windowsName) {
  const size_t slash = windowsName.find_last_of("/\\");
  const std::string directory = slash == std::string::npos
                                    ? std::string()
                                    : windowsName.substr(0, slash + 1);
  std::string base =
      slash == std::string::npos ? windowsName : windowsName.substr(slash + 1);
  // A name that is nothing but the four-character suffix is left whole, so the base never becomes
  // empty.
  if (base.size() > 4) {
    std::string suffix = base.substr(base.size() - 4);
    for (char& c : suffix) c = LowerCase(c);
    if (suffix == ".dll") base.resize(base.size() - 4);
  }
  for (char& c : base) c = LowerCase(c);
  return directory + "lib" + base + ".so";
}

}  // namespace
}  // namespace quelmara_platform

using namespace quelmara_platform;

DWORD WINAPI GetLastError() { return t_lastError; }

void WINAPI SetLastError(DWORD error) { t_lastError = error; }

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (module != nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::string path;
  if (!OverriddenModuleFileName(&path)) path = ReadExecutablePath();
  if (path.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The comparison is strict to leave room for the terminator. A 10-character path with size 11 is
  // copied whole and answers 10; with size 10 it is cut to 9 characters and also answers 10. Only
  // the last error tells the two apart, which is why success sets it too.
  if (path.size() < size) {
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
  }
  std::memcpy(buffer, path.data(), size - 1);
  buffer[size - 1] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

HMODULE WINAPI LoadLibraryA(LPCSTR fileName) {
  if (fileName == nullptr || fileName[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HRESULT injected = S_OK;
  if (TakeFault(FaultPoint::kLoadLibrary, &injected)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails the
  // load instead of a later call.
  void* handle = dlopen(PosixLibraryName(fileName).c_str(), RTLD_NOW);
  if (handle == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return static_cast<HMODULE>(handle);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName) {
  if (module == nullptr || procName == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = dlsym(module, procName);
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL WINAPI FreeLibrary(HMODULE module) {
  // dlopen counts references, so each successful LoadLibraryA needs its own FreeLibrary.
  if (module == nullptr || dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

LANGID WINAPI GetUserDefaultUILanguage() {
  LANGID language;
  if (OverriddenUiLanguage(&language)) return language;
  return LanguageOfLocale(MessagesLocale());
}

LANGID WINAPI GetUserDefaultLangID() {
  LANGID language;
  if (OverriddenDefaultLanguage(&language)) return language;
  return LanguageOfLocale(MessagesLocale());
}
