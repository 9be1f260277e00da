#include <windows.h>

#include "WindowsTests.h"

// The library's entry routine, compiled into this program from the library's
// own source so that it can be called with any arguments.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

void RunDllMainTests(TestReport& report) {
    const DWORD reasons[] = {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH, DLL_PROCESS_DETACH, 77};
    const HINSTANCE instances[] = {nullptr, GetModuleHandleA(nullptr), reinterpret_cast<HINSTANCE>(0x1234)};
    void* const reserveds[] = {nullptr, reinterpret_cast<void*>(1)};
    for (DWORD reason : reasons) {
        bool allTrue = true;
        for (HINSTANCE instance : instances) {
            for (void* reserved : reserveds) {
                allTrue = allTrue && DllMain(instance, reason, reserved) == TRUE;
            }
        }
        report.Check(allTrue, "DllMain returns TRUE for reason " + std::to_string(reason));
    }
}
