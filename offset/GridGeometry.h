#pragma once

#include "CellKey.h"

// The geometry of the offset grid: the lattice rectangle of 0.1-degree
// columns (lonIndex) and rows (latIndex) that it covers, its two absent
// points, its number of points, and the position in degrees that a lattice
// point stands for. The library itself needs none of it (it converts
// whatever its grid blocks added); the grid generator, the tests and the
// benchmarks take the grid's shape from here.

constexpr int kFirstLonIndex = 2525;  // western column, 72.5 degrees east
constexpr int kLastLonIndex = 3149;   // eastern column, 134.9 degrees east
constexpr int kFirstLatIndex = 1080;  // southern row, 18.0 degrees north
constexpr int kLastLatIndex = 1436;   // northern row, 53.6 degrees north
constexpr int kGridColumns = kLastLonIndex - kFirstLonIndex + 1;  // 625
constexpr int kGridRows = kLastLatIndex - kFirstLatIndex + 1;     // 357

// One point of the lattice.
struct LatticePoint {
  int lonIndex;
  int latIndex;
};

// The two points of the rectangle that the grid leaves out: the southern and
// the northern end of the easternmost column.
constexpr LatticePoint kAbsentPoints[] = {{kLastLonIndex, kFirstLatIndex},
                                          {kLastLonIndex, kLastLatIndex}};

// The number of grid points: the rectangle without its absent points.
constexpr int kGridPointCount =
    kGridColumns * kGridRows -
    static_cast<int>(sizeof(kAbsentPoints) / sizeof(kAbsentPoints[0]));
static_assert(kGridPointCount == 223123, "the grid holds 223,123 points");

// True when the lattice point (lonIndex, latIndex) is a point of the grid:
// inside the rectangle and not one of the absent points.
constexpr bool IsGridPoint(int lonIndex, int latIndex) {
  if (lonIndex < kFirstLonIndex || lonIndex > kLastLonIndex ||
      latIndex < kFirstLatIndex || latIndex > kLastLatIndex) {
    return false;
  }
  for (const LatticePoint& absent : kAbsentPoints) {
    if (lonIndex == absent.lonIndex && latIndex == absent.latIndex) {
      return false;
    }
  }
  return true;
}

// The longitude, in degrees, that column lonIndex stands for: the double
// nearest to lonIndex / 10 - 180. Whole numbers until the one division, so
// it is the double that the decimal literal gives (84.2 for column 2642), and
// MakeCellKey gives it back its own index.
constexpr double LatticeLongitude(int lonIndex) {
  return (lonIndex - kLonShiftDegrees * kStepsPerDegree) / kStepsPerDegree;
}

// The latitude, in degrees, that row latIndex stands for, in the same way.
constexpr double LatticeLatitude(int latIndex) {
  return (latIndex - kLatShiftDegrees * kStepsPerDegree) / kStepsPerDegree;
}
