#include "ReferenceField.h"

#include <cmath>

#include "GridFacts.h"
#include "GridGeometry.h"

namespace referencefield {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerHalfTurn = 180.0;  // pi radians
// The Krassovsky ellipsoid: its semi-major axis in metres and its first
// eccentricity squared.
constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;
constexpr double kCentreLon = 105.0;          // degrees east: x = 0
constexpr double kCentreLat = 35.0;           // degrees north: y = 0
constexpr double kTwoThirds = 2.0 / 3.0;      // weight of each pair of waves
constexpr double kMillionthsPerDegree = 1e6;  // the unit of the offsets
// The data's resolution, in millionths of a degree.
constexpr double kStep = gridfacts::kValueStep;

// Shape of the latitude offset, in metres; x and y in degrees from the
// centre. The terms are summed from left to right, in this order.
double ShapeY(double x, double y) {
  return -100.0                           // offset at the centre
         + 2.0 * x                        // slope to the east, per degree
         + 3.0 * y                        // slope to the north, per degree
         + 0.2 * y * y                    // bend from south to north
         + 0.1 * x * y                    // twist
         + 0.2 * std::sqrt(std::fabs(x))  // crease along the central meridian
         // Ripples of 20 m, 1/3 and 1 degree of longitude long.
         + kTwoThirds *
               (20.0 * std::sin(6.0 * kPi * x) + 20.0 * std::sin(2.0 * kPi * x))
         // Waves of 20 and 40 m, 2 and 6 degrees of latitude long.
         + kTwoThirds *
               (20.0 * std::sin(kPi * y) + 40.0 * std::sin(kPi * y / 3.0))
         // Waves of 160 and 320 m, 24 and 60 degrees of latitude long.
         + kTwoThirds * (160.0 * std::sin(kPi * y / 12.0) +
                         320.0 * std::sin(kPi * y / 30.0));
}

// Shape of the longitude offset, in metres, in the same way.
double ShapeX(double x, double y) {
  return 300.0                            // offset at the centre
         + x                              // slope to the east, 1 m per degree
         + 2.0 * y                        // slope to the north, per degree
         + 0.1 * x * x                    // bend from west to east
         + 0.1 * x * y                    // twist
         + 0.1 * std::sqrt(std::fabs(x))  // crease along the central meridian
         // Ripples of 20 m, 1/3 and 1 degree of longitude long.
         + kTwoThirds *
               (20.0 * std::sin(6.0 * kPi * x) + 20.0 * std::sin(2.0 * kPi * x))
         // Waves of 20 and 40 m, 2 and 6 degrees of longitude long.
         + kTwoThirds *
               (20.0 * std::sin(kPi * x) + 40.0 * std::sin(kPi * x / 3.0))
         // Waves of 150 and 300 m, 24 and 60 degrees of longitude long.
         + kTwoThirds * (150.0 * std::sin(kPi * x / 12.0) +
                         300.0 * std::sin(kPi * x / 30.0));
}

// Rounds to the nearest multiple of the data's resolution and reports the
// distance to the nearest rounding boundary (an odd multiple of half of it).
int RoundToStep(double value, double& margin) {
  const double steps = value / kStep;
  const double rounded = std::round(steps);
  margin = (0.5 - std::fabs(steps - rounded)) * kStep;  // 0.5: half a step
  return static_cast<int>(rounded) * gridfacts::kValueStep;
}

}  // namespace

void Evaluate(int lonIndex, int latIndex, double& dx, double& dy) {
  const double lon = LatticeLongitude(lonIndex);
  const double lat = LatticeLatitude(latIndex);
  const double x = lon - kCentreLon;
  const double y = lat - kCentreLat;
  const double fy = ShapeY(x, y);
  const double fx = ShapeX(x, y);
  // Metres to degrees on the ellipsoid: w is 1 - e^2 sin^2(phi); the
  // meridian's radius of curvature is a (1 - e^2) / w^(3/2), the parallel's
  // radius a cos(phi) / w^(1/2).
  const double phi = lat * kPi / kDegreesPerHalfTurn;
  const double sinPhi = std::sin(phi);
  const double w = 1.0 - kEccentricitySquared * (sinPhi * sinPhi);
  const double dLat =
      fy * kDegreesPerHalfTurn /
      ((kSemiMajorAxis * (1.0 - kEccentricitySquared) / (w * std::sqrt(w))) *
       kPi);
  const double dLon = fx * kDegreesPerHalfTurn /
                      ((kSemiMajorAxis / std::sqrt(w)) * std::cos(phi) * kPi);
  dx = dLon * kMillionthsPerDegree;
  dy = dLat * kMillionthsPerDegree;
}

void EvaluateRounded(int lonIndex, int latIndex, int& dx, int& dy,
                     double& margin) {
  double fieldDx = 0.0;
  double fieldDy = 0.0;
  Evaluate(lonIndex, latIndex, fieldDx, fieldDy);
  double marginDx = 0.0;
  double marginDy = 0.0;
  dx = RoundToStep(fieldDx, marginDx);
  dy = RoundToStep(fieldDy, marginDy);
  margin = marginDx < marginDy ? marginDx : marginDy;
}

}  // namespace referencefield
