#pragma once

#include <string>
#include <vector>

#include "GridValues.h"

// Turns the rounded reference field into grid data that has every property
// of the grid rules. The repair is deterministic: it only moves values in
// steps of 10, in a fixed order.
class GridRepair {
 public:
  // Works on `values`, which must hold every grid point (the rounded field).
  explicit GridRepair(GridValues& values);

  GridRepair(const GridRepair&) = delete;
  GridRepair& operator=(const GridRepair&) = delete;

  // Runs all repair steps. Returns true when every rule holds afterwards;
  // otherwise `log` names the rules that still fail.
  bool Run(std::string& log);

 private:
  struct Point {
    int lon;  // lonIndex
    int lat;  // latIndex
  };

  // The point that carries the value of a group of points that the edge
  // rows and the copied column hold equal.
  static Point Representative(int lon, int lat);
  // Gives a representative, and every point tied to it, a value.
  void SetGroup(Point rep, int dx, int dy);
  // Makes every tied point equal to its representative.
  void EnforceTies();

  bool DxPinned(Point p) const;
  bool DyPinned(Point p) const;
  void Pin(Point p, bool dx, bool dy);

  // Moves a point to a target value and spreads the change over the points
  // around it, fading with distance; pinned values stay.
  void MoveSmoothly(Point p, int dx, int dy);
  // Sets and pins the stated values of the telling points and extremes.
  void PinStatedPoints();
  // Clips every free value into its block's range (inner range where the
  // extremes belong to stated points only).
  void ClipToRanges();
  // Gives each end of a block range to the point nearest to it.
  void AttainRangeEnds();
  // Moves zeros of dy in block 10 until its sign counts hold.
  void FixBlock10SignCounts();
  // Local search: single steps of 10 at failing points while they lower
  // the number of failures.
  bool ResolveByLocalSteps(std::string& log);

  // Weighted number of failures of the rules that concern the columns.
  int LocalFailures(int lonFrom, int lonTo) const;

  GridValues& values_;  // the data being repaired
  std::vector<unsigned char>
      pins_;  // per lattice slot: bit 0 dx pinned, bit 1 dy pinned
};
