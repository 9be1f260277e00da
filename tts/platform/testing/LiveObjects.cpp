// The test variant's counts of the stand-in COM objects and of the blocks
// of the task allocator that exist, for the tests' leak checks.
#include "posix/TestHooks.h"

#include <atomic>

#include "PlatformTestApi.h"

namespace quelmara_platform {
namespace {

std::atomic<long> g_liveObjects{0};     // COM objects made, not destroyed
std::atomic<long> g_liveTaskBlocks{0};  // CoTaskMemAlloc blocks not freed

}  // namespace

void NoteComObjectCreated() { ++g_liveObjects; }
void NoteComObjectDestroyed() { --g_liveObjects; }
void NoteTaskMemAllocated() { ++g_liveTaskBlocks; }
void NoteTaskMemFreed() { --g_liveTaskBlocks; }

}  // namespace quelmara_platform

namespace platform_test {

long LiveComObjects() { return quelmara_platform::g_liveObjects; }

long LiveTaskMemBlocks() { return quelmara_platform::g_liveTaskBlocks; }

}  // namespace platform_test
