#include "ServerFaults.h"

#include <type_traits>

#include "LockHeld.h"

namespace {

// The fault set for one call.
struct Fault {
  HRESULT hr = S_OK;  // what the failing calls answer
  ULONG skip = 0;     // calls that still work first
  ULONG times = 0;    // calls that fail after them
};

// The faults of every call, set by the test program's thread and read by
// the threads of the requests and of the speech.
class CFaultTable {
 public:
  CFaultTable() { InitializeCriticalSection(&m_lock); }
  // Never deleted: the table serves until the process ends.

  void Set(int call, HRESULT hr, ULONG skip, ULONG times) {
    if (call < 0 || call >= SPEECH_CALL_COUNT) return;
    const CLockHeld held(m_lock);
    m_faults[call] = Fault{hr, skip, hr == S_OK ? 0 : times};
  }

  HRESULT Take(SpeechServerCall call) {
    const CLockHeld held(m_lock);
    Fault& fault = m_faults[call];
    if (fault.skip > 0) {
      --fault.skip;
      return S_OK;
    }
    if (fault.times == 0) return S_OK;
    if (fault.times != SPEECH_FAULT_EVER) --fault.times;
    return fault.hr;
  }

 private:
  CRITICAL_SECTION m_lock;
  Fault m_faults[SPEECH_CALL_COUNT];
};

CFaultTable g_faults;

}  // namespace

HRESULT ServerFault(SpeechServerCall call) { return g_faults.Take(call); }

extern "C" void WINAPI SpeechServerFail(int call, HRESULT hr, ULONG skip,
                                        ULONG times) {
  g_faults.Set(call, hr, skip, times);
}

// The export has the type the tests call it through.
static_assert(
    std::is_same<decltype(&SpeechServerFail), PFN_SpeechServerFail>::value,
    "fault control signature");
