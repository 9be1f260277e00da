#include "KandrelLibrary.h"

namespace {

// Gives an export its real type; the detour through the generic function
// pointer type tells the compiler the cast is meant.
template <typename Function>
Function As(FARPROC address) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

KandrelLibrary::KandrelLibrary() : module_(LoadLibraryA("Kandrel.dll")) {}

KandrelLibrary::~KandrelLibrary() {
  if (module_ != nullptr) {
    FreeLibrary(module_);
  }
}

FARPROC KandrelLibrary::ByName(const char* name) const {
  return GetProcAddress(module_, name);
}

FARPROC KandrelLibrary::ByOrdinal(WORD ordinal) const {
  return GetProcAddress(module_, MAKEINTRESOURCEA(ordinal));
}

ConvertFunction KandrelLibrary::encode() const {
  return As<ConvertFunction>(ByName(kEncodeName));
}

ConvertFunction KandrelLibrary::decode() const {
  return As<ConvertFunction>(ByName(kDecodeName));
}

JniConvertFunction KandrelLibrary::jniEncode() const {
  return As<JniConvertFunction>(ByName(kJniEncodeName));
}

JniConvertFunction KandrelLibrary::jniDecode() const {
  return As<JniConvertFunction>(ByName(kJniDecodeName));
}
