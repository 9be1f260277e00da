#include "classlib/AfxMessageBox.h"

#include "classlib/ShowMessageBox.h"

int AfxMessageBox(LPCSTR text, UINT type, UINT /*helpId*/) {
  if ((type & MB_ICONMASK) == 0) type |= MB_ICONEXCLAMATION;
  // One byte more than the call may fill keeps the caption terminated even
  // where a name cut to MAX_PATH is left without a terminator.
  char caption[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, caption, MAX_PATH);
  return classlib::ShowMessageBox(text != nullptr ? text : "", caption, type);
}
