#include "LoadedGrid.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdint>

#include "GridLayout.h"

using namespace gridlayout;

namespace {

constexpr double kMillionths = 1e6;          // offsets per degree
constexpr double kWholeTolerance = 1e-3;     // millionths; far above double rounding

// The index that the library's key arithmetic gives a coordinate: add the
// shift, multiply by 10, add 0.5, truncate; each step rounded to double.
int IndexOf(double degrees, double shift) {
    double sum = degrees + shift;
    sum = sum * 10.0;
    sum = sum + 0.5;
    return static_cast<int>(sum);
}

}  // namespace

const LoadedGrid& LoadedGrid::Instance() {
    static const LoadedGrid grid;
    return grid;
}

LoadedGrid::LoadedGrid() {
    if (!library_.loaded()) {
        const char* why = dlerror();
        error_ = std::string("cannot load ") + KANDREL_LIBRARY + ": " + (why ? why : "unknown error");
        return;
    }
    ReadAll();
}

void LoadedGrid::ReadAll() {
    const LoadedKandrel::Conversion encode = library_.encode;
    for (int lonIndex = kFirstLon - 1; lonIndex <= kLastLon + 1; ++lonIndex) {
        for (int latIndex = kFirstLat - 1; latIndex <= kLastLat + 1; ++latIndex) {
            const double lon = (lonIndex - 1800) / 10.0;
            const double lat = (latIndex - 900) / 10.0;
            if (IndexOf(lon, 180.0) != lonIndex || IndexOf(lat, 90.0) != latIndex) {
                indexMismatches_.emplace_back(lonIndex, latIndex);
                continue;
            }
            double outLon = 0.0;
            double outLat = 0.0;
            if (!encode(lon, lat, &outLon, &outLat)) {
                continue;
            }
            const bool inside = lonIndex >= kFirstLon && lonIndex <= kLastLon && latIndex >= kFirstLat &&
                                latIndex <= kLastLat;
            if (!inside) {
                presentOutside_.emplace_back(lonIndex, latIndex);
                continue;
            }
            const double dx = (outLon - lon) * kMillionths;
            const double dy = (outLat - lat) * kMillionths;
            const long long wholeDx = std::llround(dx);
            const long long wholeDy = std::llround(dy);
            if (std::fabs(dx - wholeDx) > kWholeTolerance || std::fabs(dy - wholeDy) > kWholeTolerance) {
                fractionalOffsets_.emplace_back(lonIndex, latIndex);
            }
            values_.Set(lonIndex, latIndex, static_cast<std::int32_t>(wholeDx), static_cast<std::int32_t>(wholeDy));
        }
    }
}
