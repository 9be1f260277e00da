// espeak-ng as the whole process shares it. espeak-ng keeps its state in
// globals of its one shared library, which every copy of this library in
// the process uses (two applications of one server may each bundle a copy,
// loaded by class loaders of their own). So it is started once per process,
// by whichever copy speaks first, and never terminated: terminating it
// joins a thread of espeak-ng's own, which blocks for ever when another copy
// has terminated it already, and would pull espeak-ng away from a copy that
// still speaks.
#ifndef QUELMARA_PLATFORM_POSIX_ESPEAKPROCESS_H_
#define QUELMARA_PLATFORM_POSIX_ESPEAKPROCESS_H_

namespace quelmara_platform {

// Makes sure that espeak-ng is started in this process for synchronous
// retrieval (no audio device, no sound server) and answers its sample rate
// in Hz, or 0 when it cannot start. Pins espeak-ng's library, so that
// unloading the last copy of this library never unmaps it under its
// thread. espeak-ng's callback and voice are not set: each synthesis sets
// its own.
// REQUIRES: no other call into espeak-ng runs meanwhile, from any copy of
// this library (the engine speaks only while it holds the lock of
// "Temp.wav", which keeps every other holder out, in this process too).
int StartEspeakOnce();

}  // namespace quelmara_platform

#endif  // QUELMARA_PLATFORM_POSIX_ESPEAKPROCESS_H_
