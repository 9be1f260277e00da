#pragma once

#include <cstdint>
#include <vector>

#include "GridLayout.h"

// The offsets (dx, dy), in millionths of a degree, held for the lattice
// points of the grid rectangle. A point may be absent; points outside the
// rectangle are always absent.
class GridValues {
 public:
  // Makes a lattice on which every point is absent.
  GridValues();

  // True when the point lies in the rectangle and holds a value.
  bool Has(int lonIndex, int latIndex) const;

  // The offsets of a point. REQUIRES: Has(lonIndex, latIndex).
  std::int32_t Dx(int lonIndex, int latIndex) const {
    return dx_[gridlayout::LatticeSlot(lonIndex, latIndex)];
  }
  std::int32_t Dy(int lonIndex, int latIndex) const {
    return dy_[gridlayout::LatticeSlot(lonIndex, latIndex)];
  }

  // Stores the offsets of a point and marks it present.
  // REQUIRES: the point lies in the rectangle.
  void Set(int lonIndex, int latIndex, std::int32_t dx, std::int32_t dy);

  // Number of present points.
  int Count() const { return count_; }

 private:
  std::vector<std::int32_t> dx_;       // longitude offsets, column-major
  std::vector<std::int32_t> dy_;       // latitude offsets, column-major
  std::vector<std::uint8_t> present_;  // 1 where the point holds a value
  int count_ = 0;                      // number of present points
};
