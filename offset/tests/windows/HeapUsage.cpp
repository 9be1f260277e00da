/*
 * Adds up the busy entries of every heap it can lock; the 16 spare slots leave room for heaps
 * created between the two GetProcessHeaps calls.
 */
#include "HeapUsage.h"

#include <windows.h>

#include <vector>

std::size_t BusyHeapBytes() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  std::size_t busy = 0;
  for (HANDLE heap : heaps) {
    if (!HeapLock(heap)) {
      continue;
    }
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
        busy += entry.cbData;
      }
    }
    HeapUnlock(heap);
  }
  return busy;
}
