#include "ServerFaults.h"

#include <type_traits>

#include "SpeechServerControl.h"

namespace {

// Set by the test program, read by the voices category on the thread of
// the request.
volatile LONG g_hrEnumTokens = S_OK;

}  // namespace

HRESULT EnumTokensFault() {
  return static_cast<HRESULT>(
      InterlockedCompareExchange(&g_hrEnumTokens, 0, 0));
}

extern "C" void WINAPI SpeechServerFailEnumTokens(HRESULT hr) {
  InterlockedExchange(&g_hrEnumTokens, static_cast<LONG>(hr));
}

// The export has the type the tests call it through.
static_assert(std::is_same<decltype(&SpeechServerFailEnumTokens),
                           PFN_SpeechServerFailEnumTokens>::value,
              "fault control signature");
