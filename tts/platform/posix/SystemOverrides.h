// Internal: test overrides of the system values of Kernel32.cpp.
#ifndef QUELMARA_PLATFORM_POSIX_SYSTEMOVERRIDES_H_
#define QUELMARA_PLATFORM_POSIX_SYSTEMOVERRIDES_H_

namespace quelmara_platform {

// Restores the real executable name and user languages.
void ResetSystemOverrides();

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SYSTEMOVERRIDES_H_
