/*
 * Checks how a position becomes a cell key and when it gets none. Expected keys are built with
 * PackCellKey from written-out indices, and one literal pins the packed layout itself. Refused
 * positions come from the shared list and must leave the caller's key as it was.
 */
#include <gtest/gtest.h>

#include "CellKey.h"
#include "PositionsWithoutKey.h"

namespace {

struct KeyCase {
  const char* what;
  double lon;
  double lat;
  std::uint32_t lonIndex;
  std::uint32_t latIndex;
};

// An index counts tenths of a degree from -180 or -90: (72.45 + 180) * 10 = 2524.5 goes up to
// 2525.
TEST(MakeCellKey, NamesTheNearestGridPoint) {
  const KeyCase cases[] = {
      {"first grid point", 72.5, 18.0, 2525, 1080},
      {"lon half-way goes up", 72.45, 18.0, 2525, 1080},
      {"lon half-way goes up (next)", 72.55, 18.0, 2526, 1080},
      {"lat half-way goes up", 72.5, 17.95, 2525, 1080},
      {"lat half-way goes up (next)", 72.5, 18.05, 2525, 1081},
      {"east of the last column", 134.95, 30.0, 3150, 1200},
      {"just inside the last column", 134.94999, 30.0, 3149, 1200},
      {"north of the last row", 100.0, 53.65, 2800, 1437},
      {"south of the first row", 100.0, 17.94, 2800, 1079},
      {"sum 0.1 truncates to 0", -180.04, 0.0, 0, 900},
      {"sum -0.1 truncates toward zero", -180.06, 0.0, 0, 900},
      {"largest index", 6373.5, -90.0, 65535, 0},
  };
  for (const KeyCase& c : cases) {
    CellKey key = -1;
    ASSERT_TRUE(MakeCellKey(c.lon, c.lat, key)) << c.what;
    EXPECT_EQ(key, PackCellKey(c.lonIndex, c.latIndex)) << c.what;
  }
  // The loop would miss a layout change shared by both functions; 2525 * 65536 + 1080 = 165479480
  // would not.
  CellKey key = 0;
  ASSERT_TRUE(MakeCellKey(72.5, 18.0, key));
  EXPECT_EQ(key, 165479480);  // 0x09DD0438
}

TEST(MakeCellKey, GivesNoKeyOutsideTheIndexRange) {
  for (const PositionWithoutKey& c : kPositionsWithoutKey) {
    CellKey key = 12345;
    EXPECT_FALSE(MakeCellKey(c.lon, c.lat, key)) << c.what;
    EXPECT_EQ(key, 12345) << c.what;
  }
}

// (3096.8 + 180) * 10 = 32768, and latitude -90 gives index 0, so only the sign bit is set.
TEST(MakeCellKey, LonIndexFromBit15UpMakesNegativeKeys) {
  CellKey key = 0;
  // lonIndex 32768 sets bit 31.
  ASSERT_TRUE(MakeCellKey(3096.8, -90.0, key));
  EXPECT_LT(key, 0);
  EXPECT_EQ(static_cast<std::uint32_t>(key), 0x80000000u);
}

}  // namespace
