/*
 * Turns a field of offset values into one that meets the grid rules, first by direct edits and
 * then by search. Run makes tied points equal, sets and pins the stated values, clips the free
 * ones and hands out range ends, then alternates between correcting sign counts and lowering the
 * failure count step by step. Values are written through SetGroup alone, so ties stay intact once
 * EnforceTies has made them, and pins_ marks the components that later steps must leave alone.
 * Pins and group writes are both addressed by the point that Representative returns.
 */
#include "GridRepair.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include "GridFacts.h"
#include "GridLayout.h"
#include "GridRules.h"

using namespace gridlayout;

namespace {

// The repair moves values by the data's resolution.
constexpr int kStep = gridfacts::kValueStep;

// A value that a step of the repair sets: either offset may be left alone.
struct StatedValue {
  int lon;
  int lat;
  bool hasDx;
  int dx;
  bool hasDy;
  int dy;
};

// The values that the facts state for single points: the telling points,
// then the extremes at their stated places. Points tied to one another (edge
// rows, the copied column) may appear more than once; setting a tied point
// sets its whole group.
std::vector<StatedValue> StatedValues() {
  std::vector<StatedValue> stated;
  for (const std::vector<gridfacts::StatedPoint>* list :
       gridfacts::kAllTellingPoints) {
    for (const gridfacts::StatedPoint& p : *list) {
      stated.push_back(
          StatedValue{p.lonIndex, p.latIndex, true, p.dx, true, p.dy});
    }
  }
  for (const gridfacts::BlockExtremes& block : gridfacts::kBlockExtremes) {
    const gridfacts::ValueRange& range = gridfacts::FactsOf(block.block).range;
    for (const gridfacts::ExtremePlaces& extreme : block.extremes) {
      const bool isDx = gridfacts::IsDxEnd(extreme.end);
      const int value = gridfacts::EndValue(range, extreme.end);
      for (const LatticePoint& place : extreme.places) {
        // An extreme states one component only; the 0 in the other is a filler, and its false flag
        // keeps it from being used.
        stated.push_back(StatedValue{place.lonIndex, place.latIndex, isDx,
                                     isDx ? value : 0, !isDx,
                                     isDx ? 0 : value});
      }
    }
  }
  return stated;
}

}  // namespace

// The reference is kept and written through, so `values` must outlive this object.
GridRepair::GridRepair(GridValues& values)
    : values_(values), pins_(kLatticeSlots, 0) {}

GridRepair::Point GridRepair::Representative(int lon, int lat) {
  // The column is mapped first, since the southern-edge test below uses the mapped column. A
  // result maps to itself, which lets callers recognise a representative by comparing a point with
  // its own result.
  if (lon == kLastLonIndex) {
    lon = kLastLonIndex -
          1;  // the easternmost column repeats its western neighbour
  }
  if (lat == kLastLatIndex) {
    lat = kLastLatIndex - 1;  // the northern row repeats the row below
  }
  if (lat == kFirstLatIndex && gridfacts::SouthEdgeRepeats(lon)) {
    lat = kFirstLatIndex +
          1;  // even columns repeat the row above at the southern edge
  }
  return Point{lon, lat};
}

void GridRepair::SetGroup(Point rep, int dx, int dy) {
  // Tied points lie in the representative's column or the next one east, and in its own row or an
  // edge row, so these six candidates cover every group. A candidate is written only if it maps
  // back to `rep`. If `rep` is not a representative, nothing matches and no value is written.
  const int lons[2] = {rep.lon, rep.lon + 1};
  const int lats[3] = {rep.lat, kLastLatIndex, kFirstLatIndex};
  for (int lon : lons) {
    for (int lat : lats) {
      if (!IsGridPoint(lon, lat)) {
        continue;
      }
      const Point r = Representative(lon, lat);
      if (r.lon == rep.lon && r.lat == rep.lat) {
        values_.Set(lon, lat, dx, dy);
      }
    }
  }
}

