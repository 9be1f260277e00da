// A token of one installed voice.
#ifndef QUELMARA_PLATFORM_POSIX_SPOBJECTTOKEN_H_
#define QUELMARA_PLATFORM_POSIX_SPOBJECTTOKEN_H_

#include "ComObject.h"
#include "PlatformTestApi.h"
#include "Sapi.h"

namespace quelmara_platform {

class SpObjectToken final : public ComObject<ISpObjectToken> {
 public:
  // A token holding a copy of `voice`; its creator holds one reference.
  explicit SpObjectToken(const platform_test::InstalledVoice& voice)
      : voice_(voice) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE GetStringValue(LPCWSTR name,
                                           LPWSTR* value) override;

  // The voice this token stands for.
  const platform_test::InstalledVoice& Voice() const { return voice_; }

 private:
  const platform_test::InstalledVoice voice_;  // values and espeak voice
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SPOBJECTTOKEN_H_
