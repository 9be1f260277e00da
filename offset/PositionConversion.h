#pragma once

#include <cstdint>

#include "CellKey.h"
#include "CellOffset.h"
#include "OffsetConverter.h"

// Which way a conversion moves a position: onto the offset grid (encode) or
// back (decode).
enum class Direction { kEncode, kDecode };

// Looks up the grid point nearest to (lon, lat) and adds its offset (encode)
// or subtracts it (decode), writing *outLon, then *outLat. Returns false and
// writes nothing when that point is not stored or a result pointer is null.
// Both the exported functions and the JNI entries call this one, inline, so
// the JNI entries never reach the conversion through the dynamic symbol
// table, where an `encode` of another module could take its place.
inline bool ConvertPosition(Direction direction, double lon, double lat,
                            double* outLon, double* outLat) {
  if (outLon == nullptr || outLat == nullptr) {
    return false;
  }
  CellKey key = 0;
  if (!MakeCellKey(lon, lat, key)) {
    return false;
  }
  std::int32_t offset[2];
  if (!g_offsetConverter.Lookup(key, offset)) {
    return false;
  }
  // Each product and sum is rounded to double in this order; the build
  // forbids fused multiply-add.
  const double dLon = static_cast<double>(offset[0]) * kDegreesPerUnit;
  const double dLat = static_cast<double>(offset[1]) * kDegreesPerUnit;
  if (direction == Direction::kEncode) {
    *outLon = lon + dLon;
    *outLat = lat + dLat;
  } else {
    *outLon = lon - dLon;
    *outLat = lat - dLat;
  }
  return true;
}
