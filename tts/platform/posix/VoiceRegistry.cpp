#include "VoiceRegistry.h"

#include "TestHooks.h"

namespace quelmara_platform {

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

std::vector<InstalledVoice> InstalledVoices() {
  std::vector<InstalledVoice> voices;
  if (OverriddenInstalledVoices(&voices)) return voices;
  return BuiltInVoices();
}

}  // namespace quelmara_platform
