#pragma once

#include <cstdint>

#include "CellKey.h"

// Base of the ten grid block classes. A block carries no data; its Fill hands
// its grid points to the offset table through Add. Blocks exist only while
// the converter loads the grid.
class OffsetBlock {
 public:
  OffsetBlock() = default;
  virtual ~OffsetBlock() = default;

  OffsetBlock(const OffsetBlock&) = delete;
  OffsetBlock& operator=(const OffsetBlock&) = delete;

  // Inserts (key, dx, dy) into the offset table. When the key is present
  // already nothing changes: the first value stays. Uses nothing of this
  // object; every block adds to the same table.
  void Add(CellKey key, std::int32_t dx, std::int32_t dy);
};
