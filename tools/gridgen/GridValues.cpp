/*
 * Stores offsets in flat arrays that share one slot index, with separate presence flags because a
 * stored offset may be 0.
 */
#include "GridValues.h"

using namespace gridlayout;

GridValues::GridValues()
    : dx_(kLatticeSlots, 0),
      dy_(kLatticeSlots, 0),
      present_(kLatticeSlots, 0) {}

bool GridValues::Has(int lonIndex, int latIndex) const {
  if (lonIndex < kFirstLonIndex || lonIndex > kLastLonIndex ||
      latIndex < kFirstLatIndex || latIndex > kLastLatIndex) {
    return false;
  }
  return present_[LatticeSlot(lonIndex, latIndex)] != 0;
}

void GridValues::Set(int lonIndex, int latIndex, std::int32_t dx,
                     std::int32_t dy) {
  const int slot = LatticeSlot(lonIndex, latIndex);
  dx_[slot] = dx;
  dy_[slot] = dy;
  // Must run before the flag is set; overwriting a present point then adds 0.
  count_ += present_[slot] == 0 ? 1 : 0;
  present_[slot] = 1;
}
