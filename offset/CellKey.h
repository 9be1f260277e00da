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

// Computes the key of the grid point nearest to a position in decimal
// degrees. Returns false, leaving `key` untouched, when the position names no
// grid point: a NaN or infinite coordinate, or an index outside 0..65535.
bool MakeCellKey(double lon, double lat, CellKey& key);
