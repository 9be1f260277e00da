/*
 * Maps grid points to places in one column-by-column sequence and back, and cuts that sequence
 * into blocks by walking over kBlockCounts. BlockOf goes from a point to its place through
 * SequenceIndex and then to a block, while PointAt undoes SequenceIndex, so the two must change
 * together.
 */
#include "GridLayout.h"

namespace gridlayout {

namespace {

// Points per block in load order.
constexpr int kBlockCounts[kBlockCount] = {21000, 21000, 21000, 21000, 21000,
                                           21000, 21000, 21000, 20000, 35123};

constexpr int SumOfBlockCounts() {
  int sum = 0;
  for (int count : kBlockCounts) {
    sum += count;
  }
  return sum;
}
static_assert(SumOfBlockCounts() == kGridPointCount,
              "the blocks carry every grid point once");

}  // namespace

int SequenceIndex(int lonIndex, int latIndex) {
  const int column = lonIndex - kFirstLonIndex;
  const int row = latIndex - kFirstLatIndex;
  if (lonIndex == kLastLonIndex) {
    return column * kGridRows + row - 1;  // the column starts one row late
  }
  return column * kGridRows + row;
}

BlockSpan SpanOf(int block) {
  int first = 0;
  // Block 3 starts at 21000 + 21000 = 42000.
  for (int b = 1; b < block; ++b) {
    first += kBlockCounts[b - 1];
  }
  return BlockSpan{first, kBlockCounts[block - 1]};
}

int BlockOf(int lonIndex, int latIndex) {
  // Tested first, because SequenceIndex would give the absent southern corner of the last column a
  // place that belongs to another point.
  if (!IsGridPoint(lonIndex, latIndex)) {
    return 0;
  }
  int place = SequenceIndex(lonIndex, latIndex);
  // Place 21000 is not below block 1's count, becomes 0 and lands in block 2.
  for (int b = 0; b < kBlockCount; ++b) {
    if (place < kBlockCounts[b]) {
      return b + 1;
    }
    place -= kBlockCounts[b];
  }
  return 0;
}

void PointAt(int place, int& lonIndex, int& latIndex) {
  const int fullColumns = kGridColumns - 1;
  if (place < fullColumns * kGridRows) {
    lonIndex = kFirstLonIndex + place / kGridRows;
    latIndex = kFirstLatIndex + place % kGridRows;
  } else {
    lonIndex = kLastLonIndex;
    latIndex = kFirstLatIndex + 1 + (place - fullColumns * kGridRows);
  }
}

}  // namespace gridlayout
