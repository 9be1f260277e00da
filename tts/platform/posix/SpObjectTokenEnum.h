// An enumerator over a snapshot of the installed voices.
#ifndef QUELMARA_PLATFORM_POSIX_SPOBJECTTOKENENUM_H_
#define QUELMARA_PLATFORM_POSIX_SPOBJECTTOKENENUM_H_

#include <vector>

#include "ComObject.h"
#include "Sapi.h"
#include "VoiceRegistry.h"

namespace quelmara_platform {

class SpObjectTokenEnum final : public ComObject<IEnumSpObjectTokens> {
 public:
  // Enumerates `voices` in their order; each Next makes new token objects.
  explicit SpObjectTokenEnum(std::vector<InstalledVoice> voices)
      : voices_(std::move(voices)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE Next(ULONG count, ISpObjectToken** tokens,
                                 ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) override;

 private:
  const std::vector<InstalledVoice> voices_;  // snapshot
  size_t next_ = 0;  // index of the next voice to hand out
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SPOBJECTTOKENENUM_H_
