// Test control of plain allocations (operator new), replaced for the whole
// test program that links NewFailure.cpp: makes chosen allocations throw
// std::bad_alloc, so that running out of memory can be reached anywhere.
#ifndef QUELMARA_TTS_TESTS_ENTRY_NEWFAILURE_H_
#define QUELMARA_TTS_TESTS_ENTRY_NEWFAILURE_H_

#include <cstddef>

namespace entry_test {

// Makes the next allocation of exactly `bytes` bytes throw std::bad_alloc;
// 0 turns it off.
void FailNextAllocationOf(std::size_t bytes);
// The allocations refused so far.
unsigned RefusedAllocations();

}  // namespace entry_test

#endif  // QUELMARA_TTS_TESTS_ENTRY_NEWFAILURE_H_
