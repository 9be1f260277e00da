// Internal to the test variant: what ResetPlatform resets, one part of the
// test state at a time.
#ifndef QUELMARA_PLATFORM_TESTING_TESTSTATE_H_
#define QUELMARA_PLATFORM_TESTING_TESTSTATE_H_

namespace quelmara_platform {

// Clears all injected faults and call counts.
void ResetFaults();
// Restores the real executable name and user languages.
void ResetSystemOverrides();
// Restores the built-in voices.
void ResetInstalledVoices();

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_TESTING_TESTSTATE_H_
