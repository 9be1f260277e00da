#include <windows.h>

#include "WindowsTests.h"

// The library's entry routine, compiled into this program from the library's
// own source so that it can be called with any arguments.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason,
                               LPVOID reserved);

namespace {

// One call for each reason; the handles and reserved pointers vary between
// the rows, since the routine looks at none of its arguments.
struct DllMainCall {
  const char* what;
  DWORD reason;
  HINSTANCE instance;
  void* reserved;
};

}  // namespace

void RunDllMainTests(TestReport& report) {
  const HINSTANCE program = GetModuleHandleA(nullptr);
  const DllMainCall calls[] = {
      {"process attach", DLL_PROCESS_ATTACH, program, nullptr},
      {"thread attach", DLL_THREAD_ATTACH, nullptr, nullptr},
      {"thread detach", DLL_THREAD_DETACH, reinterpret_cast<HINSTANCE>(0x1234),
       reinterpret_cast<void*>(1)},
      {"process detach at process end", DLL_PROCESS_DETACH, program,
       reinterpret_cast<void*>(1)},
      {"unknown reason 77", 77, nullptr, reinterpret_cast<void*>(1)},
  };
  for (const DllMainCall& call : calls) {
    report.Check(DllMain(call.instance, call.reason, call.reserved) == TRUE,
                 std::string("DllMain returns TRUE for ") + call.what);
  }
}
