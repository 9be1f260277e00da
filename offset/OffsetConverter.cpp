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

bool OffsetConverter::Lookup(CellKey key, std::int32_t out[2]) const {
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
