// Replacements of the array forms of operator new and delete (see
// AllocationControl.h). The single-object forms are left alone.
#include "AllocationControl.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

namespace {

std::atomic<long> g_liveBlocks{0};
std::atomic<std::size_t> g_failSize{0};
std::atomic<unsigned> g_failTimes{0};
std::atomic<unsigned> g_refused{0};

std::mutex g_actionMutex;                  // guards g_action
std::atomic<std::size_t> g_actionSize{0};  // size that runs it; 0: none
std::function<void()> g_action;            // what OnArrayAllocation set

// Runs the action set for allocations of `size` bytes, once, outside the
// lock (it may allocate itself).
void RunActionFor(std::size_t size) {
  if (size == 0 || g_actionSize.load() != size) return;
  std::function<void()> action;
  {
    std::lock_guard<std::mutex> lock(g_actionMutex);
    if (g_actionSize.load() != size) return;
    g_actionSize = 0;
    action.swap(g_action);
  }
  if (action) action();
}

// Allocates `size` bytes, or null when the allocation is to fail.
void* Allocate(std::size_t size) {
  RunActionFor(size);
  if (g_failTimes.load() > 0 && size == g_failSize.load()) {
    --g_failTimes;
    ++g_refused;
    return nullptr;
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) ++g_liveBlocks;
  return block;
}

void Free(void* block) {
  if (block == nullptr) return;
  --g_liveBlocks;
  std::free(block);
}

}  // namespace

namespace alloc_test {

void FailArrayAllocations(std::size_t bytes, unsigned times) {
  g_failSize = bytes;
  g_failTimes = times;
}

void OnArrayAllocation(std::size_t bytes, std::function<void()> action) {
  std::lock_guard<std::mutex> lock(g_actionMutex);
  g_action = std::move(action);
  g_actionSize = bytes;
}

void ClearAllocationFailures() {
  g_failTimes = 0;
  std::function<void()> action;  // destroyed outside the lock
  std::lock_guard<std::mutex> lock(g_actionMutex);
  g_actionSize = 0;
  action.swap(g_action);
}

long LiveArrayBlocks() { return g_liveBlocks.load(); }

unsigned RefusedAllocations() { return g_refused.load(); }

}  // namespace alloc_test

void* operator new[](std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}

void operator delete[](void* block) noexcept { Free(block); }

void operator delete[](void* block, std::size_t) noexcept { Free(block); }

void operator delete[](void* block, const std::nothrow_t&) noexcept {
  Free(block);
}