void GridRepair::EnforceTies() {
  for (int place = 0; place < kGridPointCount; ++place) {
    int lon = 0;
    int lat = 0;
    PointAt(place, lon, lat);
    const Point rep = Representative(lon, lat);
    if (rep.lon == lon && rep.lat == lat) {
      SetGroup(rep, values_.Dx(lon, lat), values_.Dy(lon, lat));
    }
  }
}

bool GridRepair::DxPinned(Point p) const {
  // Pins are stored for representatives only, so `p` has to be one; a tied point's own slot stays
  // empty.
  return (pins_[LatticeSlot(p.lon, p.lat)] & 1) != 0;
}

bool GridRepair::DyPinned(Point p) const {
  return (pins_[LatticeSlot(p.lon, p.lat)] & 2) != 0;
}

void GridRepair::Pin(Point p, bool dx, bool dy) {
  pins_[LatticeSlot(p.lon, p.lat)] |= (dx ? 1 : 0) | (dy ? 2 : 0);
}

void GridRepair::MoveSmoothly(Point p, int dx, int dy) {
  const Point centre = Representative(p.lon, p.lat);
  const int delta[2] = {dx - values_.Dx(centre.lon, centre.lat),
                        dy - values_.Dy(centre.lon, centre.lat)};
  for (int component = 0; component < 2; ++component) {
    if (delta[component] == 0) {
      continue;
    }
    // A pyramid: the change falls by one step per ring of points.
    const int radius = std::abs(delta[component]) / kStep;
    // The loops of each ring run over the full square around the centre, so this set keeps inner
    // points from being changed again. It holds representatives, so a tied group moves once, by
    // the change of the ring that meets it first.
    std::set<int> done;
    for (int ring = 0; ring < radius; ++ring) {
      // A difference of three steps moves the centre by 3 steps, ring 1 by 2 and ring 2 by 1. The
      // centre lands on its target only if the difference is a whole number of steps, since the
      // radius drops any remainder.
      const int change =
          (delta[component] > 0 ? 1 : -1) * (radius - ring) * kStep;
      for (int lon = centre.lon - ring; lon <= centre.lon + ring; ++lon) {
        for (int lat = centre.lat - ring; lat <= centre.lat + ring; ++lat) {
          if (!IsGridPoint(lon, lat)) {
            continue;
          }
          const Point rep = Representative(lon, lat);
          const bool pinned = component == 0 ? DxPinned(rep) : DyPinned(rep);
          // Pinned points stay as they are except at the centre, where the caller's target
          // overrides an earlier pin.
          if (!done.insert(LatticeSlot(rep.lon, rep.lat)).second ||
              (pinned && ring > 0)) {
            continue;
          }
          const int newDx =
              values_.Dx(rep.lon, rep.lat) + (component == 0 ? change : 0);
          const int newDy =
              values_.Dy(rep.lon, rep.lat) + (component == 1 ? change : 0);
          SetGroup(rep, newDx, newDy);
        }
      }
    }
  }
}

void GridRepair::PinStatedPoints() {
  for (const StatedValue& s : StatedValues()) {
    const Point rep = Representative(s.lon, s.lat);
    const int dx = s.hasDx ? s.dx : values_.Dx(rep.lon, rep.lat);
    const int dy = s.hasDy ? s.dy : values_.Dy(rep.lon, rep.lat);
    MoveSmoothly(rep, dx, dy);
    // Pinned only after the move, so that the spread from later entries leaves the stated
    // component as it is.
    Pin(rep, s.hasDx, s.hasDy);
  }
}

