// The stand-in's installed voices: its own registry of voice tokens.
#ifndef QUELMARA_PLATFORM_POSIX_VOICEREGISTRY_H_
#define QUELMARA_PLATFORM_POSIX_VOICEREGISTRY_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quelmara_platform {

// One installed voice as the registry holds it.
struct InstalledVoice {
  std::optional<std::u16string> description;  // default value, if any
  std::vector<std::pair<std::u16string, std::u16string>> values;  // named
  std::string espeakVoice;  // espeak-ng voice that speaks it, e.g. "en-us"
};

// The built-in installed voices: "Microsoft Sam" first.
std::vector<InstalledVoice> BuiltInVoices();

// A copy of the installed voices, in enumeration order: the built-in ones.
// The first one is the default voice of a new voice object.
std::vector<InstalledVoice> InstalledVoices();

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_VOICEREGISTRY_H_
