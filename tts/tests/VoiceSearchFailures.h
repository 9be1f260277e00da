// The failing steps of the voice search, for the tests of the search and of
// the engine's voice selection: the platform call that fails, its status
// and the error text that the failure stores.
#ifndef QUELMARA_TTS_TESTS_VOICESEARCHFAILURES_H_
#define QUELMARA_TTS_TESTS_VOICESEARCHFAILURES_H_

#include "testing/PlatformTestApi.h"

namespace engine_test {

struct VoiceSearchFailure {
  platform_test::FaultPoint point;  // the call that fails
  HRESULT status;                   // what it answers
  unsigned skip;                    // calls there that pass first
  const char* text;                 // the error text stored
};

inline const VoiceSearchFailure kVoiceSearchFailures[] = {
    {platform_test::FaultPoint::kCreateCategory, REGDB_E_CLASSNOTREG, 0,
     "Error to enumerate voices"},
    {platform_test::FaultPoint::kSetId, SPERR_NOT_FOUND, 0,
     "Error to enumerate voices"},
    {platform_test::FaultPoint::kEnumTokens, E_FAIL, 0,
     "Error to enumerate voices"},
    {platform_test::FaultPoint::kGetCount, E_FAIL, 0, "Error to voice count"},
    {platform_test::FaultPoint::kNext, E_FAIL, 0, "Error to voice token"},
    // A failure at the second token ends the search before the third,
    // which would match.
    {platform_test::FaultPoint::kNext, E_OUTOFMEMORY, 1,
     "Error to voice token"},
    {platform_test::FaultPoint::kGetStringValue, E_ACCESSDENIED, 0,
     "Error to get voice description"},
};

}  // namespace engine_test

#endif  // QUELMARA_TTS_TESTS_VOICESEARCHFAILURES_H_
