// The test variant's replacement of the installed voices.
#include "posix/TestHooks.h"

#include <mutex>
#include <optional>

#include "PlatformTestApi.h"
#include "TestState.h"

namespace quelmara_platform {
namespace {

// Guards Replaced(). Like it, never destroyed: a request may still run on
// another thread while the process exits.
std::mutex& ReplacedMutex() {
  static std::mutex& mutex = *new std::mutex;
  return mutex;
}

// The voices a test installed; empty while the built-in ones apply.
std::optional<std::vector<InstalledVoice>>& Replaced() {
  static auto& voices = *new std::optional<std::vector<InstalledVoice>>;
  return voices;
}

}  // namespace

bool OverriddenInstalledVoices(std::vector<InstalledVoice>* voices) {
  std::lock_guard<std::mutex> lock(ReplacedMutex());
  if (!Replaced()) return false;
  *voices = *Replaced();
  return true;
}

void ResetInstalledVoices() {
  std::lock_guard<std::mutex> lock(ReplacedMutex());
  Replaced().reset();
}

}  // namespace quelmara_platform

namespace platform_test {

void InstallVoices(const std::vector<InstalledVoice>& voices) {
  std::lock_guard<std::mutex> lock(quelmara_platform::ReplacedMutex());
  quelmara_platform::Replaced() = voices;
}

}  // namespace platform_test
