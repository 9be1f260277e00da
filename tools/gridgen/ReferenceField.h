#pragma once

// The smooth reference field from which the grid values start: two shape
// functions in metres, scaled to degrees on the Krassovsky ellipsoid.
namespace referencefield {

// The field at a lattice point, in millionths of a degree, unrounded.
void Evaluate(int lonIndex, int latIndex, double& dx, double& dy);

// The field rounded to the nearest multiple of the data's resolution, 10
// millionths (halves away from zero).
// `margin` receives the distance, in millionths, of the nearer of the two
// values from a rounding boundary, so that a caller can tell whether another
// libm could round it otherwise.
void EvaluateRounded(int lonIndex, int latIndex, int& dx, int& dy,
                     double& margin);

}  // namespace referencefield
