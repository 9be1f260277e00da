/*
 * Reads the offset grid back from the loaded library by encoding each lattice point of the
 * rectangle and of the ring around it. The constructor either stores an error or makes the single
 * read pass, which fills the offsets and the lists of odd points. After a failed load those lists
 * are empty too, so Error has to be looked at before they mean anything.
 */
#include "LoadedGrid.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdint>

#include "CellKey.h"
#include "GridGeometry.h"

namespace {

constexpr double kMillionths = 1e6;  // offsets per degree
// Millionths; far above double rounding.
constexpr double kWholeTolerance = 1e-3;

}  // namespace

const LoadedGrid& LoadedGrid::Instance() {
  static const LoadedGrid grid;
  return grid;
}

LoadedGrid::LoadedGrid() {
  if (!library_.loaded()) {
    const char* why = dlerror();
    error_ = std::string("cannot load ") + KANDREL_LIBRARY + ": " +
             (why ? why : "unknown error");
    return;
  }
  ReadAll();
}

void LoadedGrid::ReadAll() {
  const LoadedKandrel::Conversion encode = library_.encode;
  for (int lonIndex = kFirstLonIndex - 1; lonIndex <= kLastLonIndex + 1;
       ++lonIndex) {
    for (int latIndex = kFirstLatIndex - 1; latIndex <= kLastLatIndex + 1;
         ++latIndex) {
      const double lon = LatticeLongitude(lonIndex);
      const double lat = LatticeLatitude(latIndex);
      CellKey key = 0;
      // A point whose degrees lead to another key would read a neighbour's offset, so it is listed
      // and never encoded.
      if (!MakeCellKey(lon, lat, key) ||
          key != PackCellKey(lonIndex, latIndex)) {
        indexMismatches_.emplace_back(lonIndex, latIndex);
        continue;
      }
      double outLon = 0.0;
      double outLat = 0.0;
      if (!encode(lon, lat, &outLon, &outLat)) {
        continue;
      }
      const bool inside =
          lonIndex >= kFirstLonIndex && lonIndex <= kLastLonIndex &&
          latIndex >= kFirstLatIndex && latIndex <= kLastLatIndex;
      if (!inside) {
        presentOutside_.emplace_back(lonIndex, latIndex);
        continue;
      }
      const double dx = (outLon - lon) * kMillionths;
      const double dy = (outLat - lat) * kMillionths;
      const long long wholeDx = std::llround(dx);
      const long long wholeDy = std::llround(dy);
      // Doubles near 72 lie about 1.4e-14 apart, so 72.50321 - 72.5 scales to 3210 within roughly
      // 1e-8. A larger remainder is listed, yet the rounded offset is still stored below.
      if (std::fabs(dx - wholeDx) > kWholeTolerance ||
          std::fabs(dy - wholeDy) > kWholeTolerance) {
        fractionalOffsets_.emplace_back(lonIndex, latIndex);
      }
      values_.Set(lonIndex, latIndex, static_cast<std::int32_t>(wholeDx),
                  static_cast<std::int32_t>(wholeDy));
    }
  }
}
