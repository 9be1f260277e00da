/*
 * Tests the global offset table through block inserts and converter lookups. Add writes straight
 * into the shared table, so most tests clear it first to work with known entries. TearDown then
 * reloads the fixture grid, which is why a test may leave the table empty or altered.
 */
#include <gtest/gtest.h>

#include "FixturePoints.h"
#include "FixtureTable.h"
#include "OffsetBlock.h"
#include "OffsetConverter.h"
#include "OffsetTable.h"

namespace {

// No fixture offset has this value, so a changed output cannot go unnoticed.
constexpr std::int32_t kUntouched = 777;

// Checks that a miss leaves both outputs alone and returns the found flag, which the caller still
// has to assert on.
bool LookupKeepsOut(CellKey key) {
  std::int32_t out[2] = {kUntouched, kUntouched};
  const bool found = g_offsetConverter.Lookup(key, out);
  EXPECT_EQ(out[0], kUntouched);
  EXPECT_EQ(out[1], kUntouched);
  return found;
}

using OffsetTableTest = FixtureTableTest;

TEST_F(OffsetTableTest, StartUpLoadedEveryFixturePoint) {
  EXPECT_EQ(TheOffsetTable().size(), static_cast<size_t>(kFixturePointCount));
  for (const FixturePoint& point : kFixturePoints) {
    std::int32_t out[2] = {0, 0};
    ASSERT_TRUE(g_offsetConverter.Lookup(
        PackCellKey(point.lonIndex, point.latIndex), out));
    EXPECT_EQ(out[0], point.dx);
    EXPECT_EQ(out[1], point.dy);
  }
}

// Key 0 is tried as well because it is a valid key, that of indices 0 and 0, and not a marker for
// "none".
TEST_F(OffsetTableTest, EmptyTableFindsNothing) {
  ClearOffsetTable();
  ClearOffsetTable();  // clearing an empty table is harmless
  EXPECT_TRUE(TheOffsetTable().empty());
  EXPECT_FALSE(LookupKeepsOut(PackCellKey(2525, 1080)));
  EXPECT_FALSE(LookupKeepsOut(0));
}

// A second Add with the same key is ignored: the size stays 1 and the lookup gives 10 and -20, not
// 30 and 40.
TEST_F(OffsetTableTest, FirstValueStays) {
  ClearOffsetTable();
  OffsetBlock block;
  block.Add(1000, 10, -20);
  block.Add(1000, 30, 40);
  EXPECT_EQ(TheOffsetTable().size(), 1u);
  std::int32_t out[2] = {0, 0};
  ASSERT_TRUE(g_offsetConverter.Lookup(1000, out));
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(out[1], -20);
}

TEST_F(OffsetTableTest, OnlyTheExactKeyIsFound) {
  ClearOffsetTable();
  OffsetBlock block;
  block.Add(100, -50, -4040);
  block.Add(200, 9990, 2910);
  std::int32_t out[2] = {0, 0};
  ASSERT_TRUE(g_offsetConverter.Lookup(100, out));
  EXPECT_EQ(out[0], -50);
  EXPECT_EQ(out[1], -4040);
  // Tries keys next to, between and beyond the two entries, plus a negated one, so a search that
  // settles for the closest entry would fail.
  for (CellKey key : {99, 101, 150, 199, 201, -100}) {
    EXPECT_FALSE(LookupKeepsOut(key)) << key;
  }
}

// Keys compare as signed numbers. Column 0x8000 sets the sign bit, so its key sorts ahead of the
// fixture's columns although its index is larger. The table is not cleared here, because the last
// fixture point has to be at the other end.
TEST_F(OffsetTableTest, NegativeKeysOrderFirst) {
  OffsetBlock block;
  const CellKey negative = PackCellKey(0x8000, 5);
  block.Add(negative, 1, 2);
  EXPECT_EQ(TheOffsetTable().begin()->first, negative);
  EXPECT_EQ(std::prev(TheOffsetTable().end())->first, PackCellKey(3149, 1435));
}

TEST_F(OffsetTableTest, ClearingRemovesEveryEntry) {
  ClearOffsetTable();
  EXPECT_TRUE(TheOffsetTable().empty());
  for (const FixturePoint& point : kFixturePoints) {
    EXPECT_FALSE(LookupKeepsOut(PackCellKey(point.lonIndex, point.latIndex)));
  }
}

}  // namespace
