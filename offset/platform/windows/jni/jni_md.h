/* Machine-dependent part of the JNI interface for 32-bit x86 Windows, built
   with GCC (mingw-w64). The platform-neutral jni.h includes this file for
   the calling convention of JNI functions, the export marker of native
   methods and the sizes of the integer types. */
#ifndef KANDREL_JNI_MD_H
#define KANDREL_JNI_MD_H

/* JNI functions, native methods included, use stdcall: the callee removes
   its arguments from the stack. */
#define JNICALL __stdcall

/* The native methods are exported by the library's module-definition file,
   under their stdcall-decorated names with the leading underscore, which is
   where the Java host looks for them. A __declspec(dllexport) here would make
   the linker export each of them a second time under the name without the
   underscore, so the marker adds nothing. */
#define JNIEXPORT
#define JNIIMPORT __declspec(dllimport)

/* Fixed-size integers: 8-bit signed byte, 32-bit int, 64-bit long. */
typedef signed char jbyte;
typedef int jint;
typedef long long jlong;

#endif /* KANDREL_JNI_MD_H */
