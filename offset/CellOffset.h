#pragma once

#include <cstdint>

// The offset of one grid point in millionths of a degree: `dx` applies to the
// longitude, `dy` to the latitude.
struct CellOffset {
  std::int32_t dx;  // longitude offset, 1e-6 degree
  std::int32_t dy;  // latitude offset, 1e-6 degree
};

// Degrees per offset unit: the double nearest to one millionth. Offsets are
// multiplied by it, never divided by one million.
inline constexpr double kDegreesPerUnit = 1e-6;
