#pragma once

#include <cstdint>

#include "CellKey.h"
#include "OffsetTable.h"

// The converter: it loads the whole grid into the offset table when it is
// constructed and answers lookups afterwards. It holds no data; the library
// has exactly one, a static object built at load and destroyed at unload.
class OffsetConverter {
 public:
  // Runs LoadAll. Should loading fail (memory exhausted), the table is left
  // empty, so that every conversion reports failure rather than answering
  // from a partial grid.
  OffsetConverter();
  // Leaves the table alone; the table frees its entries when it is
  // destroyed, after the converter.
  virtual ~OffsetConverter() = default;

  OffsetConverter(const OffsetConverter&) = delete;
  OffsetConverter& operator=(const OffsetConverter&) = delete;

  // Constructs the ten grid blocks, clears the table, fills blocks 1 to 10
  // in order and destroys the blocks from 10 down to 1.
  void LoadAll();

  // Finds exactly `key`. On success writes dx to out[0], dy to out[1] and
  // returns true; otherwise returns false and leaves `out` untouched.
  // Allocates nothing and takes no lock. Inline, as every conversion
  // makes one.
  bool Lookup(CellKey key, std::int32_t out[2]) const;
};

// The library's one converter object.
extern OffsetConverter g_offsetConverter;

inline bool OffsetConverter::Lookup(CellKey key, std::int32_t out[2]) const {
  const OffsetTable& table = TheOffsetTable();
  if (table.empty()) {
    return false;
  }
  const auto entry = table.lower_bound(key);
  if (entry == table.end() || entry->first != key) {
    return false;
  }
  out[0] = entry->second.dx;
  out[1] = entry->second.dy;
  return true;
}
