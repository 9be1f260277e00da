// Internal side of the injected failures of PlatformTestApi.h.
#ifndef QUELMARA_PLATFORM_POSIX_FAULTINJECTION_H_
#define QUELMARA_PLATFORM_POSIX_FAULTINJECTION_H_

#include "PlatformTestApi.h"

namespace quelmara_platform {

// Counts one call at `point`. Answers true and sets *status when the call
// is to answer an injected status instead of S_OK.
bool TakeFault(platform_test::FaultPoint point, HRESULT* status);

// Clears all faults and counts.
void ResetFaults();

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_FAULTINJECTION_H_
