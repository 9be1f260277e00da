#pragma once

#include <cstdint>

// The key of one point of the 0.1-degree grid: lonIndex in bits 16 to 31,
// latIndex in bits 0 to 15, read as a signed 32-bit integer. Keys order as
// signed integers, so among stored (non-negative) keys the order is
// lonIndex first, then latIndex.
using CellKey = std::int32_t;

// Packs two indices into a key: (lonIndex << 16) | latIndex on the 32-bit
// pattern. REQUIRES: both indices in 0..65535.
constexpr CellKey PackCellKey(std::uint32_t lonIndex, std::uint32_t latIndex) {
  return static_cast<CellKey>((lonIndex << 16) | latIndex);
}

// An index counts 0.1-degree steps from longitude -180 or latitude -90.
constexpr double kLonShiftDegrees = 180.0;  // longitude -180 is lonIndex 0
constexpr double kLatShiftDegrees = 90.0;   // latitude -90 is latIndex 0
constexpr double kStepsPerDegree = 10.0;    // grid points lie 0.1 degree apart

namespace cell_key_detail {

constexpr double kRoundHalf = 0.5;  // added before truncation: nearest point
constexpr double kIndexLimit = 65536.0;  // an index fills 16 bits

// Turns one coordinate into its grid index. The three operations run in this
// order, each rounded to double (the build forbids contraction into fused
// multiply-add). A sum in (-1, 0) truncates to 0, as truncation toward zero
// demands; NaN fails both comparisons and is rejected.
inline bool GridIndex(double degrees, double shift, std::uint32_t& index) {
  double sum = degrees + shift;
  sum = sum * kStepsPerDegree;
  sum = sum + kRoundHalf;
  if (!(sum > -1.0 && sum < kIndexLimit)) {
    return false;
  }
  index = static_cast<std::uint32_t>(static_cast<std::int32_t>(sum));
  return true;
}

}  // namespace cell_key_detail

// Computes the key of the grid point nearest to a position in decimal
// degrees. Returns false, leaving `key` untouched, when the position names no
// grid point: a NaN or infinite coordinate, or an index outside 0..65535.
// Inline, as every conversion starts with it.
inline bool MakeCellKey(double lon, double lat, CellKey& key) {
  std::uint32_t lonIndex = 0;
  std::uint32_t latIndex = 0;
  if (!cell_key_detail::GridIndex(lon, kLonShiftDegrees, lonIndex) ||
      !cell_key_detail::GridIndex(lat, kLatShiftDegrees, latIndex)) {
    return false;
  }
  key = PackCellKey(lonIndex, latIndex);
  return true;
}
