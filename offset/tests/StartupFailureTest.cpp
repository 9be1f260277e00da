// The converter built over the real grid while allocations fail part-way:
// the table must end empty, never partly filled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "Conversion.h"
#include "GridGeometry.h"
#include "OffsetConverter.h"
#include "OffsetTable.h"

namespace {

long g_allocationsUntilFailure = -1;  // negative: never fail

}  // namespace

void* operator new(std::size_t size) {
  if (g_allocationsUntilFailure == 0) {
    g_allocationsUntilFailure = -1;  // fail once, so unwinding can allocate
    throw std::bad_alloc();
  }
  if (g_allocationsUntilFailure > 0) --g_allocationsUntilFailure;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

TEST(StartupFailure, AllocationFailureLeavesNoPartialTable) {
  ASSERT_EQ(TheOffsetTable().size(), static_cast<size_t>(kGridPointCount));
  g_allocationsUntilFailure = 100000;  // inside block 5
  { OffsetConverter converter; }
  EXPECT_TRUE(TheOffsetTable().empty());
  double lon = -1, lat = -1;
  EXPECT_FALSE(
      encode(72.5, 18.0, &lon, &lat));  // block 1 was loaded, then dropped
  EXPECT_EQ(lon, -1);

  g_offsetConverter.LoadAll();
  EXPECT_EQ(TheOffsetTable().size(), static_cast<size_t>(kGridPointCount));
  EXPECT_TRUE(encode(72.5, 18.0, &lon, &lat));
}

}  // namespace
