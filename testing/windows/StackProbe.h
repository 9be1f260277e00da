#pragma once

#include <cstdint>

// Calls `function` with `argBytes` bytes of arguments copied from `args`
// onto the stack, as a caller that leaves the clean-up to the callee, and
// returns how many bytes the callee removed from the stack: 24 for encode,
// 28 for a JNI entry when they follow stdcall, 0 under cdecl. Writes the
// callee's EAX to *returned. REQUIRES: argBytes is a multiple of 4 and
// `function` takes exactly these arguments.
extern "C" std::uint32_t StackProbeCall(const void* function, const void* args,
                                        std::uint32_t argBytes,
                                        std::uint32_t* returned);
