/*
 * Checks the order in which the blocks are built, filled and destroyed, and that a reload replaces
 * the table's content. The evidence is the shared event log together with the global table. Both
 * outlive a single test, so the log is either read from its start or cleared first, and the
 * fixture's TearDown reloads the grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixturePoints.h"
#include "FixtureTable.h"
#include "OffsetBlock.h"
#include "OffsetBlocks.h"
#include "OffsetConverter.h"
#include "OffsetTable.h"

namespace {

// One load logs 30 events: all ten constructors, then all ten fills, then the destructors from 10
// down to 1. No block is filled before the last one exists.
std::vector<std::string> ExpectedLoadEvents() {
  std::vector<std::string> events;
  for (int n = 1; n <= 10; ++n) events.push_back("ctor " + std::to_string(n));
  for (int n = 1; n <= 10; ++n) events.push_back("fill " + std::to_string(n));
  for (int n = 10; n >= 1; --n) events.push_back("dtor " + std::to_string(n));
  return events;
}

using LoaderTest = FixtureTableTest;

TEST_F(LoaderTest, StartUpConstructsFillsAndDestroysBlocksInOrder) {
  // The start-up's events come first; tests run before this one may have
  // reloaded the table since.
  const std::vector<std::string> expected = ExpectedLoadEvents();
  const std::vector<std::string>& events = BlockEvents();
  // Without this check, begin() + expected.size() could run past the end of a shorter log.
  ASSERT_GE(events.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(events.begin(),
                                     events.begin() + expected.size()),
            expected);
}

TEST_F(LoaderTest, LoadAllReplacesWhateverTheTableHeld) {
  OffsetBlock block;
  block.Add(PackCellKey(2525, 1080), 1, 1);  // a grid key with another value
  block.Add(PackCellKey(2000, 1000), 5, 5);  // a key that is no grid point
  // Drops the start-up's events so that the log holds those of this reload alone.
  BlockEvents().clear();
  g_offsetConverter.LoadAll();
  EXPECT_EQ(BlockEvents(), ExpectedLoadEvents());
  EXPECT_EQ(TheOffsetTable().size(), static_cast<size_t>(kFixturePointCount));
  std::int32_t out[2] = {0, 0};
  ASSERT_TRUE(g_offsetConverter.Lookup(PackCellKey(2525, 1080), out));
  EXPECT_EQ(out[0], 3210);
  EXPECT_EQ(out[1], -1660);
  EXPECT_FALSE(g_offsetConverter.Lookup(PackCellKey(2000, 1000), out));
}

TEST_F(LoaderTest, DestroyingAConverterLeavesTheTableAlone) {
  { OffsetConverter another; }
  EXPECT_EQ(TheOffsetTable().size(), static_cast<size_t>(kFixturePointCount));
}

}  // namespace