void GridRepair::ClipToRanges() {
  for (int place = 0; place < kGridPointCount; ++place) {
    int lon = 0;
    int lat = 0;
    PointAt(place, lon, lat);
    const Point rep = Representative(lon, lat);
    if (rep.lon != lon || rep.lat != lat) {
      continue;
    }
    const int block = BlockOf(lon, lat);
    gridfacts::ValueRange range = gridfacts::FactsOf(block).range;
    if (gridfacts::HasExtremePlaces(block)) {
      // The block's extremes belong to their stated places only, which
      // are pinned already.
      range.dx.low += kStep;
      range.dx.high -= kStep;
      range.dy.low += kStep;
      range.dy.high -= kStep;
    }
    const gridfacts::SmallDxFacts& small = gridfacts::kBlock4SmallDx;
    if (block == small.block) {
      // Small dx only in the stated rows of its column; above the small
      // values in the column's other rows, and the stated floor
      // everywhere else.
      range.dx.low =
          lon == small.column
              ? (lat <= small.rows.high ? range.dx.low : small.limit + kStep)
              : small.elsewhereAtLeast;
    }
    int dx = values_.Dx(lon, lat);
    int dy = values_.Dy(lon, lat);
    // A pinned extreme would otherwise be pulled back to the inner range.
    if (!DxPinned(rep)) {
      dx = std::min(std::max(dx, range.dx.low), range.dx.high);
    }
    if (!DyPinned(rep)) {
      dy = std::min(std::max(dy, range.dy.low), range.dy.high);
    }
    SetGroup(rep, dx, dy);
  }
}

void GridRepair::AttainRangeEnds() {
  for (int block = 1; block <= kBlockCount; ++block) {
    if (gridfacts::HasExtremePlaces(block)) {
      continue;  // its ends are stated points
    }
    const gridfacts::ValueRange& range = gridfacts::FactsOf(block).range;
    const int ends[4] = {range.dx.low, range.dx.high, range.dy.low,
                         range.dy.high};
    for (int end = 0; end < 4; ++end) {
      const bool isDx = end < 2;
      const BlockSpan span = SpanOf(block);
      bool attained = false;
      int bestDistance = 0;
      // A lon of 0 stands for no candidate yet, which relies on no grid column having index 0.
      Point best{0, 0};
      for (int place = span.first; place < span.first + span.count; ++place) {
        int lon = 0;
        int lat = 0;
        PointAt(place, lon, lat);
        const Point rep = Representative(lon, lat);
        const int value = isDx ? values_.Dx(lon, lat) : values_.Dy(lon, lat);
        if (value == ends[end]) {
          attained = true;
          break;
        }
        const bool pinned = isDx ? DxPinned(rep) : DyPinned(rep);
        const int distance = std::abs(value - ends[end]);
        if (!pinned && (best.lon == 0 || distance < bestDistance)) {
          bestDistance = distance;
          best = rep;
        }
      }
      if (attained || best.lon == 0) {
        continue;
      }
      // `best` is the free value closest to the end, so the block's other free values are at least
      // as far away. The spread moves each of them by less than `best`, so values already clipped
      // do not pass the end.
      MoveSmoothly(best, isDx ? ends[end] : values_.Dx(best.lon, best.lat),
                   isDx ? values_.Dy(best.lon, best.lat) : ends[end]);
      // The pin keeps the spread for a later end or block from taking this value away again.
      Pin(best, isDx, !isDx);
    }
  }
}

