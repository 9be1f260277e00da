#pragma once

#include "ExportConvention.h"

extern "C" {

// Moves a GPS position (decimal degrees, longitude first) onto the offset
// grid: adds the offset of the grid point nearest to (lon, lat). Returns 1
// and writes *outLon, then *outLat, when that point is stored; returns 0 and
// writes nothing otherwise, or when either result pointer is null.
KANDREL_EXPORT bool KANDREL_CALL encode(double lon, double lat, double* outLon,
                                        double* outLat);

// Moves a grid position back: subtracts the offset of the grid point nearest
// to (lon, lat) itself. Results and failure as for encode.
KANDREL_EXPORT bool KANDREL_CALL decode(double lon, double lat, double* outLon,
                                        double* outLat);
}
