// Internal side of the injected failures of PlatformTestApi.h.
#ifndef QUELMARA_PLATFORM_POSIX_FAULTINJECTION_H_
#define QUELMARA_PLATFORM_POSIX_FAULTINJECTION_H_

#include "PlatformTestApi.h"

namespace quelmara_platform {

// Counts one call at `point`. Answers true and sets *status when the call
// is to answer an injected status instead of S_OK.
bool TakeFault(platform_test::FaultPoint point, HRESULT* status);

// Counts one call at `point` and sets *status to what the call answers: an
// injected status, or S_OK. True when that is a failure, which the call
// answers at once without doing its work; a non-negative injected status
// (S_FALSE, say) is answered after the work.
bool InjectedFailure(platform_test::FaultPoint point, HRESULT* status);

// Clears all faults and counts.
void ResetFaults();

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_FAULTINJECTION_H_
