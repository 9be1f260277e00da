/*
 * Replaces global new and delete with malloc and free, and lets a test arm one size whose next
 * request throws.
 */
#include "NewFailure.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace entry_test {
namespace {

std::atomic<std::size_t> g_failSize{0};
std::atomic<unsigned> g_refused{0};

}  // namespace

void FailNextAllocationOf(std::size_t bytes) { g_failSize = bytes; }

unsigned RefusedAllocations() { return g_refused; }

}  // namespace entry_test

void* operator new(std::size_t size) {
  std::size_t armed = size;
  // A match swaps the armed size for 0 atomically, so just one thread is refused; zero-byte
  // requests skip this because 0 means disarmed.
  if (size != 0 && entry_test::g_failSize.compare_exchange_strong(armed, 0)) {
    ++entry_test::g_refused;
    throw std::bad_alloc();
  }
  void* block = std::malloc(size != 0 ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }
