// The stand-in's installed voices: its own registry of voice tokens.
#ifndef QUELMARA_PLATFORM_POSIX_VOICEREGISTRY_H_
#define QUELMARA_PLATFORM_POSIX_VOICEREGISTRY_H_

#include <vector>

#include "PlatformTestApi.h"

namespace quelmara_platform {

// A copy of the installed voices, in enumeration order.
std::vector<platform_test::InstalledVoice> InstalledVoices();

// Restores the built-in voices.
void ResetInstalledVoices();

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_VOICEREGISTRY_H_
