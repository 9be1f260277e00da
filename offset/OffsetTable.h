#pragma once

#include <map>

#include "CellKey.h"
#include "CellOffset.h"

// The one process-wide table from grid key to offset. Keys are unique and a
// value never changes once inserted. It is written only while the library
// starts (cleared, then filled in ascending key order) and destroyed when the
// library is unloaded; in between it is read-only and needs no lock.
using OffsetTable = std::map<CellKey, CellOffset>;

// The table. It is built on the first call, which the converter's start-up
// makes, so it always exists before the converter has finished constructing
// and is destroyed after the converter (in reverse order of construction).
OffsetTable& TheOffsetTable();

// Removes and frees every entry. Does nothing on an empty table.
void ClearOffsetTable();