void GridRepair::FixBlock10SignCounts() {
  // The block's columns that reach the southern edge, but not the copied
  // pair at the eastern end, whose points count twice. Moving dy by one
  // step at a column's first non-negative row shifts the sign change by one
  // row; moving it elsewhere north of the change trades zeros against
  // positives. Of the possible moves the one that leaves the fewest
  // failures is made, one at a time, while the counts are off.
  const gridfacts::DySignCounts& counts = gridfacts::kBlock10DySignCounts;
  const BlockSpan span = SpanOf(counts.block);
  int firstColumn = 0;
  int firstRow = 0;
  PointAt(span.first, firstColumn, firstRow);
  if (firstRow != kFirstLatIndex) {
    ++firstColumn;  // the block's first column does not reach the southern edge
  }
  const int lastColumn = kLastLonIndex - 2;
  // Enough for the field's distance from the counts.
  constexpr int kMaxMoves = 100;
  for (int moves = 0; moves < kMaxMoves; ++moves) {
    // Positives need no count of their own, since the three counts add up to the block's size. The
    // count is repeated for each move because a group at an edge can change two points at once.
    int negative = 0;
    int zero = 0;
    for (int place = span.first; place < span.first + span.count; ++place) {
      int lon = 0;
      int lat = 0;
      PointAt(place, lon, lat);
      negative += values_.Dy(lon, lat) < 0 ? 1 : 0;
      zero += values_.Dy(lon, lat) == 0 ? 1 : 0;
    }
    const int needNegative = counts.negative - negative;
    const int needZero = counts.zero - zero;
    if (needNegative == 0 && needZero == 0) {
      return;
    }
    int best = 0;
    Point bestRep{0, 0};
    int bestDy = 0;
    for (int lon = firstColumn; lon <= lastColumn; ++lon) {
      // Finds the column's first row with a dy of 0 or more. The loop has no other stop, so each
      // column scanned must hold such a value.
      int change = kFirstLatIndex;
      while (values_.Dy(lon, change) < 0) {
        ++change;
      }
      for (int lat = change - 1; lat <= kLastLatIndex; ++lat) {
        const Point rep = Representative(lon, lat);
        const int dy = values_.Dy(lon, lat);
        int target = dy;
        // Negatives are put right first; zeros and positives are traded only once needNegative is
        // 0. With dy of -kStep, 0 and kStep in rows 7, 8 and 9, a missing negative sets row 8 to
        // -kStep and moves the change to row 9. A surplus negative sets row 7 to 0 or kStep and
        // moves the change to row 7.
        if (needNegative > 0 && lat == change && (dy == 0 || dy == kStep)) {
          target = -kStep;
        } else if (needNegative < 0 && lat == change - 1 && dy == -kStep) {
          target = needZero > 0 ? 0 : kStep;
        } else if (needNegative == 0 && lat >= change && needZero < 0 &&
                   dy == 0) {
          target = kStep;
        } else if (needNegative == 0 && lat >= change && needZero > 0 &&
                   dy == kStep) {
          target = 0;
        }
        if (target == dy || DyPinned(rep) ||
            (rep.lon != lon || rep.lat != lat)) {
          continue;
        }
        // Each candidate is tried on the real data and put back at once, so the next one is
        // measured from the same state.
        const int before = LocalFailures(lon - 2, lon + 2);
        SetGroup(rep, values_.Dx(lon, lat), target);
        const int gain = before - LocalFailures(lon - 2, lon + 2);
        SetGroup(rep, values_.Dx(lon, lat), dy);
        // The first candidate is taken whatever its gain, so a move is made even when all of them
        // add failures.
        if (bestRep.lon == 0 || gain > best) {
          best = gain;
          bestRep = rep;
          bestDy = target;
        }
      }
    }
    if (bestRep.lon == 0) {
      return;
    }
    SetGroup(bestRep, values_.Dx(bestRep.lon, bestRep.lat), bestDy);
  }
}

int GridRepair::LocalFailures(int lonFrom, int lonTo) const {
  lonFrom = std::max(lonFrom, kFirstLonIndex);
  lonTo = std::min(lonTo, kLastLonIndex);
  bool touched[kBlockCount + 1] = {};
  touched[0] = true;
  touched[BlockOf(lonFrom, kFirstLatIndex + 1)] = true;
  touched[BlockOf(lonTo, kLastLatIndex - 1)] = true;
  for (int lon = lonFrom; lon <= lonTo; ++lon) {
    // These two rows are probed because they exist in every column, while the last column lacks
    // its corner points. They find every block of a column as long as no block begins and ends
    // inside it.
    touched[BlockOf(lon, kFirstLatIndex + 1)] = true;
    touched[BlockOf(lon, kLastLatIndex - 1)] = true;
  }
  const CheckScope scope{lonFrom, lonTo};
  int failures = 0;
  for (const GridRule& rule : AllGridRules()) {
    if (touched[rule.block]) {
      RuleReport report;
      // Checks on block totals ignore the scope, so their failures enter the sum in full. A result
      // is therefore meaningful mainly in comparison with another one for the same columns.
      rule.check(values_, scope, report);
      failures += report.FailureCount();
    }
  }
  return failures;
}

