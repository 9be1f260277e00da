// Redirects one import of a loaded DLL: its import address table slot of
// <dll>!<function> is pointed at a replacement, so that a test sees, or
// changes, what the DLL's own calls of that function do.
#ifndef QUELMARA_TTS_TESTS_WINDOWS_IMPORTSLOT_H_
#define QUELMARA_TTS_TESTS_WINDOWS_IMPORTSLOT_H_

#include <windows.h>

// Points `module`'s import of `dll`!`name` (imported by name; `dll` compared
// without regard to case) at `replacement`. False when the module does not
// import it so or the slot cannot be written.
bool RedirectImport(HMODULE module, const char* dll, const char* name,
                    void* replacement);

#endif  // QUELMARA_TTS_TESTS_WINDOWS_IMPORTSLOT_H_
