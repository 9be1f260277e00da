// Test controls that span several parts of the stand-ins.
#include "PlatformTestApi.h"

#include "TestState.h"
#include "posix/SpVoice.h"

namespace platform_test {

std::optional<std::u16string> SelectedVoiceDescription(ISpVoice* voice) {
  auto* ours = dynamic_cast<quelmara_platform::SpVoice*>(voice);
  if (ours == nullptr || ours->Token() == nullptr) return std::nullopt;
  return ours->Token()->Voice().description;
}

void ResetPlatform() {
  quelmara_platform::ResetFaults();
  quelmara_platform::ResetInstalledVoices();
  quelmara_platform::ResetSystemOverrides();
}

}  // namespace platform_test
