// The places where the test variant of the platform (testing/, compiled
// with QUELMARA_PLATFORM_TESTING) watches and steers the stand-ins: injected
// failures, counts of the live COM objects and task-memory blocks, and
// overrides of the system values and of the installed voices. In the
// shipped platform every hook is an inline constant that leaves no code
// behind; the test variant defines them in testing/.
#ifndef QUELMARA_PLATFORM_POSIX_TESTHOOKS_H_
#define QUELMARA_PLATFORM_POSIX_TESTHOOKS_H_

#include <string>
#include <vector>

#include "VoiceRegistry.h"
#include "WinError.h"
#include "WinTypes.h"

namespace quelmara_platform {

// The platform calls at which a failure can be injected.
enum class FaultPoint {
  kCoInitialize,         // CoInitialize / CoInitializeEx
  kCreateVoice,          // CoCreateInstance of CLSID_SpVoice
  kSetInterest,          // ISpVoice::SetInterest
  kCreateCategory,       // CoCreateInstance of CLSID_SpObjectTokenCategory
  kSetId,                // ISpObjectTokenCategory::SetId
  kEnumTokens,           // ISpObjectTokenCategory::EnumTokens
  kGetCount,             // IEnumSpObjectTokens::GetCount
  kNext,                 // IEnumSpObjectTokens::Next
  kGetStringValue,       // ISpObjectToken::GetStringValue
  kSetVoice,             // ISpVoice::SetVoice
  kGetOutputStream,      // ISpVoice::GetOutputStream
  kGetFormat,            // ISpStreamFormat::GetFormat (any stream)
  kCreateStream,         // CoCreateInstance of CLSID_SpStream
  kBindToFile,           // ISpStream::BindToFile
  kSetOutput,            // ISpVoice::SetOutput
  kSpeak,                // ISpVoice::Speak
  kWaitUntilDone,        // ISpVoice::WaitUntilDone
  kLoadLibrary,          // LoadLibraryA (answers null; the status is not used)
  kStreamWrite,          // samples handed to the file stream for its file
  kTruncateFile,         // the file stream's ftruncate of its file (a system
                         // call: fails with an injected errno)
  kSynthesisAllocation,  // an allocation inside the synthesiser's output
                         // callback (raises std::bad_alloc; status unused)
  kCount                 // number of points
};

// The hooks. In the shipped platform each answers "nothing injected, no
// override" and counts nothing.
//
// TakeFault: counts one call at `point`; true, with *status set, when the
// call is to answer an injected status instead of S_OK.
// InjectedFailure: counts one call at `point` and sets *status to what the
// call answers, an injected status or S_OK; true when that is a failure,
// which the call answers at once without doing its work. A non-negative
// injected status (S_FALSE, say) is answered after the work.
// InjectedErrno: counts one call at `point`, a system call; the errno it is
// to fail with instead of being made, or 0 when it is to be made.
// Note*: count a stand-in COM object made or destroyed, a block of
// CoTaskMemAlloc allocated or freed.
// Overridden*: true, with the value set, while a test overrides the
// executable's file name, the user's interface or default language, or the
// installed voices.
#if defined(QUELMARA_PLATFORM_TESTING)

bool TakeFault(FaultPoint point, HRESULT* status);
bool InjectedFailure(FaultPoint point, HRESULT* status);
int InjectedErrno(FaultPoint point);
void NoteComObjectCreated();
void NoteComObjectDestroyed();
void NoteTaskMemAllocated();
void NoteTaskMemFreed();
bool OverriddenModuleFileName(std::string* path);
bool OverriddenUiLanguage(LANGID* language);
bool OverriddenDefaultLanguage(LANGID* language);
bool OverriddenInstalledVoices(std::vector<InstalledVoice>* voices);

#else

inline bool TakeFault(FaultPoint, HRESULT*) { return false; }
inline bool InjectedFailure(FaultPoint, HRESULT* status) {
  *status = S_OK;
  return false;
}
inline int InjectedErrno(FaultPoint) { return 0; }
inline void NoteComObjectCreated() {}
inline void NoteComObjectDestroyed() {}
inline void NoteTaskMemAllocated() {}
inline void NoteTaskMemFreed() {}
inline bool OverriddenModuleFileName(std::string*) { return false; }
inline bool OverriddenUiLanguage(LANGID*) { return false; }
inline bool OverriddenDefaultLanguage(LANGID*) { return false; }
inline bool OverriddenInstalledVoices(std::vector<InstalledVoice>*) {
  return false;
}

#endif

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_TESTHOOKS_H_
