#include "OffsetConverter.h"

// Built when the library is attached to the process, which loads the grid;
// destroyed when it is detached. The offset table is built on first use from
// inside this constructor, so it is destroyed after this object.
OffsetConverter g_offsetConverter;
