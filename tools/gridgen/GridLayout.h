#pragma once

#include "GridGeometry.h"

// The ascending key sequence of the offset grid (columns from west to east,
// each from south to north) and its cut into the ten grid blocks. The
// lattice itself, its bounds and its absent points are in GridGeometry.h.
namespace gridlayout {

constexpr int kBlockCount = 10;

// Place of a grid point in the ascending key sequence, 0 to 223,122.
// REQUIRES: IsGridPoint(lonIndex, latIndex).
int SequenceIndex(int lonIndex, int latIndex);

// Number (1 to 10) of the block that carries a grid point; 0 when the
// lattice point is not a grid point.
int BlockOf(int lonIndex, int latIndex);

// One block's share of the sequence: its first place and its point count.
struct BlockSpan {
  int first;  // place of the block's first point in the sequence
  int count;  // number of points in the block
};

// The span of block `block`. REQUIRES: 1 <= block <= 10.
BlockSpan SpanOf(int block);

// The lattice point at a place of the sequence. REQUIRES: 0 <= place < 223,123.
void PointAt(int place, int& lonIndex, int& latIndex);

// The slot of a lattice point of the rectangle in column-major arrays of
// kGridColumns * kGridRows entries. REQUIRES: the point lies in the rectangle.
constexpr int LatticeSlot(int lonIndex, int latIndex) {
  return (lonIndex - kFirstLonIndex) * kGridRows + (latIndex - kFirstLatIndex);
}

// Number of slots: one for each lattice point of the rectangle.
constexpr int kLatticeSlots = kGridColumns * kGridRows;

}  // namespace gridlayout
