/*
 * Exposes the shared inline conversion as two C functions that differ only in the direction they
 * pass, so both reject and round positions alike.
 */
#include "Conversion.h"

#include "PositionConversion.h"

extern "C" {

KANDREL_EXPORT bool KANDREL_CALL encode(double lon, double lat, double* outLon,
                                        double* outLat) {
  return ConvertPosition(Direction::kEncode, lon, lat, outLon, outLat);
}

KANDREL_EXPORT bool KANDREL_CALL decode(double lon, double lat, double* outLon,
                                        double* outLat) {
  return ConvertPosition(Direction::kDecode, lon, lat, outLon, outLat);
}
}
