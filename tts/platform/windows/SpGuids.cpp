// Identifiers that mingw-w64's speech headers declare but no mingw-w64
// library defines.
#include <windows.h>
#include <sapi.h>

// {C31ADBAE-527F-4FF5-A230-F62BB61FF70C}: format identifier of streams whose
// format is a WAVEFORMATEX record.
extern "C" const GUID SPDFID_WaveFormatEx = {
    0xc31adbae,
    0x527f,
    0x4ff5,
    {0xa2, 0x30, 0xf6, 0x2b, 0xb6, 0x1f, 0xf7, 0x0c}};
