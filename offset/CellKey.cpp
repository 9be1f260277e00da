#include "CellKey.h"

namespace {

constexpr double kLonShift = 180.0;     // degrees: longitude -180 is index 0
constexpr double kLatShift = 90.0;      // degrees: latitude -90 is index 0
constexpr double kStepsPerDegree = 10.0;  // the grid is 0.1 degree apart
constexpr double kRoundHalf = 0.5;      // added before truncation: nearest point
constexpr double kIndexLimit = 65536.0;   // an index fills 16 bits

// Turns one coordinate into its grid index. The three operations run in this
// order, each rounded to double (the build forbids contraction into fused
// multiply-add). A sum in (-1, 0) truncates to 0, as truncation toward zero
// demands; NaN fails both comparisons and is rejected.
bool GridIndex(double degrees, double shift, std::uint32_t& index) {
    double sum = degrees + shift;
    sum = sum * kStepsPerDegree;
    sum = sum + kRoundHalf;
    if (!(sum > -1.0 && sum < kIndexLimit)) {
        return false;
    }
    index = static_cast<std::uint32_t>(static_cast<std::int32_t>(sum));
    return true;
}

}  // namespace

bool MakeCellKey(double lon, double lat, CellKey& key) {
    std::uint32_t lonIndex = 0;
    std::uint32_t latIndex = 0;
    if (!GridIndex(lon, kLonShift, lonIndex) || !GridIndex(lat, kLatShift, latIndex)) {
        return false;
    }
    key = PackCellKey(lonIndex, latIndex);
    return true;
}
