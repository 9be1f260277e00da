/*
 * Forwards to MessageBoxA, which returns once the box is closed.
 */
#include "classlib/ShowMessageBox.h"

namespace classlib {

int ShowMessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxA(nullptr, text, caption, type);
}

}  // namespace classlib
