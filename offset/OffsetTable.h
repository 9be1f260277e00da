#pragma once

#include <map>

#include "CellKey.h"
#include "CellOffset.h"

// The one process-wide table from grid key to offset. Keys are unique and a
// value never changes once inserted. It is written only while the library
// starts (cleared, then filled in ascending key order) and destroyed when the
// library is unloaded; in between it is read-only and needs no lock.
using OffsetTable = std::map<CellKey, CellOffset>;

// The table object. It is defined beside the converter object and before
// it, so it is constructed before the converter loads it and destroyed after
// the converter.
extern OffsetTable g_offsetTable;

// The table. Inline, so that a lookup reaches the map directly.
inline OffsetTable& TheOffsetTable() { return g_offsetTable; }

// Removes and frees every entry. Does nothing on an empty table.
void ClearOffsetTable();
