// Compiled for 32-bit Windows only (syntax check): the interface header
// against the real Windows headers gives the encoder library's own widths.
#include "BladeEncoder.h"

static_assert(sizeof(BE_ERR) == 4 && sizeof(HBE_STREAM) == 4,
              "32-bit results and handles, as the Windows library has them");
static_assert(sizeof(BE_CONFIG) == 331, "packed record");
