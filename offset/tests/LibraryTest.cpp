/*
 * Tests the built library through dlopen, against the real grid. Each LoadedKandrel loads on
 * construction and closes at the end of its scope, so every test or round does its own load.
 * Conversions are compared with the shared case table, and completeness is judged by counting the
 * points that encode.
 */
#include <gtest/gtest.h>

#include "GridConversionCases.h"
#include "LoadedKandrel.h"

namespace {

TEST(KandrelLibrary, FirstCallConvertsAndTheWholeGridIsThere) {
  LoadedKandrel library;
  ASSERT_TRUE(library.loaded()) << dlerror();
  double lon = 0, lat = 0;
  ASSERT_TRUE(library.encode(72.5, 18.0, &lon, &lat));
  EXPECT_EQ(lon, 72.50321);
  EXPECT_EQ(library.CountGridPoints(), kGridPointCount);
}

TEST(KandrelLibrary, ConvertsTheSharedCases) {
  LoadedKandrel library;
  ASSERT_TRUE(library.loaded()) << dlerror();
  for (const GridConversionCase& c : kGridConversionCases) {
    auto convert = c.op == GridOp::kEncode ? library.encode : library.decode;
    // No expected result is -1, so a refused conversion that still wrote something is noticed.
    double lon = -1, lat = -1;
    ASSERT_EQ(convert(c.lon, c.lat, &lon, &lat), c.converts) << c.what;
    if (c.converts) {
      EXPECT_EQ(lon, c.outLon) << c.what;
      EXPECT_EQ(lat, c.outLat) << c.what;
    } else {
      EXPECT_EQ(lon, -1) << c.what;
      EXPECT_EQ(lat, -1) << c.what;
    }
  }
}

TEST(KandrelLibrary, LoadUnloadLoadGivesACompleteTableEachTime) {
  for (int round = 0; round < 3; ++round) {
    // Declared inside the loop so that dlclose runs before the next round's dlopen.
    LoadedKandrel library;
    ASSERT_TRUE(library.loaded()) << dlerror();
    EXPECT_EQ(library.CountGridPoints(), kGridPointCount) << "load " << round;
  }
}

// Run under valgrind by CTest: two loads and unloads, each entry freed once.
TEST(KandrelLibrary, LoadAndUnloadTwice) {
  for (int round = 0; round < 2; ++round) {
    LoadedKandrel library;
    ASSERT_TRUE(library.loaded()) << dlerror();
    double lon = 0, lat = 0;
    // This is the last grid point, so converting it shows that loading got to the end.
    EXPECT_TRUE(library.encode(134.9, 53.5, &lon, &lat)) << "load " << round;
  }
}

}  // namespace
