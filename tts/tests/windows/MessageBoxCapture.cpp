/*
 * Points a module's MessageBoxA import at a recorder that appends to one process-wide list, which
 * the test then takes. The list has no lock, so take it once the calling thread is done.
 */
#include "MessageBoxCapture.h"

#include "ImportSlot.h"

namespace {

std::vector<CapturedBox>& Boxes() {
  static std::vector<CapturedBox> boxes;
  return boxes;
}

int WINAPI RecordMessageBox(HWND owner, LPCSTR text, LPCSTR caption,
                            UINT type) {
  Boxes().push_back(CapturedBox{owner, text != nullptr ? text : "",
                                caption != nullptr ? caption : "", type});
  // Returns at once, as if the user had pressed OK.
  return IDOK;
}

}  // namespace

bool CaptureMessageBoxes(HMODULE module) {
  return RedirectImport(module, "user32.dll", "MessageBoxA",
                        reinterpret_cast<void*>(&RecordMessageBox));
}

std::vector<CapturedBox> TakeCapturedBoxes() {
  std::vector<CapturedBox> boxes;
  boxes.swap(Boxes());
  return boxes;
}
