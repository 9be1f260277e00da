#pragma once

#include <cstddef>

// Bytes in use in all heaps of the process, found by walking them. Lets the
// test see that the library's table is allocated while it is loaded and
// freed again when it is unloaded.
std::size_t BusyHeapBytes();
