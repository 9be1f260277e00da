// Test control of array allocations (operator new[]), replaced for the whole
// test program: counts the blocks alive, fails chosen allocations and runs an
// action at a chosen one, so that the engine's buffers can be checked for
// leaks, their allocation failure can be reached, and a fault can be injected
// at the moment a buffer is made. Under valgrind, which replaces operator
// new[] itself, none of this takes effect.
#ifndef QUELMARA_TTS_TESTS_ALLOCATIONCONTROL_H_
#define QUELMARA_TTS_TESTS_ALLOCATIONCONTROL_H_

#include <cstddef>
#include <functional>

namespace alloc_test {

// Makes the next `times` array allocations of exactly `bytes` bytes fail
// (std::bad_alloc, or null for the nothrow form). Replaces an earlier call.
void FailArrayAllocations(std::size_t bytes, unsigned times = 1);
// Runs `action` once, at the next array allocation of exactly `bytes` bytes
// and before that allocation is made. Replaces an earlier call.
void OnArrayAllocation(std::size_t bytes, std::function<void()> action);
// Clears the failure set up by FailArrayAllocations and the action set up by
// OnArrayAllocation.
void ClearAllocationFailures();
// The array blocks allocated and not yet freed.
long LiveArrayBlocks();
// The array allocations of exactly `bytes` bytes refused so far.
unsigned RefusedAllocations();

}  // namespace alloc_test

#endif  // QUELMARA_TTS_TESTS_ALLOCATIONCONTROL_H_
