/*
 * Empties the shared map, before a load and after a failed one.
 */
#include "OffsetTable.h"

void ClearOffsetTable() { TheOffsetTable().clear(); }
