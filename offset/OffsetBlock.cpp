#include "OffsetBlock.h"

#include "OffsetTable.h"

void OffsetBlock::Add(CellKey key, std::int32_t dx, std::int32_t dy) {
    // try_emplace searches from the root first and allocates an entry only
    // when the key is new, so an existing entry keeps its first value.
    TheOffsetTable().try_emplace(key, CellOffset{dx, dy});
}
