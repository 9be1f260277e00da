#include "OffsetTable.h"

OffsetTable& TheOffsetTable() {
    static OffsetTable table;
    return table;
}

void ClearOffsetTable() {
    TheOffsetTable().clear();
}
