// The token category object (class SpObjectTokenCategory).
#ifndef QUELMARA_PLATFORM_POSIX_SPOBJECTTOKENCATEGORY_H_
#define QUELMARA_PLATFORM_POSIX_SPOBJECTTOKENCATEGORY_H_

#include "ComObject.h"
#include "Sapi.h"

namespace quelmara_platform {

// Keeps the one piece of state a category needs, which is what it was bound to. SetId moves it
// once away from kNone, and EnumTokens reads it to choose between the installed voices and an
// empty list.
class SpObjectTokenCategory final : public ComObject<ISpObjectTokenCategory> {
 public:
  SpObjectTokenCategory() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  HRESULT STDMETHODCALLTYPE SetId(LPCWSTR categoryId,
                                  BOOL createIfNotExist) override;
  HRESULT STDMETHODCALLTYPE EnumTokens(LPCWSTR requiredAttributes,
                                       LPCWSTR optionalAttributes,
                                       IEnumSpObjectTokens** tokens) override;

 private:
  // kNone means SetId has not succeeded yet; kEmpty is an unknown identifier accepted through
  // createIfNotExist.
  enum class Binding { kNone, kVoices, kEmpty };
  Binding binding_ = Binding::kNone;  // the category the object is bound to
};

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_SPOBJECTTOKENCATEGORY_H_
