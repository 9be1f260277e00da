/*
 * Checks encode and decode against the small fixture grid, down to the last bit. Successful cases
 * run through one helper that takes either function, while failing cases run both functions over
 * the same positions. The outputs start from a marker value, so a write made on a failing call
 * shows up.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Conversion.h"
#include "PositionsWithoutKey.h"

namespace {

constexpr double kUntouched = -999.0;

struct ConversionCase {
  const char* what;
  double lon;
  double lat;
  double outLon;  // expected bit for bit
  double outLat;
};

// A failed ASSERT_TRUE leaves only this helper, so the caller's loop still goes on to its next
// case.
void ExpectConverts(decltype(&encode) convert, const ConversionCase& c) {
  double lon = kUntouched;
  double lat = kUntouched;
  ASSERT_TRUE(convert(c.lon, c.lat, &lon, &lat)) << c.what;
  // EXPECT_EQ compares exactly; EXPECT_DOUBLE_EQ would accept the last-bit differences these cases
  // exist to catch.
  EXPECT_EQ(lon, c.outLon) << c.what;
  EXPECT_EQ(lat, c.outLat) << c.what;
}

// The offset comes from one point, without interpolation: 72.45 takes column 2525 and gains
// 0.00321, while 72.55 takes column 2526 and gains 0.00323.
TEST(EncodeFixture, AddsTheNearestPointsOffset) {
  const ConversionCase cases[] = {
      {"grid point itself", 72.5, 18.0, 72.50321, 17.99834},
      {"lon half-way below", 72.45, 18.0, 72.45321, 17.99834},
      {"lon half-way above takes the next column", 72.55, 18.0, 72.55323,
       17.99836},
      {"lat half-way below", 72.5, 17.95, 72.50321, 17.948339999999998},
      {"lat half-way above takes the next row", 72.5, 18.05, 72.50322,
       18.04835},
      {"rounding of the sum", 128.0, 40.0, 128.00005, 40.0},
  };
  for (const ConversionCase& c : cases) ExpectConverts(encode, c);
}

TEST(DecodeFixture, SubtractsTheOffsetOfItsOwnNearestPoint) {
  const ConversionCase cases[] = {
      // (128.0 + 50e-6) - 50e-6 is not 128.0 in double arithmetic.
      {"same point, inexact round trip", 128.00005, 40.0, 127.99999999999999,
       40.0},
      // encode(116.349, 40.0) = (116.352, 40.0004) crosses the half-way line
      // 116.35, so decode uses the next column's offset.
      {"neighbour's offset across a half-way line", 116.352, 40.0004, 116.3485,
       39.99995},
      // Cancellation exposes the product's rounding: a fused multiply-add
      // would give 9.317362419797304e-21.
      {"product rounded before the subtraction", 0.0001, 0.0,
       1.3552527156068805e-20, 3.9999999999999996e-05},
  };
  for (const ConversionCase& c : cases) ExpectConverts(decode, c);
}

TEST(ConversionFixture, FailsWithoutWritingAnything) {
  std::vector<PositionWithoutKey> cases(std::begin(kPositionsWithoutKey),
                                        std::end(kPositionsWithoutKey));
  // These positions do have a valid key, so here the failure comes from the table lookup and not
  // from making the key.
  cases.insert(cases.end(), {
                                {"no stored point", 100.0, 30.0},
                                {"lonIndex 0", -180.04, 0.0},
                                // encode(134.949, 53.5) = 134.958, whose
                                // nearest column 3150 is absent.
                                {"decode after encode moved past the edge",
                                 134.958, 53.50229},
                            });
  for (const auto& c : cases) {
    for (auto convert : {encode, decode}) {
      double lon = kUntouched;
      double lat = kUntouched;
      EXPECT_FALSE(convert(c.lon, c.lat, &lon, &lat)) << c.what;
      EXPECT_EQ(lon, kUntouched) << c.what;
      EXPECT_EQ(lat, kUntouched) << c.what;
    }
  }
  // Both results go to one variable, so the second write wins; with the longitude written last it
  // would hold 134.958.
  double lon = 0;
  ASSERT_TRUE(encode(134.949, 53.5, &lon, &lon));
  EXPECT_EQ(lon, 53.50229);  // both written, latitude last
}

// The position is a stored point, so only the null pointers can cause the failure. The marker in
// kept shows that neither pointer is written before both are checked.
TEST(ConversionFixture, NullResultPointersFailWithoutWriting) {
  for (auto convert : {encode, decode}) {
    double kept = kUntouched;
    EXPECT_FALSE(convert(72.5, 18.0, nullptr, &kept));
    EXPECT_FALSE(convert(72.5, 18.0, &kept, nullptr));
    EXPECT_FALSE(convert(72.5, 18.0, nullptr, nullptr));
    EXPECT_EQ(kept, kUntouched);
  }
}

}  // namespace
