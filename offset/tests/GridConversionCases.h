#pragma once

// Conversions of the shipped grid with their exact expected results, shared
// by the native tests and the Windows tests so both libraries are held to one
// table. Plain C++ with no dependencies, so any test program can include it.
#include <limits>

enum class GridOp { kEncode, kDecode };

struct GridConversionCase {
  const char* what;
  GridOp op;
  double lon;
  double lat;
  bool converts;
  double outLon;  // expected bit for bit when `converts`
  double outLat;
};

inline constexpr double kGridNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kGridInf = std::numeric_limits<double>::infinity();

inline constexpr GridConversionCase kGridConversionCases[] = {
    // Telling points and example conversions.
    {"first grid point", GridOp::kEncode, 72.5, 18.0, true, 72.50321, 17.99834},
    {"both half-way values go up to the first point", GridOp::kEncode, 72.45,
     17.95, true, 72.45321, 17.948339999999998},
    {"last grid point", GridOp::kEncode, 134.9, 53.5, true, 134.909, 53.50229},
    {"last column just inside", GridOp::kEncode, 134.94999, 53.54, true,
     134.95899, 53.54229},
    {"example 84.2, 41.1", GridOp::kEncode, 84.2, 41.1, true, 84.20269,
     41.10105},
    {"example 84.2, 41.1 back", GridOp::kDecode, 84.20269, 41.10105, true, 84.2,
     41.1},
    {"example 119.5, 39.0", GridOp::kEncode, 119.5, 39.0, true, 119.50595,
     39.00098},
    {"example 119.5, 39.0 back", GridOp::kDecode, 119.50595, 39.00098, true,
     119.5, 39.0},
    // Positions without a stored grid point.
    {"absent south-east corner", GridOp::kEncode, 134.9, 18.0, false, 0, 0},
    {"absent north-east corner", GridOp::kEncode, 134.9, 53.6, false, 0, 0},
    {"absent corner by decode", GridOp::kDecode, 134.9, 18.0, false, 0, 0},
    {"east of the grid", GridOp::kEncode, 134.95, 30.0, false, 0, 0},
    {"north of the grid", GridOp::kEncode, 100.0, 53.65, false, 0, 0},
    {"south of the grid", GridOp::kEncode, 100.0, 17.94, false, 0, 0},
    {"west of the grid", GridOp::kEncode, 72.44, 30.0, false, 0, 0},
    {"lonIndex 68061 does not wrap onto column 2525", GridOp::kEncode, 6626.1,
     18.0, false, 0, 0},
    {"latIndex -9", GridOp::kEncode, 100.0, -91.0, false, 0, 0},
    {"lonIndex 0 from truncation toward zero", GridOp::kEncode, -180.06, 30.0,
     false, 0, 0},
    {"NaN longitude", GridOp::kEncode, kGridNaN, 30.0, false, 0, 0},
    {"NaN latitude", GridOp::kDecode, 100.0, kGridNaN, false, 0, 0},
    {"+inf longitude", GridOp::kEncode, kGridInf, 30.0, false, 0, 0},
    {"-inf longitude", GridOp::kDecode, -kGridInf, 30.0, false, 0, 0},
    {"+inf latitude", GridOp::kDecode, 100.0, kGridInf, false, 0, 0},
    {"-inf latitude", GridOp::kEncode, 100.0, -kGridInf, false, 0, 0},
};
