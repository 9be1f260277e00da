// The test variant's overrides of the system values that Kernel32.cpp
// reports: the executable's file name and the user's languages.
#include "posix/TestHooks.h"

#include <mutex>
#include <optional>

#include "PlatformTestApi.h"
#include "TestState.h"

namespace quelmara_platform {
namespace {

// The overrides; empty where the real values apply.
struct Overrides {
  std::optional<std::string> moduleFileName;
  std::optional<LANGID> uiLanguage;
  std::optional<LANGID> defaultLanguage;
};

// The overrides and their guard, never destroyed: a request may still run
// on another thread while the process exits.
std::mutex& OverridesMutex() {
  static std::mutex& mutex = *new std::mutex;
  return mutex;
}
Overrides& TheOverrides() {
  static Overrides& overrides = *new Overrides;
  return overrides;
}

// Sets *value from `overridden` when it holds one.
template <class T>
bool Overridden(std::optional<T> Overrides::*overridden, T* value) {
  std::lock_guard<std::mutex> lock(OverridesMutex());
  const std::optional<T>& held = TheOverrides().*overridden;
  if (!held) return false;
  *value = *held;
  return true;
}

}  // namespace

bool OverriddenModuleFileName(std::string* path) {
  return Overridden(&Overrides::moduleFileName, path);
}

bool OverriddenUiLanguage(LANGID* language) {
  return Overridden(&Overrides::uiLanguage, language);
}

bool OverriddenDefaultLanguage(LANGID* language) {
  return Overridden(&Overrides::defaultLanguage, language);
}

void ResetSystemOverrides() {
  std::lock_guard<std::mutex> lock(OverridesMutex());
  TheOverrides() = Overrides();
}

}  // namespace quelmara_platform

namespace platform_test {

void SetModuleFileName(const std::optional<std::string>& path) {
  std::lock_guard<std::mutex> lock(quelmara_platform::OverridesMutex());
  quelmara_platform::TheOverrides().moduleFileName = path;
}

void SetUserLanguages(std::optional<LANGID> uiLanguage,
                      std::optional<LANGID> defaultLanguage) {
  std::lock_guard<std::mutex> lock(quelmara_platform::OverridesMutex());
  quelmara_platform::TheOverrides().uiLanguage = uiLanguage;
  quelmara_platform::TheOverrides().defaultLanguage = defaultLanguage;
}

}  // namespace platform_test
