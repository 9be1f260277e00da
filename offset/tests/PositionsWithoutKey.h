#pragma once

#include <limits>

// Positions that name no grid point at all: NaN or infinite coordinates and
// indices outside 0..65535. The longitudes and latitudes beside the bad one
// are those of stored points, so a conversion can fail only for the key.
struct PositionWithoutKey {
  const char* what;
  double lon;
  double lat;
};

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

inline constexpr PositionWithoutKey kPositionsWithoutKey[] = {
    {"lonIndex 68061 does not wrap onto column 2525", 6626.1, 18.0},
    {"latIndex -9", 72.5, -91.0},
    {"lonIndex 65536", 6373.55, 18.0},
    {"lon sum just below -1", -180.15, 18.0},
    {"NaN lon", kNaN, 18.0},
    {"NaN lat", 72.5, kNaN},
    {"+inf lon", kInf, 18.0},
    {"-inf lon", -kInf, 18.0},
    {"+inf lat", 72.5, kInf},
    {"-inf lat", 72.5, -kInf},
};
