#pragma once

// How the library's plain C functions are exported and called. On 32-bit
// Windows they are stdcall (the callee removes its arguments) and the
// module-definition file names them; elsewhere the platform's own convention
// applies and default visibility exports them from a library otherwise built
// with hidden symbols.
#if defined(_WIN32) && defined(__i386__)
#define KANDREL_CALL __stdcall
#define KANDREL_EXPORT
#elif defined(_WIN32)
#define KANDREL_CALL
#define KANDREL_EXPORT
#else
#define KANDREL_CALL
#define KANDREL_EXPORT __attribute__((visibility("default")))
#endif
