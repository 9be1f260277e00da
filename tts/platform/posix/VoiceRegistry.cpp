#include "VoiceRegistry.h"

#include <mutex>

namespace quelmara_platform {
namespace {

// Guards Registry(). Like the registry it is never destroyed: a request may
// still run on another thread while the process exits.
std::mutex& RegistryMutex() {
  static std::mutex& mutex = *new std::mutex;
  return mutex;
}

// The installed voices; built-in ones until a test replaces them.
std::vector<platform_test::InstalledVoice>& Registry() {
  static std::vector<platform_test::InstalledVoice>& voices =
      *new std::vector<platform_test::InstalledVoice>(
          platform_test::BuiltInVoices());
  return voices;
}

}  // namespace

std::vector<platform_test::InstalledVoice> InstalledVoices() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  return Registry();
}

void ResetInstalledVoices() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Registry() = platform_test::BuiltInVoices();
}

}  // namespace quelmara_platform

namespace platform_test {

std::vector<InstalledVoice> BuiltInVoices() {
  // Each voice: its description as the default value, the description in
  // its own language under that language's hexadecimal identifier, and its
  // language under "Language".
  return {
      {u"Microsoft Sam",
       {{u"409", u"Microsoft Sam"}, {u"Language", u"409"}},
       "en-us"},
      {u"British English",
       {{u"809", u"British English"}, {u"Language", u"809"}},
       "en-gb"},
      {u"Deutsche Stimme",
       {{u"407", u"Deutsche Stimme"}, {u"Language", u"407"}},
       "de"},
      {u"Voix fran\u00e7aise",
       {{u"40C", u"Voix fran\u00e7aise"}, {u"Language", u"40C"}},
       "fr"},
      {u"Voz espa\u00f1ola",
       {{u"C0A", u"Voz espa\u00f1ola"}, {u"Language", u"C0A"}},
       "es"},
  };
}

void InstallVoices(const std::vector<InstalledVoice>& voices) {
  std::lock_guard<std::mutex> lock(quelmara_platform::RegistryMutex());
  quelmara_platform::Registry() = voices;
}

}  // namespace platform_test
