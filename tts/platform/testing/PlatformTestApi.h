// Test controls of the POSIX platform stand-ins: installed voices, injected
// failures, call counts, live-object counts and overrides of the system
// values. Defined by the test variant of the platform only
// (quelmara_platform_testing); the engine never includes this header.
#ifndef QUELMARA_PLATFORM_TESTING_PLATFORMTESTAPI_H_
#define QUELMARA_PLATFORM_TESTING_PLATFORMTESTAPI_H_

#include <optional>
#include <string>
#include <vector>

#include "posix/ComBase.h"
#include "posix/Sapi.h"
#include "posix/TestHooks.h"
#include "posix/VoiceRegistry.h"

namespace platform_test {

// The platform calls at which a failure can be injected.
using quelmara_platform::FaultPoint;

// Number of failures of InjectFault that means "every call from then on".
constexpr unsigned kEveryCall = ~0u;

// Makes calls at `point` answer `status`: the first `skip` calls from now
// behave normally, the `times` calls after them are affected. A negative
// status fails the call without doing its work (out pointers null); a
// non-negative one (such as S_FALSE) does the work and answers `status`.
// A later InjectFault for the same point replaces this one.
void InjectFault(FaultPoint point, HRESULT status, unsigned skip = 0,
                 unsigned times = kEveryCall);

// Makes the system call at `point` (one of the points that name a system
// call) fail with errno `error` instead of being made, for the calls that
// `skip` and `times` select as for InjectFault. Replaces an earlier
// injection at that point.
void InjectErrno(FaultPoint point, int error, unsigned skip = 0,
                 unsigned times = kEveryCall);

// The number of calls made at `point` since the last ResetPlatform.
unsigned CallCount(FaultPoint point);

// One installed voice as the stand-in registry holds it, and the built-in
// installed voices ("Microsoft Sam" first).
using quelmara_platform::BuiltInVoices;
using quelmara_platform::InstalledVoice;

// Replaces the installed voices (in enumeration order) until ResetPlatform.
// The first one is the default voice of a new voice object.
void InstallVoices(const std::vector<InstalledVoice>& voices);

// The default description of the token last set on `voice` with SetVoice;
// nullopt while it speaks with the default voice.
std::optional<std::u16string> SelectedVoiceDescription(ISpVoice* voice);

// Makes GetModuleFileNameA report `path` as the executable's file name;
// nullopt restores /proc/self/exe.
void SetModuleFileName(const std::optional<std::string>& path);
// Makes GetUserDefaultUILanguage and GetUserDefaultLangID answer these
// values (0 is allowed); nullopt restores the locale's language.
void SetUserLanguages(std::optional<LANGID> uiLanguage,
                      std::optional<LANGID> defaultLanguage);

// The stand-in COM objects that exist now (voices, streams, tokens, ...).
long LiveComObjects();
// Blocks of CoTaskMemAlloc not yet freed with CoTaskMemFree.
long LiveTaskMemBlocks();

// Clears every injected failure and call count, restores the built-in
// voices and the real system values. Objects that exist are not touched.
void ResetPlatform();

}  // namespace platform_test

#endif  // QUELMARA_PLATFORM_TESTING_PLATFORMTESTAPI_H_
