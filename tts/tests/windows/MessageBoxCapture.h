// Captures the message boxes of a loaded DLL: its import of
// USER32!MessageBoxA is pointed at a recorder, so the test sees owner,
// text, caption and type exactly as the DLL passed them, and no box waits
// for a user (under Wine without a display none could be shown anyway).
#ifndef QUELMARA_TTS_TESTS_WINDOWS_MESSAGEBOXCAPTURE_H_
#define QUELMARA_TTS_TESTS_WINDOWS_MESSAGEBOXCAPTURE_H_

#include <windows.h>

#include <string>
#include <vector>

// One call of MessageBoxA.
struct CapturedBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

// Points the MessageBoxA import of `module` at the recorder. False when the
// module does not import MessageBoxA.
bool CaptureMessageBoxes(HMODULE module);
// The boxes since the last TakeCapturedBoxes, oldest first; forgets them.
std::vector<CapturedBox> TakeCapturedBoxes();

#endif  // QUELMARA_TTS_TESTS_WINDOWS_MESSAGEBOXCAPTURE_H_
