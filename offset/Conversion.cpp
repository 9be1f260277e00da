#include "Conversion.h"

#include <cstdint>

#include "CellKey.h"
#include "OffsetConverter.h"

namespace {

// Degrees per offset unit: the double nearest to one millionth. Offsets are
// multiplied by it, never divided by one million.
constexpr double kDegreesPerUnit = 1e-6;

enum class Direction { kEncode, kDecode };

// Looks up the grid point nearest to (lon, lat) and adds its offset (encode)
// or subtracts it (decode). Each product and sum is
// rounded to double in this order; the build forbids fused multiply-add.
bool Convert(Direction direction, double lon, double lat, double* outLon, double* outLat) {
    if (outLon == nullptr || outLat == nullptr) {
        return false;
    }
    CellKey key = 0;
    if (!MakeCellKey(lon, lat, key)) {
        return false;
    }
    std::int32_t offset[2];
    if (!g_offsetConverter.Lookup(key, offset)) {
        return false;
    }
    const double dLon = static_cast<double>(offset[0]) * kDegreesPerUnit;
    const double dLat = static_cast<double>(offset[1]) * kDegreesPerUnit;
    if (direction == Direction::kEncode) {
        *outLon = lon + dLon;
        *outLat = lat + dLat;
    } else {
        *outLon = lon - dLon;
        *outLat = lat - dLat;
    }
    return true;
}

}  // namespace

extern "C" {

KANDREL_EXPORT bool KANDREL_CALL encode(double lon, double lat, double* outLon, double* outLat) {
    return Convert(Direction::kEncode, lon, lat, outLon, outLat);
}

KANDREL_EXPORT bool KANDREL_CALL decode(double lon, double lat, double* outLon, double* outLat) {
    return Convert(Direction::kDecode, lon, lat, outLon, outLat);
}

}
