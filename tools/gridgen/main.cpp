// gridgen: computes the values of the offset grid and writes the ten grid
// block sources. Usage: gridgen OUTDIR
//
// The values start from the smooth reference field, rounded to multiples of
// 10, and are then repaired until every grid rule holds. The output depends
// on nothing but this program, so running it again gives the same files.

#include <iostream>
#include <string>

#include "BlockSourceWriter.h"
#include "GridLayout.h"
#include "GridRepair.h"
#include "GridValues.h"
#include "ReferenceField.h"

using namespace gridlayout;

namespace {

// A field value closer than this (millionths of a degree) to a rounding
// boundary could round otherwise under another libm; the build refuses it.
constexpr double kMinRoundingMargin = 1e-6;

// Fills every grid point with the rounded reference field. Returns false
// when a value lies too close to a rounding boundary to be stable.
bool StartFromField(GridValues& values, std::string& error) {
  for (int place = 0; place < kGridPointCount; ++place) {
    int lon = 0;
    int lat = 0;
    PointAt(place, lon, lat);
    int dx = 0;
    int dy = 0;
    double margin = 0.0;
    referencefield::EvaluateRounded(lon, lat, dx, dy, margin);
    if (margin < kMinRoundingMargin) {
      error = "the field at (" + std::to_string(lon) + ", " +
              std::to_string(lat) + ") lies too close to a rounding boundary";
      return false;
    }
    values.Set(lon, lat, dx, dy);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gridgen OUTDIR\n";
    return 2;
  }
  GridValues values;
  std::string error;
  if (!StartFromField(values, error)) {
    std::cerr << "gridgen: " << error << "\n";
    return 1;
  }
  GridRepair repair(values);
  std::string log;
  if (!repair.Run(log)) {
    std::cerr << "gridgen: the repaired grid still breaks these rules:\n"
              << log;
    return 1;
  }
  BlockSourceWriter writer(values);
  if (!writer.WriteAll(argv[1], error)) {
    std::cerr << "gridgen: cannot write " << error << "\n";
    return 1;
  }
  std::cout << "gridgen: wrote the sources of " << kBlockCount
            << " grid blocks (" << kGridPointCount << " points) to " << argv[1]
            << "\n";
  return 0;
}
