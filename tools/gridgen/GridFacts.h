#pragma once

#include <vector>

#include "GridGeometry.h"
#include "GridLayout.h"

// The facts that the offset grid's values must show, each written once: the
// rule table (GridRuleTable.cpp) checks them and the repair (GridRepair.cpp)
// works towards them. Values are in millionths of a degree, places are
// (lonIndex, latIndex) and rows are latIndex values.
namespace gridfacts {

// The resolution of the data: every dx and dy is a multiple of it.
constexpr int kValueStep = 10;

// A range of values or of rows, both ends included.
struct Band {
  int low;   // smallest value in the band
  int high;  // largest value in the band
};

// The values of a set of points.
struct ValueRange {
  Band dx;  // smallest and largest dx
  Band dy;  // smallest and largest dy
};

// The largest change between two neighbouring points; 0 where none is stated.
struct StepLimit {
  int dx;  // largest change of dx
  int dy;  // largest change of dy
};

// ---- the whole grid ------------------------------------------------------

// The bounds of all values.
constexpr ValueRange kGridRange = {{-50, 9990}, {-4040, 2910}};
// The largest change from a point to its northern neighbour.
constexpr StepLimit kGridColumnStep = {70, 140};
// The largest change from a point to its eastern neighbour.
constexpr StepLimit kGridRowStep = {510, 270};

// ---- every block ---------------------------------------------------------

// What a block states about the sign of its dx.
enum class DxSign {
  kNotStated,
  kPositive,     // dx > 0 at every point
  kNotNegative,  // dx >= 0 at every point
};

// The facts that each of the ten blocks states in the same form. Pairs of
// points count for a block when both points belong to it.
struct BlockFacts {
  // The block number, 1 to 10.
  int block;
  // Exact: each of the four ends is taken by a point of the block.
  ValueRange range;
  // The sign of dx over the block.
  DxSign dxSign;
  // Row 1436 repeats row 1435 in every column.
  bool northEdge;
  // Row 1080 repeats row 1081 in even columns and differs in odd ones.
  bool southEdge;
  // The block's own limit towards the northern neighbour.
  StepLimit columnStep;
  // The block's own limit towards the eastern neighbour.
  StepLimit rowStep;
};

// One block a row, as the table reads best.
// clang-format off
constexpr BlockFacts kBlocks[gridlayout::kBlockCount] = {
    // block, {{dx min, max}, {dy min, max}}, dx sign, north edge, south edge,
    //     {column step dx, dy}, {row step dx, dy}
    {1, {{1970, 4530}, {-4040, 1480}}, DxSign::kNotStated, false, false, {0, 0}, {0, 0}},
    {2, {{1630, 4160}, {-3980, 1620}}, DxSign::kPositive, true, true, {40, 130}, {440, 270}},
    {3, {{1490, 4060}, {-3920, 1760}}, DxSign::kPositive, true, true, {0, 0}, {0, 0}},
    {4, {{330, 3030}, {-3850, 1920}}, DxSign::kPositive, true, true, {40, 130}, {0, 0}},
    {5, {{-50, 3350}, {-3800, 2070}}, DxSign::kNotStated, true, false, {30, 130}, {480, 260}},
    {6, {{1040, 7560}, {-3740, 2220}}, DxSign::kNotNegative, true, true, {0, 0}, {0, 0}},
    {7, {{3510, 9810}, {-3670, 2360}}, DxSign::kNotStated, true, true, {0, 0}, {0, 0}},
    {8, {{4030, 9330}, {-3610, 2520}}, DxSign::kPositive, true, true, {0, 0}, {0, 0}},
    {9, {{3160, 8550}, {-3550, 2650}}, DxSign::kPositive, true, true, {50, 130}, {450, 260}},
    {10, {{3260, 9990}, {-3480, 2910}}, DxSign::kPositive, true, true, {0, 0}, {0, 0}},
};
// clang-format on

// The facts of block `block` (1 to 10).
constexpr const BlockFacts& FactsOf(int block) { return kBlocks[block - 1]; }

// Where the southern edge repeats the row above it: in the even columns.
constexpr bool SouthEdgeRepeats(int lonIndex) { return lonIndex % 2 == 0; }

// ---- points with stated values -------------------------------------------

// A point and the values that it holds.
struct StatedPoint {
  int lonIndex;
  int latIndex;
  int dx;
  int dy;
};

// The first point of the grid and of block 1.
constexpr StatedPoint kFirstGridPoint = {2525, 1080, 3210, -1660};
// The last point of the grid and of block 10.
constexpr StatedPoint kLastGridPoint = {3149, 1435, 9000, 2290};

// The points that the grid states as a whole.
inline const std::vector<StatedPoint> kGridTellingPoints = {kFirstGridPoint,
                                                            kLastGridPoint};

// Block 1's stated point.
inline const std::vector<StatedPoint> kBlock1TellingPoints = {kFirstGridPoint};

// Block 3's first, last and extreme points.
inline const std::vector<StatedPoint> kBlock3TellingPoints = {
    {2642, 1311, 2690, 1050},   // first point of block 3
    {2701, 1247, 2070, -1280},  // last point of block 3
    {2699, 1083, 1490, -1920},  // the block's smallest dx
    {2674, 1435, 4060, 880},    // the block's largest dx
    {2674, 1436, 4060, 880},    // the same, on the northern edge
    {2646, 1167, 1860, -3920},  // the block's smallest dy
    {2694, 1334, 2990, 1760},   // the block's largest dy
    {2694, 1335, 3000, 1760},   // the same, one row north
};

// Block 4's check rows: its first and its last point.
inline const std::vector<StatedPoint> kBlock4TellingPoints = {
    {2701, 1248, 2090, -1180},  // first point of block 4
    {2760, 1184, 610, -3530},   // last point of block 4
};

// Block 9's first and last point.
inline const std::vector<StatedPoint> kBlock9TellingPoints = {
    {2995, 1290, 5950, 980},   // first point of block 9
    {3051, 1297, 5970, 1580},  // last point of block 9
};

// Block 10's stated points.
inline const std::vector<StatedPoint> kBlock10TellingPoints = {
    {3051, 1298, 5980, 1580},   // first point of block 10
    {3052, 1080, 3910, -1490},  // southern end of its first full column
    {3148, 1080, 3960, -1560},  // southern end of the last full column
    {3148, 1436, 9000, 2290},   // northern end of the last full column
    {3149, 1081, 3960, -1560},  // southern end of the last column
    kLastGridPoint,             // northern end of the last column
};

// Every list of stated points, in the order in which the repair sets them.
inline const std::vector<const std::vector<StatedPoint>*> kAllTellingPoints = {
    &kGridTellingPoints,   &kBlock1TellingPoints, &kBlock3TellingPoints,
    &kBlock4TellingPoints, &kBlock9TellingPoints, &kBlock10TellingPoints,
};

// ---- extremes at stated places -------------------------------------------

// One end of a block's value range.
enum class RangeEnd { kDxMin, kDxMax, kDyMin, kDyMax };

// The value of `end` in `range`.
constexpr int EndValue(const ValueRange& range, RangeEnd end) {
  switch (end) {
    case RangeEnd::kDxMin:
      return range.dx.low;
    case RangeEnd::kDxMax:
      return range.dx.high;
    case RangeEnd::kDyMin:
      return range.dy.low;
    case RangeEnd::kDyMax:
      return range.dy.high;
  }
  return 0;
}

// True when `end` is an end of the dx range.
constexpr bool IsDxEnd(RangeEnd end) {
  return end == RangeEnd::kDxMin || end == RangeEnd::kDxMax;
}

// An end of a block's range and the only places of the block that take it.
struct ExtremePlaces {
  RangeEnd end;  // which end of the block's range
  // Where it is taken, and nowhere else in the block.
  std::vector<LatticePoint> places;
};

// The blocks that state where their extremes lie.
struct BlockExtremes {
  int block;                            // block number
  std::vector<ExtremePlaces> extremes;  // all four ends of its range
};

inline const std::vector<BlockExtremes> kBlockExtremes = {
    {3,
     {{RangeEnd::kDxMin, {{2699, 1083}}},
      {RangeEnd::kDxMax, {{2674, 1435}, {2674, 1436}}},
      {RangeEnd::kDyMin, {{2646, 1167}}},
      {RangeEnd::kDyMax, {{2694, 1334}, {2694, 1335}}}}},
    {4,
     {{RangeEnd::kDxMin, {{2759, 1083}}},
      {RangeEnd::kDxMax, {{2701, 1435}, {2701, 1436}}},
      {RangeEnd::kDyMin,
       {{2706, 1166}, {2706, 1167}, {2706, 1168}, {2709, 1166}, {2709, 1167}}},
      {RangeEnd::kDyMax, {{2754, 1334}}}}},
};

// True when block `block` states the places of its extremes.
inline bool HasExtremePlaces(int block) {
  for (const BlockExtremes& b : kBlockExtremes) {
    if (b.block == block) {
      return true;
    }
  }
  return false;
}

// ---- counts --------------------------------------------------------------

constexpr int kNotStated = -1;  // a count that the block does not state

// How many points of a block have a negative, a zero and a positive dy.
struct DySignCounts {
  int block;     // block number
  int negative;  // points with dy < 0
  int zero;      // points with dy == 0
  int positive;  // points with dy > 0
};

constexpr DySignCounts kBlock4DySignCounts = {4, kNotStated, 17, kNotStated};
constexpr DySignCounts kBlock10DySignCounts = {10, 17161, 11, 17951};

// ---- block 4 -------------------------------------------------------------

// Block 4's small dx values: where they lie and how many there are.
struct SmallDxFacts {
  int block;             // the block: 4
  int limit;             // a dx of at most this is small
  int count;             // the number of points with a small dx
  int column;            // the only column that holds them
  Band rows;             // the rows of that column that hold them
  int elsewhereAtLeast;  // dx everywhere outside that column
};

constexpr SmallDxFacts kBlock4SmallDx = {4, 400, 55, 2759, {1080, 1141}, 450};

// By how much row 1080 exceeds row 1081 in the odd columns of a block.
struct SouthEdgeExcess {
  int block;          // the block that states it: 4
  ValueRange excess;  // row 1080 minus row 1081, for dx and for dy
};

constexpr SouthEdgeExcess kBlock4SouthEdgeExcess = {4, {{0, 20}, {30, 60}}};

// The shape of dy and dx along each column that block 4 holds whole.
struct ColumnShapeFacts {
  int block;             // the block: 4
  Band lowestDy;         // rows where the column's dy is lowest
  Band steepestRise;     // rows between which dy makes its largest step north
  Band highestDy;        // rows where dy is highest
  Band secondLowDy;      // rows of the lowest dy north of the highest
  Band riseToNorthEdge;  // dy of row 1436 minus that second low
  Band dxGain;           // dx of row 1436 minus dx of row 1080
};

constexpr ColumnShapeFacts kBlock4ColumnShape = {
    4,             // block
    {1166, 1168},  // lowest dy
    {1247, 1253},  // steepest rise
    {1332, 1335},  // highest dy
    {1422, 1425},  // second low
    {500, 540},    // rise to the northern edge
    {780, 1200},   // dx gain
};

// The change from a column of block 4 to the next one, which follows a cycle
// of ten columns, keyed by the last digit of the western column's lonIndex.
inline constexpr ValueRange kBlock4ColumnCycle[10] = {
    {{130, 400}, {120, 260}},      // lonIndex ending in 0
    {{-370, -100}, {-200, -80}},   // ending in 1
    {{-130, 60}, {-50, 60}},       // ending in 2
    {{70, 270}, {80, 190}},        // ending in 3
    {{-380, -170}, {-230, -110}},  // ending in 4
    {{-390, -160}, {-250, -130}},  // ending in 5
    {{90, 280}, {80, 200}},        // ending in 6
    {{-100, 60}, {-60, 60}},       // ending in 7
    {{-350, -90}, {-200, -70}},    // ending in 8
    {{100, 400}, {110, 250}},      // ending in 9
};

// The most consecutive points of a column that hold the same pair.
constexpr int kBlock4LongestEqualRun = 4;

// ---- blocks 9 and 10: where dy changes sign going north ------------------

// Block 9: in each column that reaches the southern edge, dy (zeros aside)
// turns from negative to positive once; the first row after the last
// negative value lies in this band.
constexpr Band kBlock9SignChangeRows = {1253, 1265};

// Block 10: in each column that reaches the southern edge, dy is negative
// from the southern end up to its first non-negative value, which lies in
// this band, and never negative again.
constexpr Band kBlock10SignChangeRows = {1252, 1260};

}  // namespace gridfacts
