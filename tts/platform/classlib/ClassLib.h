// The class library of the speech engine: an 8-bit string, a read-only file,
// their exceptions and the message box. Written for both platforms on top of
// ClassLibPlatform.h.
#ifndef QUELMARA_PLATFORM_CLASSLIB_CLASSLIB_H_
#define QUELMARA_PLATFORM_CLASSLIB_CLASSLIB_H_

#include "classlib/AfxMessageBox.h"
#include "classlib/CException.h"
#include "classlib/CFile.h"
#include "classlib/CString.h"

#endif  // QUELMARA_PLATFORM_CLASSLIB_CLASSLIB_H_
