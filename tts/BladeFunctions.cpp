// Looking up the encoder library's Blade entry points.
#include "BladeFunctions.h"

namespace {

// The entry point `pszName` of `hModule` as a function pointer of type T, or
// null when the library lacks the name.
template <class T>
T LookUpEntry(HMODULE hModule, LPCSTR pszName) {
  // Through a generic function pointer type: no warning about converting
  // between unrelated function types.
  return reinterpret_cast<T>(
      reinterpret_cast<void (*)()>(GetProcAddress(hModule, pszName)));
}

}  // namespace

CBladeFunctions CBladeFunctions::LookUp(HMODULE hEncoder) {
  CBladeFunctions functions;
  functions.m_pfnInitStream =
      LookUpEntry<PFN_beInitStream>(hEncoder, "beInitStream");
  functions.m_pfnEncodeChunk =
      LookUpEntry<PFN_beEncodeChunk>(hEncoder, "beEncodeChunk");
  functions.m_pfnDeinitStream =
      LookUpEntry<PFN_beDeinitStream>(hEncoder, "beDeinitStream");
  functions.m_pfnCloseStream =
      LookUpEntry<PFN_beCloseStream>(hEncoder, "beCloseStream");
  return functions;
}
