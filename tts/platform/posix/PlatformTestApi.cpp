// Test controls that span several parts of the stand-ins.
#include "PlatformTestApi.h"

#include "ComObject.h"
#include "FaultInjection.h"
#include "SystemOverrides.h"
#include "VoiceRegistry.h"

namespace platform_test {

long LiveComObjects() { return quelmara_platform::LiveComObjectCount(); }

long LiveTaskMemBlocks() { return quelmara_platform::LiveTaskMemBlockCount(); }

void ResetPlatform() {
  quelmara_platform::ResetFaults();
  quelmara_platform::ResetInstalledVoices();
  quelmara_platform::ResetSystemOverrides();
}

}  // namespace platform_test
