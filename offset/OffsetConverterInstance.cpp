#include "OffsetConverter.h"
#include "OffsetTable.h"

// Built when the library is attached to the process, destroyed when it is
// detached. Objects of one source are constructed in the order written and
// destroyed in reverse: the table exists, empty, before the converter's
// constructor loads the grid into it, and outlives the converter.
OffsetTable g_offsetTable;
OffsetConverter g_offsetConverter;
