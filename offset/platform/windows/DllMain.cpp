// Entry routine of Kandrel.dll. The library's start-up and shut-down work is
// done by its static objects: the C++ run-time constructs them on process
// attach before it calls DllMain, and destroys them on process detach after
// DllMain has returned. So the routine itself has nothing to do for any of
// the four notifications and always reports success.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
