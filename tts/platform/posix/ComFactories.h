// Creation of the stand-in COM classes, for CoCreateInstance.
#ifndef QUELMARA_PLATFORM_POSIX_COMFACTORIES_H_
#define QUELMARA_PLATFORM_POSIX_COMFACTORIES_H_

#include "ComBase.h"

namespace quelmara_platform {

// Each creates a new object and stores its interface `riid` in *ppv (null
// and E_NOINTERFACE when it has none, E_OUTOFMEMORY when out of memory).
HRESULT CreateSpVoice(REFIID riid, void** ppv);
HRESULT CreateSpStream(REFIID riid, void** ppv);
HRESULT CreateSpObjectTokenCategory(REFIID riid, void** ppv);

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_COMFACTORIES_H_
