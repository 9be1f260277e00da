#pragma once

#include <cstdint>

#include "CellKey.h"

// The small grid that the fixture blocks load, in ascending key order across
// the blocks, as the real grid arrives.
struct FixturePoint {
  int block;
  std::uint32_t lonIndex;
  std::uint32_t latIndex;
  std::int32_t dx;
  std::int32_t dy;
};

inline constexpr FixturePoint kFixturePoints[] = {
    {1, 1800, 900, 100, -40},      // 0 E, 0 N: offsets that cancel the input
    {1, 2525, 1080, 3210, -1660},  // 72.5 E, 18.0 N
    {1, 2525, 1081, 3220, -1650},  // 72.5 E, 18.1 N
    {2, 2526, 1080, 3230, -1640},  // 72.6 E, 18.0 N
    {5, 2963, 1300, 3000, 400},    // 116.3 E, 40.0 N
    {5, 2964, 1300, 3500, 450},    // 116.4 E, 40.0 N
    {7, 3080, 1300, 50, 0},        // 128.0 E, 40.0 N
    {10, 3149, 1435, 9000, 2290},  // 134.9 E, 53.5 N: the last point
};

inline constexpr int kFixturePointCount =
    sizeof(kFixturePoints) / sizeof(kFixturePoints[0]);
