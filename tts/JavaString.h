// Conversion of Java strings to 8-bit strings in the system's ANSI code page.
#ifndef QUELMARA_TTS_JAVASTRING_H_
#define QUELMARA_TTS_JAVASTRING_H_

#include <jni.h>

#include "SpeechPlatform.h"

// Converts the Java string `str` into `strTarget`: its UTF-16 units up to
// the first U+0000, never beyond the string's length, through the ANSI code
// page (a character the code page lacks becomes its best fit or default
// character). A null `str` leaves `strTarget` as it is and calls nothing.
// False when the JVM could not supply the characters; it then has an
// exception pending and `strTarget` is unchanged.
bool JavaStringToAnsi(JNIEnv* env, jstring str, CString& strTarget);

#endif  // QUELMARA_TTS_JAVASTRING_H_