bool GridRepair::ResolveByLocalSteps(std::string& log) {
  // Passes over the failing points before the search gives up.
  constexpr int kMaxPasses = 200;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    // The list is fixed at the start of a pass. Failures without a point, such as a wrong total,
    // count in `total` but add no entry here, so this search lowers them only through moves near
    // other failing points.
    std::vector<Point> failing;
    std::set<int> seen;
    int total = 0;
    for (const GridRule& rule : AllGridRules()) {
      RuleReport report;
      rule.check(values_, WholeGrid(), report);
      total += report.FailureCount();
      for (const auto& p : report.Points()) {
        if (IsGridPoint(p.first, p.second) &&
            seen.insert(LatticeSlot(p.first, p.second)).second) {
          failing.push_back(Point{p.first, p.second});
        }
      }
    }
    if (total == 0) {
      return true;
    }
    bool improved = false;
    for (const Point& p : failing) {
      // Two columns on each side cover the moves tried here: a step in column p.lon - 1 also
      // changes the difference seen from p.lon - 2, and one in p.lon + 1 may be copied to p.lon +
      // 2.
      const int lonFrom = p.lon - 2;
      const int lonTo = p.lon + 2;
      const int base = LocalFailures(lonFrom, lonTo);
      if (base == 0) {
        continue;
      }
      int best = base;
      Point bestRep{0, 0};
      int bestDx = 0;
      int bestDy = 0;
      const Point around[5] = {p,
                               {p.lon, p.lat - 1},
                               {p.lon, p.lat + 1},
                               {p.lon - 1, p.lat},
                               {p.lon + 1, p.lat}};
      std::set<int> tried;
      for (const Point& q : around) {
        if (!IsGridPoint(q.lon, q.lat)) {
          continue;
        }
        const Point rep = Representative(q.lon, q.lat);
        if (!tried.insert(LatticeSlot(rep.lon, rep.lat)).second) {
          continue;
        }
        const int dx = values_.Dx(rep.lon, rep.lat);
        const int dy = values_.Dy(rep.lon, rep.lat);
        const int moves[4][2] = {
            {kStep, 0}, {-kStep, 0}, {0, kStep}, {0, -kStep}};
        for (const auto& move : moves) {
          if ((move[0] != 0 && DxPinned(rep)) ||
              (move[1] != 0 && DyPinned(rep))) {
            continue;
          }
          SetGroup(rep, dx + move[0], dy + move[1]);
          const int cost = LocalFailures(lonFrom, lonTo);
          // Strictly lower, so every accepted step reduces the local count, and a pass without one
          // ends the search.
          if (cost < best) {
            best = cost;
            bestRep = rep;
            bestDx = dx + move[0];
            bestDy = dy + move[1];
          }
          SetGroup(rep, dx, dy);
        }
      }
      if (best < base) {
        SetGroup(bestRep, bestDx, bestDy);
        improved = true;
      }
    }
    if (!improved) {
      break;
    }
  }
  std::ostringstream out;
  for (const GridRule& rule : AllGridRules()) {
    RuleReport report;
    rule.check(values_, WholeGrid(), report);
    if (!report.Passed()) {
      out << rule.name << ": " << rule.statement << "\n"
          << report.Summary(10);  // first 10 failures
    }
  }
  log = out.str();
  return log.empty();
}

bool GridRepair::Run(std::string& log) {
  // Ties come first because the later steps read representatives and write whole groups. Pins must
  // exist before clipping, which would otherwise move stated extremes inwards, and range ends are
  // handed out once the free values lie within their ranges.
  EnforceTies();
  PinStatedPoints();
  ClipToRanges();
  AttainRangeEnds();
  // Alternations of the sign-count fix and the local search.
  constexpr int kRounds = 4;
  bool done = false;
  for (int round = 0; round < kRounds && !done; ++round) {
    FixBlock10SignCounts();
    done = ResolveByLocalSteps(log);
  }
  return done;
}
