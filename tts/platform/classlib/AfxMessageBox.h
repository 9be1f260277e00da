// The class library's message box.
#ifndef QUELMARA_PLATFORM_CLASSLIB_AFXMESSAGEBOX_H_
#define QUELMARA_PLATFORM_CLASSLIB_AFXMESSAGEBOX_H_

#include "classlib/ClassLibPlatform.h"

// Message-box types and answers, with the values of the Windows API, for the
// platforms whose headers lack them.
#ifndef MB_OK
#define MB_OK 0x00000000U  // one OK button
#endif
#ifndef MB_ICONEXCLAMATION
#define MB_ICONEXCLAMATION 0x00000030U  // the exclamation-mark icon
#endif
#ifndef MB_ICONMASK
#define MB_ICONMASK 0x000000F0U  // the icon bits of a type
#endif
#ifndef IDOK
#define IDOK 1  // the user pressed OK
#endif

// Shows `text` in a message box of `type` (MB_OK and the like) and answers the
// button that closed it. A type without an icon gets the exclamation mark.
// The caption is the full path of the process's executable (as
// GetModuleFileNameA gives it, at most MAX_PATH bytes); there is no owner
// window. On Windows the box is modal (MessageBoxA) and the call returns
// when the user closes it. On POSIX it is one line "<caption>: <text>" on
// standard error (line breaks in the text written as spaces), and the
// answer is IDOK at once. `helpId` is not used.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);

#endif  // QUELMARA_PLATFORM_CLASSLIB_AFXMESSAGEBOX_H_
