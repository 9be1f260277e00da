#include "ReferenceField.h"

#include <cmath>

#include "GridGeometry.h"

namespace referencefield {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kSemiMajorAxis = 6378245.0;        // metres
constexpr double kEccentricitySquared = 0.00669342162296594323;
constexpr double kCentreLon = 105.0;                // degrees east
constexpr double kCentreLat = 35.0;                 // degrees north
constexpr double kTwoThirds = 2.0 / 3.0;

// Shape of the latitude offset, in metres; x and y in degrees from the centre.
double ShapeY(double x, double y) {
    return -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x)) +
           kTwoThirds * (20.0 * std::sin(6.0 * kPi * x) + 20.0 * std::sin(2.0 * kPi * x)) +
           kTwoThirds * (20.0 * std::sin(kPi * y) + 40.0 * std::sin(kPi * y / 3.0)) +
           kTwoThirds * (160.0 * std::sin(kPi * y / 12.0) + 320.0 * std::sin(kPi * y / 30.0));
}

// Shape of the longitude offset, in metres.
double ShapeX(double x, double y) {
    return 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x)) +
           kTwoThirds * (20.0 * std::sin(6.0 * kPi * x) + 20.0 * std::sin(2.0 * kPi * x)) +
           kTwoThirds * (20.0 * std::sin(kPi * x) + 40.0 * std::sin(kPi * x / 3.0)) +
           kTwoThirds * (150.0 * std::sin(kPi * x / 12.0) + 300.0 * std::sin(kPi * x / 30.0));
}

// Rounds to the nearest multiple of 10 and reports the distance to the
// nearest rounding boundary (an odd multiple of 5).
int RoundToTen(double value, double& margin) {
    const double tens = value / 10.0;
    const double rounded = std::round(tens);
    margin = (0.5 - std::fabs(tens - rounded)) * 10.0;
    return static_cast<int>(rounded) * 10;
}

}  // namespace

void Evaluate(int lonIndex, int latIndex, double& dx, double& dy) {
    const double lon = LatticeLongitude(lonIndex);
    const double lat = LatticeLatitude(latIndex);
    const double x = lon - kCentreLon;
    const double y = lat - kCentreLat;
    const double fy = ShapeY(x, y);
    const double fx = ShapeX(x, y);
    const double phi = lat * kPi / 180.0;
    const double sinPhi = std::sin(phi);
    const double w = 1.0 - kEccentricitySquared * (sinPhi * sinPhi);
    const double dLat = fy * 180.0 / ((kSemiMajorAxis * (1.0 - kEccentricitySquared) / (w * std::sqrt(w))) * kPi);
    const double dLon = fx * 180.0 / ((kSemiMajorAxis / std::sqrt(w)) * std::cos(phi) * kPi);
    dx = dLon * 1e6;
    dy = dLat * 1e6;
}

void EvaluateRounded(int lonIndex, int latIndex, int& dx, int& dy, double& margin) {
    double fieldDx = 0.0;
    double fieldDy = 0.0;
    Evaluate(lonIndex, latIndex, fieldDx, fieldDy);
    double marginDx = 0.0;
    double marginDy = 0.0;
    dx = RoundToTen(fieldDx, marginDx);
    dy = RoundToTen(fieldDy, marginDy);
    margin = marginDx < marginDy ? marginDx : marginDy;
}

}  // namespace referencefield
