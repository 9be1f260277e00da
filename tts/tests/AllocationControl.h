// Test control of array allocations (operator new[]), replaced for the whole
// test program: counts the blocks alive and fails chosen allocations, so that
// the engine's buffers can be checked for leaks and their allocation failure
// can be reached.
#ifndef QUELMARA_TTS_TESTS_ALLOCATIONCONTROL_H_
#define QUELMARA_TTS_TESTS_ALLOCATIONCONTROL_H_

#include <cstddef>

namespace alloc_test {

// Makes the next `times` array allocations of exactly `bytes` bytes fail
// (std::bad_alloc, or null for the nothrow form). Replaces an earlier call.
void FailArrayAllocations(std::size_t bytes, unsigned times = 1);
// Clears the failure set up by FailArrayAllocations.
void ClearAllocationFailures();
// The array blocks allocated and not yet freed.
long LiveArrayBlocks();
// The array allocations of exactly `bytes` bytes refused so far.
unsigned RefusedAllocations();

}  // namespace alloc_test

#endif  // QUELMARA_TTS_TESTS_ALLOCATIONCONTROL_H_
