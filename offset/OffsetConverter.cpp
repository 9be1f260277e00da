#include "OffsetConverter.h"

#include "OffsetTable.h"

OffsetConverter::OffsetConverter() {
  try {
    LoadAll();
  } catch (...) {
    // A partial grid would convert some positions and silently fail
    // others; an empty table fails every conversion in the same way.
    // clear() frees entries and cannot throw.
    ClearOffsetTable();
  }
}
