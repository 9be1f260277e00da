// A token of one installed voice.
#ifndef QUELMARA_PLATFORM_POSIX_SPOBJECTTOKEN_H_
#define QUELMARA_PLATFORM_POSIX_SPOBJECTTOKEN_H_

#include "ComObject.h"
#include "Sapi.h"
#include "VoiceRegistry.h"

namespace quelmara_platform {

class SpObjectToken final : public ComObject<ISpObjectToken> {
 public:
  // A token holding a copy of `voice`; its creator holds one reference.
  explicit SpObjectToken(const InstalledVoice& voice) : voice_(voice) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE GetStringValue(LPCWSTR name,
                                           LPWSTR* value) override;

  // The voice this token stands for.
  const InstalledVoice& Voice() const { return voice_; }

 private:
  const InstalledVoice voice_;  // values and espeak voice
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SPOBJECTTOKEN_H_
