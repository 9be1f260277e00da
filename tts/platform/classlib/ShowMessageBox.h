// The platform's own message box behind AfxMessageBox, one implementation per
// platform (ShowMessageBoxPosix.cpp, ShowMessageBoxWin32.cpp). Internal to
// the class library.
#ifndef QUELMARA_PLATFORM_CLASSLIB_SHOWMESSAGEBOX_H_
#define QUELMARA_PLATFORM_CLASSLIB_SHOWMESSAGEBOX_H_

#include "classlib/ClassLibPlatform.h"

namespace classlib {

// Shows `text` under `caption` with the complete `type`, no owner window;
// answers the button that closed it.
int ShowMessageBox(LPCSTR text, LPCSTR caption, UINT type);

}  // namespace classlib

#endif  // QUELMARA_PLATFORM_CLASSLIB_SHOWMESSAGEBOX_H_
