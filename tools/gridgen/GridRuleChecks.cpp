/*
 * Builds the checks that judge grid values against the rules, together with the report that
 * collects their failures. Each factory in gridchecks returns a function that keeps its own copies
 * of the facts it needs, visits points, often through ForEachColumn or ForEachPoint, and calls
 * Fail for what it finds. Checks on points, columns and neighbours keep to the columns of the
 * scope, while totals and the question whether a value occurs are settled over the whole block or
 * grid. Many weights grow with the size of a miss, so a caller that compares failure counts can
 * see partial progress.
 */
#include "GridRuleChecks.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "GridGeometry.h"
#include "GridLayout.h"

using namespace gridlayout;
using namespace gridfacts;

CheckScope WholeGrid() { return CheckScope{kFirstLonIndex, kLastLonIndex}; }

void RuleReport::Fail(int lonIndex, int latIndex, const std::string& what,
                      int weight) {
  // The point list has no limit, unlike the stored lines, so callers get every failing place; a
  // point that fails twice appears twice.
  points_.emplace_back(lonIndex, latIndex);
  std::ostringstream line;
  line << "(" << lonIndex << ", " << latIndex << "): " << what;
  Keep(line.str(), weight);
}

void RuleReport::Fail(const std::string& what, int weight) {
  Keep(what, weight);
}

void RuleReport::Keep(const std::string& line, int weight) {
  // Enough to see a pattern, small enough to print.
  constexpr size_t kKeptLines = 200;
  // The weighted sum and the number of messages are kept apart: the sum tells how far off the
  // values are, the line count serves Summary. Both go on counting after the store of lines is
  // full.
  failures_ += weight;
  ++lineCount_;
  if (lines_.size() < kKeptLines) {
    lines_.push_back(line);
  }
}

std::string RuleReport::Summary(int maxLines) const {
  std::ostringstream out;
  int shown = 0;
  for (const std::string& line : lines_) {
    if (shown == maxLines) {
      break;
    }
    out << "  " << line << "\n";
    ++shown;
  }
  // With 250 failures reported, 200 lines are stored; a limit of 10 prints 10 of them and then
  // "... and 240 more".
  if (lineCount_ > shown) {
    out << "  ... and " << (lineCount_ - shown) << " more\n";
  }
  return out.str();
}

namespace gridchecks {

namespace {

std::string Str(long long value) { return std::to_string(value); }

std::string Pair(int dx, int dy) {
  return "(" + Str(dx) + ", " + Str(dy) + ")";
}

std::string BandText(const Band& band) {
  return Str(band.low) + " to " + Str(band.high);
}

bool InBand(int value, const Band& band) {
  return value >= band.low && value <= band.high;
}

// How far a value lies outside [low, high], in steps of the data's
// resolution (at least 1).
int Miss(int value, int low, int high) {
  // Meant for values outside the range. With a resolution of 10 and a range that ends at 100, the
  // value 125 is 25 too high and rounds up to 3 steps; a miss of 4 still gives 1.
  const int distance = value < low ? low - value : value - high;
  return std::max(1, (distance + kValueStep - 1) / kValueStep);
}

int Miss(int value, const Band& band) {
  return Miss(value, band.low, band.high);
}

bool InScope(int block, int lon, int lat) {
  // Block 0 needs its own branch because BlockOf returns 0 for points that are not in the grid; a
  // plain comparison would accept exactly those.
  return block == 0 ? IsGridPoint(lon, lat) : BlockOf(lon, lat) == block;
}

// The columns of a block (0: of the grid).
void BlockColumns(int block, int& lonFrom, int& lonTo) {
  if (block == 0) {
    lonFrom = kFirstLonIndex;
    lonTo = kLastLonIndex;
    return;
  }
  const BlockSpan span = SpanOf(block);
  int lat = 0;
  PointAt(span.first, lonFrom, lat);
  PointAt(span.first + span.count - 1, lonTo, lat);
}

// The rows of a column that belong to a block (0: to the grid); false when
// the column holds none of them.
bool BlockRows(int block, int lon, int& low, int& high) {
  if (lon < kFirstLonIndex || lon > kLastLonIndex) {
    return false;
  }
  // The easternmost column has neither of its corner points, so it is one row shorter at each end.
  low = lon == kLastLonIndex ? kFirstLatIndex + 1 : kFirstLatIndex;
  high = lon == kLastLonIndex ? kLastLatIndex - 1 : kLastLatIndex;
  if (block == 0) {
    return true;
  }
  const BlockSpan span = SpanOf(block);
  // Cuts the block's run of places against the column's. If the column's lowest point had place
  // 20,900, block 2, which starts at 21,000, would hold the column from 100 rows further north.
  const int firstPlace = std::max(span.first, SequenceIndex(lon, low));
  const int lastPlace =
      std::min(span.first + span.count - 1, SequenceIndex(lon, high));
  if (firstPlace > lastPlace) {
    return false;
  }
  // On the right-hand side `low` is still the column's own start, and `high` is then derived from
  // the new `low`, so these two statements must keep their order.
  low += firstPlace - SequenceIndex(lon, low);
  high = low + (lastPlace - firstPlace);
  return true;
}

// Calls f(lon, low, high) for every column of a block (0: of the grid) that
// lies in the scope, with the lowest and highest latIndex of the column
// inside the block.
template <typename F>
void ForEachColumn(int block, const CheckScope& scope, F f) {
  int lonFrom = 0;
  int lonTo = 0;
  BlockColumns(block, lonFrom, lonTo);
  for (int lon = std::max(lonFrom, scope.lonFrom);
       lon <= std::min(lonTo, scope.lonTo); ++lon) {
    int low = 0;
    int high = 0;
    if (BlockRows(block, lon, low, high)) {
      f(lon, low, high);
    }
  }
}

// Calls f(lon, lat) for every grid point of a block (0: of the whole grid)
// in the scope's columns, in ascending key order.
template <typename F>
void ForEachPoint(int block, const CheckScope& scope, F f) {
  ForEachColumn(block, scope, [&](int lon, int low, int high) {
    for (int lat = low; lat <= high; ++lat) {
      f(lon, lat);
    }
  });
}

// Reports a missing point and returns false; the value checks skip it, the
// coverage rule counts it.
bool Present(const GridValues& v, int lon, int lat, RuleReport& r) {
  if (!v.Has(lon, lat)) {
    r.Fail(lon, lat, "grid point missing");
    return false;
  }
  return true;
}

bool SameValue(const GridValues& v, int lon, int lat, int lon2, int lat2) {
  return v.Dx(lon, lat) == v.Dx(lon2, lat2) &&
         v.Dy(lon, lat) == v.Dy(lon2, lat2);
}

// Rows at which a column's dy takes its extreme over [fromLat, toLat]:
// `lowest` picks the minimum, otherwise the maximum.
std::vector<int> ExtremeRows(const GridValues& v, int lon, int fromLat,
                             int toLat, bool lowest, int& value) {
  std::vector<int> rows;
  for (int lat = fromLat; lat <= toLat; ++lat) {
    const int dy = v.Dy(lon, lat);
    // An empty list takes the first row whatever `value` held on entry. A better dy restarts the
    // list and an equal one extends it: for the minimum, dy of 50, 30, 30 yields the last two
    // rows. An empty row range returns no rows and leaves `value` alone.
    if (rows.empty() || (lowest ? dy < value : dy > value)) {
      rows.assign(1, lat);
      value = dy;
    } else if (dy == value) {
      rows.push_back(lat);
    }
  }
  return rows;
}

std::string RowList(const std::vector<int>& rows) {
  std::string text;
  for (int lat : rows) {
    text += (text.empty() ? "" : " ") + Str(lat);
  }
  return text;
}

// Every place of a column's extreme lies in `band`.
void ExpectBand(RuleReport& r, int lon, const std::vector<int>& rows, int value,
                const Band& band, const std::string& what) {
  // Gives at most one failure per column, placed at the first offending row, while the message
  // lists all tied rows. An empty list passes.
  for (int lat : rows) {
    if (!InBand(lat, band)) {
      r.Fail(lon, lat,
             what + " " + Str(value) + " taken at latIndex " + RowList(rows) +
                 ", expected only within " + BandText(band));
      return;
    }
  }
}

bool Listed(const std::vector<LatticePoint>& list, int lon, int lat) {
  return std::any_of(list.begin(), list.end(), [&](const LatticePoint& p) {
    return p.lonIndex == lon && p.latIndex == lat;
  });
}

std::string PlaceList(const std::vector<LatticePoint>& places) {
  std::string text;
  for (const LatticePoint& p : places) {
    text += (text.empty() ? "" : ", ") + std::string("(") + Str(p.lonIndex) +
            ", " + Str(p.latIndex) + ")";
  }
  return text;
}

}  // namespace

Check CoverageCheck() {
  return [](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    for (int lon = scope.lonFrom; lon <= scope.lonTo; ++lon) {
      // Runs over the rectangle instead of using ForEachPoint, which would not visit the absent
      // points and so could not notice one that holds a value.
      for (int lat = kFirstLatIndex; lat <= kLastLatIndex; ++lat) {
        if (v.Has(lon, lat) != IsGridPoint(lon, lat)) {
          r.Fail(lon, lat,
                 IsGridPoint(lon, lat) ? "grid point missing"
                                       : "absent point present");
        }
      }
    }
    if (v.Count() != kGridPointCount) {
      r.Fail("the grid holds " + Str(v.Count()) + " points, expected " +
             Str(kGridPointCount));
    }
  };
}

Check MultipleCheck(int step) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachPoint(0, scope, [&](int lon, int lat) {
      if (Present(v, lon, lat, r) &&
          (v.Dx(lon, lat) % step != 0 || v.Dy(lon, lat) % step != 0)) {
        r.Fail(lon, lat,
               "value " + Pair(v.Dx(lon, lat), v.Dy(lon, lat)) +
                   " is not a multiple of " + Str(step));
      }
    });
  };
}

Check BoundsCheck(int block, const ValueRange& range) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachPoint(block, scope, [&](int lon, int lat) {
      if (!Present(v, lon, lat, r)) {
        return;
      }
      const int dx = v.Dx(lon, lat);
      const int dy = v.Dy(lon, lat);
      // dx and dy fail separately, each weighted by its distance, so moving one of them a step
      // closer already lowers the count.
      if (!InBand(dx, range.dx)) {
        r.Fail(lon, lat, "dx " + Str(dx) + " outside " + BandText(range.dx),
               Miss(dx, range.dx));
      }
      if (!InBand(dy, range.dy)) {
        r.Fail(lon, lat, "dy " + Str(dy) + " outside " + BandText(range.dy),
               Miss(dy, range.dy));
      }
    });
  };
}

Check EndsAttainedCheck(int block, const ValueRange& range) {
  // The scope is ignored, since a few columns cannot tell whether the block attains an end.
  // Missing points are passed over without a report, and a failure here names no point.
  return [=](const GridValues& v, const CheckScope&, RuleReport& r) {
    bool seen[4] = {false, false, false, false};
    ForEachColumn(block, WholeGrid(), [&](int lon, int low, int high) {
      for (int lat = low;
           lat <= high && !(seen[0] && seen[1] && seen[2] && seen[3]); ++lat) {
        if (v.Has(lon, lat)) {
          seen[0] = seen[0] || v.Dx(lon, lat) == range.dx.low;
          seen[1] = seen[1] || v.Dx(lon, lat) == range.dx.high;
          seen[2] = seen[2] || v.Dy(lon, lat) == range.dy.low;
          seen[3] = seen[3] || v.Dy(lon, lat) == range.dy.high;
        }
      }
    });
    const char* names[4] = {"smallest dx ", "largest dx ", "smallest dy ",
                            "largest dy "};
    const int ends[4] = {range.dx.low, range.dx.high, range.dy.low,
                         range.dy.high};
    for (int i = 0; i < 4; ++i) {
      if (!seen[i]) {
        r.Fail(std::string(names[i]) + Str(ends[i]) +
               " is taken by no point of the block");
      }
    }
  };
}

Check DxSignCheck(int block, DxSign sign) {
  const bool strict = sign == DxSign::kPositive;
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachPoint(block, scope, [&](int lon, int lat) {
      if (!Present(v, lon, lat, r)) {
        return;
      }
      const int dx = v.Dx(lon, lat);
      if (strict ? dx <= 0 : dx < 0) {
        r.Fail(
            lon, lat,
            "dx " + Str(dx) + (strict ? " is not positive" : " is negative"));
      }
    });
  };
}

Check StepCheck(int block, bool alongColumn, const StepLimit& limit) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachPoint(block, scope, [&](int lon, int lat) {
      const int lon2 = alongColumn ? lon : lon + 1;
      const int lat2 = alongColumn ? lat + 1 : lat;
      // The neighbour must belong to the same block, so steps across a block border are not
      // judged. It may lie one column east of the scope, which limits only the starting point. The
      // block test comes first and so rules out neighbours beyond the grid before Has is asked
      // about them.
      if (!InScope(block, lon2, lat2) || !v.Has(lon, lat) ||
          !v.Has(lon2, lat2)) {
        return;
      }
      const int ddx = v.Dx(lon2, lat2) - v.Dx(lon, lat);
      const int ddy = v.Dy(lon2, lat2) - v.Dy(lon, lat);
      const std::string towards = alongColumn ? " to the northern neighbour"
                                              : " to the eastern neighbour";
      // The change is held against a range symmetric about 0: with a limit of 30 and a resolution
      // of 10, a change of -50 has a weight of 2.
      if (std::abs(ddx) > limit.dx) {
        r.Fail(
            lon, lat,
            "dx changes by " + Str(ddx) + towards + ", limit " + Str(limit.dx),
            Miss(ddx, -limit.dx, limit.dx));
      }
      if (std::abs(ddy) > limit.dy) {
        r.Fail(
            lon, lat,
            "dy changes by " + Str(ddy) + towards + ", limit " + Str(limit.dy),
            Miss(ddy, -limit.dy, limit.dy));
      }
    });
  };
}

Check TellingCheck(const std::vector<StatedPoint>& points) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    for (const StatedPoint& p : points) {
      if (p.lonIndex < scope.lonFrom || p.lonIndex > scope.lonTo ||
          !Present(v, p.lonIndex, p.latIndex, r)) {
        continue;
      }
      const int dx = v.Dx(p.lonIndex, p.latIndex);
      const int dy = v.Dy(p.lonIndex, p.latIndex);
      if (dx != p.dx || dy != p.dy) {
        r.Fail(p.lonIndex, p.latIndex,
               "holds " + Pair(dx, dy) + ", expected " + Pair(p.dx, p.dy));
      }
    }
  };
}

Check NorthEdgeCheck(int block) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    const int n = kLastLatIndex;
    ForEachColumn(block, scope, [&](int lon, int low, int high) {
      // Both top rows must be in the block. That leaves out the easternmost column, which ends at
      // n - 1, and a column that the block's border cuts off below the edge.
      if (low > n - 1 || high < n || !Present(v, lon, n, r) ||
          !Present(v, lon, n - 1, r)) {
        return;
      }
      if (!SameValue(v, lon, n, lon, n - 1)) {
        r.Fail(lon, n,
               "northern edge " + Pair(v.Dx(lon, n), v.Dy(lon, n)) +
                   " differs from the row below " +
                   Pair(v.Dx(lon, n - 1), v.Dy(lon, n - 1)));
      }
    });
  };
}

Check SouthEdgeCheck(int block, const ValueRange* excess) {
  // The bounds are copied here, so the returned check does not keep the pointer and the caller's
  // range need not outlive this call. Without bounds, the default ValueRange is not consulted.
  const bool bounded = excess != nullptr;
  const ValueRange bounds = bounded ? *excess : ValueRange{};
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    const int s = kFirstLatIndex;
    ForEachColumn(block, scope, [&](int lon, int low, int high) {
      if (low > s || high < s + 1 || !Present(v, lon, s, r) ||
          !Present(v, lon, s + 1, r)) {
        return;
      }
      const bool same = SameValue(v, lon, s, lon, s + 1);
      const bool repeats = SouthEdgeRepeats(lon);
      const std::string values = Pair(v.Dx(lon, s), v.Dy(lon, s)) +
                                 " against " +
                                 Pair(v.Dx(lon, s + 1), v.Dy(lon, s + 1));
      if (repeats && !same) {
        r.Fail(
            lon, s,
            "even column: southern edge differs from the row above, " + values);
      }
      if (!repeats && same) {
        r.Fail(lon, s,
               "odd column: southern edge equals the row above, " + values);
      }
      if (!repeats && bounded) {
        // The excess is the edge value minus the one above it. With dx bounds of 10 to 40 and a
        // resolution of 10, a ddx of 65 misses by 25 and adds 3 to the weight; a ddy inside its
        // bounds adds 0.
        const int ddx = v.Dx(lon, s) - v.Dx(lon, s + 1);
        const int ddy = v.Dy(lon, s) - v.Dy(lon, s + 1);
        if (!InBand(ddx, bounds.dx) || !InBand(ddy, bounds.dy)) {
          const int weight =
              (InBand(ddx, bounds.dx) ? 0 : Miss(ddx, bounds.dx)) +
              (InBand(ddy, bounds.dy) ? 0 : Miss(ddy, bounds.dy));
          r.Fail(lon, s,
                 "odd column: southern edge exceeds the row above by " +
                     Pair(ddx, ddy) + ", expected dx " + BandText(bounds.dx) +
                     " and dy " + BandText(bounds.dy),
                 weight);
        }
      }
    });
  };
}

Check SignCountCheck(const DySignCounts& expectedCounts) {
  return [=](const GridValues& v, const CheckScope&, RuleReport& r) {
    // Counts the whole block, not the scope. Slots 0, 1 and 2 hold negative, zero and positive,
    // the order that `expected` and `names` share.
    int counts[3] = {0, 0, 0};
    ForEachPoint(expectedCounts.block, WholeGrid(), [&](int lon, int lat) {
      if (v.Has(lon, lat)) {
        const int dy = v.Dy(lon, lat);
        ++counts[dy < 0 ? 0 : (dy == 0 ? 1 : 2)];
      }
    });
    const int expected[3] = {expectedCounts.negative, expectedCounts.zero,
                             expectedCounts.positive};
    const char* names[3] = {"negative", "zero", "positive"};
    for (int i = 0; i < 3; ++i) {
      // A count marked kNotStated is not judged. The weight is the surplus or shortfall: with 5
      // negatives too many and 5 zeros too few the total is 10, and turning one negative into a
      // zero brings it to 8.
      if (expected[i] != kNotStated && counts[i] != expected[i]) {
        r.Fail(Str(counts[i]) + " points with " + names[i] + " dy, expected " +
                   Str(expected[i]),
               std::abs(counts[i] - expected[i]));
      }
    }
  };
}

Check DySignsCheck(int block) {
  return [=](const GridValues& v, const CheckScope&, RuleReport& r) {
    bool negative = false;
    bool zero = false;
    bool positive = false;
    ForEachPoint(block, WholeGrid(), [&](int lon, int lat) {
      if (v.Has(lon, lat)) {
        negative = negative || v.Dy(lon, lat) < 0;
        zero = zero || v.Dy(lon, lat) == 0;
        positive = positive || v.Dy(lon, lat) > 0;
      }
    });
    // All three kinds have to occur. One failure covers whichever are lacking, so supplying one of
    // two missing kinds does not change the count.
    if (!negative || !zero || !positive) {
      r.Fail("dy must take both signs and be 0 at some points: negative " +
             Str(negative) + ", zero " + Str(zero) + ", positive " +
             Str(positive));
    }
  };
}

Check NoDoubleZeroCheck(int block) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachPoint(block, scope, [&](int lon, int lat) {
      if (v.Has(lon, lat) && v.Dx(lon, lat) == 0 && v.Dy(lon, lat) == 0) {
        r.Fail(lon, lat, "both offsets are 0");
      }
    });
  };
}

Check ZeroCoordinateCheck(int block) {
  return [=](const GridValues& v, const CheckScope&, RuleReport& r) {
    bool found = false;
    ForEachPoint(block, WholeGrid(), [&](int lon, int lat) {
      found = found ||
              (v.Has(lon, lat) && (v.Dx(lon, lat) == 0 || v.Dy(lon, lat) == 0));
    });
    if (!found) {
      r.Fail("no point of the block has an offset of 0");
    }
  };
}

Check ExtremePlacesCheck(const BlockExtremes& blockExtremes) {
  const int block = blockExtremes.block;
  const ValueRange range = FactsOf(block).range;
  const std::vector<ExtremePlaces> extremes = blockExtremes.extremes;
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachPoint(block, scope, [&](int lon, int lat) {
      if (!v.Has(lon, lat)) {
        return;
      }
      for (const ExtremePlaces& e : extremes) {
        const bool isDx = IsDxEnd(e.end);
        const int extreme = EndValue(range, e.end);
        const int value = isDx ? v.Dx(lon, lat) : v.Dy(lon, lat);
        // The comparison fails both ways: when a point outside the list holds the extreme, and
        // when a listed point holds something else. With an extreme of 200 listed for one place,
        // 200 elsewhere and 190 at that place are both failures.
        if ((value == extreme) != Listed(e.places, lon, lat)) {
          r.Fail(lon, lat,
                 std::string(isDx ? "dx " : "dy ") + Str(value) +
                     ": the extreme " + Str(extreme) + " belongs at " +
                     PlaceList(e.places) + " only");
        }
      }
    });
  };
}

Check SmallDxCheck(const SmallDxFacts& facts) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    int small = 0;
    ForEachPoint(facts.block, WholeGrid(), [&](int lon, int lat) {
      if (!v.Has(lon, lat)) {
        return;
      }
      const int dx = v.Dx(lon, lat);
      // The count needs the whole block, so the walk ignores the scope, and only the reports about
      // single points are limited to it.
      const bool inScope = lon >= scope.lonFrom && lon <= scope.lonTo;
      if (dx <= facts.limit) {
        ++small;
        if (inScope && (lon != facts.column || !InBand(lat, facts.rows))) {
          r.Fail(lon, lat,
                 "dx " + Str(dx) + " <= " + Str(facts.limit) +
                     " outside column " + Str(facts.column) + ", latIndex " +
                     BandText(facts.rows));
        }
      }
      // Inside the column, a dx between the limit and this floor is allowed. Outside it, a dx at
      // or below the limit that is also under the floor gives two failures.
      if (inScope && lon != facts.column && dx < facts.elsewhereAtLeast) {
        r.Fail(lon, lat,
               "dx " + Str(dx) + " below " + Str(facts.elsewhereAtLeast) +
                   " outside column " + Str(facts.column));
      }
    });
    if (small != facts.count) {
      r.Fail(Str(small) + " points with dx <= " + Str(facts.limit) +
                 ", expected " + Str(facts.count),
             std::abs(small - facts.count));
    }
  };
}

Check ColumnShapeCheck(const ColumnShapeFacts& facts) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachColumn(facts.block, scope, [&](int lon, int low, int high) {
      if (low != kFirstLatIndex || high != kLastLatIndex) {
        return;  // not a column that the block holds whole
      }
      bool complete = true;
      for (int lat = kFirstLatIndex; lat <= kLastLatIndex; ++lat) {
        // Present is called first so that it reports each missing point; with the operands
        // swapped, the reports would stop after the first one.
        complete = Present(v, lon, lat, r) && complete;
      }
      if (!complete) {
        return;
      }
      int lowest = 0;
      ExpectBand(
          r, lon,
          ExtremeRows(v, lon, kFirstLatIndex, kLastLatIndex, true, lowest),
          lowest, facts.lowestDy, "lowest dy");
      int highest = 0;
      ExpectBand(
          r, lon,
          ExtremeRows(v, lon, kFirstLatIndex, kLastLatIndex, false, highest),
          highest, facts.highestDy, "highest dy");
      int secondLow = 0;
      // The search begins just north of the band allowed for the highest dy and runs up to the
      // edge row, so lows further south do not count.
      ExpectBand(r, lon,
                 ExtremeRows(v, lon, facts.highestDy.high + 1, kLastLatIndex,
                             true, secondLow),
                 secondLow, facts.secondLowDy,
                 "second low of dy north of the high");
      // The edge row takes part in the search for the second low, so the rise cannot be below 0;
      // it is 0 when the edge itself holds that low.
      const int rise = v.Dy(lon, kLastLatIndex) - secondLow;
      if (!InBand(rise, facts.riseToNorthEdge)) {
        r.Fail(lon, kLastLatIndex,
               "dy rises by " + Str(rise) + " from the second low, expected " +
                   BandText(facts.riseToNorthEdge),
               Miss(rise, facts.riseToNorthEdge));
      }
      // Steepest rise: the largest step dy(lat + 1) - dy(lat) of the column.
      int steepest = 0;
      std::vector<int> steps;
      for (int lat = kFirstLatIndex; lat < kLastLatIndex; ++lat) {
        const int step = v.Dy(lon, lat + 1) - v.Dy(lon, lat);
        // The first step is taken as it is, so a column in which dy only falls still yields a
        // steepest step, a negative one. Each entry is the lower row of its step.
        if (steps.empty() || step > steepest) {
          steps.assign(1, lat);
          steepest = step;
        } else if (step == steepest) {
          steps.push_back(lat);
        }
      }
      for (int lat : steps) {
        // A step covers rows lat and lat + 1, so both must lie in the band. One failure speaks for
        // the whole column.
        if (lat < facts.steepestRise.low || lat + 1 > facts.steepestRise.high) {
          r.Fail(lon, lat,
                 "steepest rise of dy (" + Str(steepest) + ") from latIndex " +
                     RowList(steps) + ", expected only between " +
                     Str(facts.steepestRise.low) + " and " +
                     Str(facts.steepestRise.high));
          break;
        }
      }
      const int dxGain = v.Dx(lon, kLastLatIndex) - v.Dx(lon, kFirstLatIndex);
      if (!InBand(dxGain, facts.dxGain)) {
        r.Fail(lon, kLastLatIndex,
               "dx at " + Str(kLastLatIndex) + " exceeds dx at " +
                   Str(kFirstLatIndex) + " by " + Str(dxGain) + ", expected " +
                   BandText(facts.dxGain),
               Miss(dxGain, facts.dxGain));
      }
    });
  };
}

Check ColumnCycleCheck(int block, const ValueRange (&cycle)[10]) {
  std::vector<ValueRange> ranges(std::begin(cycle), std::end(cycle));
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachPoint(block, scope, [&](int lon, int lat) {
      // Only pairs with both columns in the block are compared. BlockOf gives a grid point a
      // number from 1 to 10, so `block` has to be one of these and not 0.
      if (BlockOf(lon + 1, lat) != block || !v.Has(lon, lat) ||
          !v.Has(lon + 1, lat)) {
        return;
      }
      // The last digit of the western column picks the range: the step from column 37 to 38 is
      // held against entry 7. This needs column indices of 0 or more.
      const ValueRange& c = ranges[static_cast<size_t>(lon % 10)];
      const int ddx = v.Dx(lon + 1, lat) - v.Dx(lon, lat);
      const int ddy = v.Dy(lon + 1, lat) - v.Dy(lon, lat);
      if (!InBand(ddx, c.dx)) {
        r.Fail(lon, lat,
               "dx changes by " + Str(ddx) + " to the next column, expected " +
                   BandText(c.dx),
               Miss(ddx, c.dx));
      }
      if (!InBand(ddy, c.dy)) {
        r.Fail(lon, lat,
               "dy changes by " + Str(ddy) + " to the next column, expected " +
                   BandText(c.dy),
               Miss(ddy, c.dy));
      }
    });
  };
}

Check RunLengthCheck(int block, int longest) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    // Carried from point to point, which relies on ForEachPoint going north within a column.
    int run = 0;
    ForEachPoint(block, scope, [&](int lon, int lat) {
      if (!v.Has(lon, lat)) {
        return;
      }
      // A run ends at the block's border and at a missing point. It also ends with each column, as
      // the row south of the column's first point is not in the grid and BlockOf returns 0 for it.
      const bool continues = BlockOf(lon, lat - 1) == block &&
                             v.Has(lon, lat - 1) &&
                             SameValue(v, lon, lat, lon, lat - 1);
      run = continues ? run + 1 : 1;
      // Testing for equality reports each overlong run once: with `longest` 3, five equal points
      // fail at the fourth only.
      if (run == longest + 1) {
        r.Fail(lon, lat,
               "point " + Str(run) + " in a row holding " +
                   Pair(v.Dx(lon, lat), v.Dy(lon, lat)));
      }
    });
  };
}

Check SignChangeOnceCheck(int block, const Band& rows) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachColumn(block, scope, [&](int lon, int low, int high) {
      // A column that starts north of the southern edge must be positive throughout, so even a
      // zero fails there. This applies to the easternmost column too.
      if (low != kFirstLatIndex) {
        for (int lat = low; lat <= high; ++lat) {
          if (Present(v, lon, lat, r) && v.Dy(lon, lat) <= 0) {
            r.Fail(lon, lat,
                   "dy " + Str(v.Dy(lon, lat)) +
                       " is not positive in a column that starts at " +
                       Str(low));
          }
        }
        return;
      }
      int changes = 0;
      int previous = 0;      // sign of the last nonzero dy
      int lastNegative = 0;  // latIndex of the last negative dy
      for (int lat = low; lat <= high; ++lat) {
        if (!Present(v, lon, lat, r)) {
          continue;
        }
        const int dy = v.Dy(lon, lat);
        const int sign = dy < 0 ? -1 : (dy > 0 ? 1 : 0);
        if (sign == 0) {
          continue;
        }
        if (previous == 0 && sign > 0) {
          r.Fail(lon, lat, "dy is positive before any negative value");
        }
        if (previous != 0 && sign != previous) {
          ++changes;
        }
        previous = sign;
        if (sign < 0) {
          lastNegative = lat;
        }
      }
      // The change is placed right after the last negative row: with dy of -10, 0, 10 in rows 40
      // to 42 it is row 41. The zero was skipped above, so these three values count as a single
      // change.
      const int change = lastNegative + 1;
      // One change alone could also go from positive to negative; the final sign of 1 excludes
      // that. Once both hold, `lastNegative` is known to be set and the row can be compared.
      if (changes != 1 || previous != 1) {
        r.Fail(lon, low,
               "dy changes sign " + Str(changes) +
                   " times going north, expected once, negative to positive");
      } else if (!InBand(change, rows)) {
        r.Fail(lon, change,
               "dy changes sign at latIndex " + Str(change) + ", expected " +
                   BandText(rows),
               std::abs(change < rows.low ? rows.low - change
                                          : change - rows.high));
      }
    });
  };
}

Check NegativeSouthCheck(int block, const Band& rows) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachColumn(block, scope, [&](int lon, int low, int high) {
      // The last column starts one row late.
      const bool southern = low <= kFirstLatIndex + 1;
      // 0 means none found yet. A column without any non-negative dy keeps it and fails the band
      // test below, provided the band starts above 0.
      int firstNonNegative = 0;
      bool positive = false;
      for (int lat = low; lat <= high; ++lat) {
        if (!Present(v, lon, lat, r)) {
          continue;
        }
        const int dy = v.Dy(lon, lat);
        if (dy >= 0 && firstNonNegative == 0) {
          firstNonNegative = lat;
        }
        positive = positive || dy > 0;
        // Unlike in SignChangeOnceCheck, a zero already ends the negative part here: -10, 0, -10
        // fails at the third row. In a column cut at its southern end no negative is allowed at
        // all.
        if (dy < 0 && (!southern || firstNonNegative != 0)) {
          r.Fail(lon, lat,
                 "dy " + Str(dy) +
                     (southern ? " is negative north of the sign change"
                               : " is negative in a column that starts at " +
                                     Str(low)));
        }
      }
      if (!southern) {
        return;
      }
      if (firstNonNegative == low) {
        r.Fail(lon, low, "dy is not negative at the southern end");
      } else if (!InBand(firstNonNegative, rows)) {
        r.Fail(lon, firstNonNegative,
               "first non-negative dy at latIndex " + Str(firstNonNegative) +
                   ", expected " + BandText(rows),
               firstNonNegative < rows.low ? rows.low - firstNonNegative
                                           : firstNonNegative - rows.high);
      }
      if (!positive) {
        r.Fail(lon, high, "dy never turns positive");
      }
    });
  };
}

Check CopiedColumnCheck() {
  return [](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    const int last = kLastLonIndex;
    const int west = kLastLonIndex - 1;
    // Having column `west` in scope is enough to run, since a change there breaks the pair even if
    // the copy lies outside.
    if (scope.lonTo < west) {
      return;
    }
    // Runs from the second row to the second-last, the rows that the last column has.
    for (int lat = kFirstLatIndex + 1; lat < kLastLatIndex; ++lat) {
      if (Present(v, last, lat, r) && Present(v, west, lat, r) &&
          !SameValue(v, last, lat, west, lat)) {
        r.Fail(last, lat,
               "holds " + Pair(v.Dx(last, lat), v.Dy(last, lat)) + ", column " +
                   Str(west) + " holds " +
                   Pair(v.Dx(west, lat), v.Dy(west, lat)));
      }
    }
  };
}

Check DxRiseCheck(int block) {
  return [=](const GridValues& v, const CheckScope& scope, RuleReport& r) {
    ForEachColumn(block, scope, [&](int lon, int low, int high) {
      // Compares the ends of the block's share of the column, which need not be the grid's edges.
      // Equal values fail, so the share must span more than one row.
      if (Present(v, lon, low, r) && Present(v, lon, high, r) &&
          v.Dx(lon, high) <= v.Dx(lon, low)) {
        r.Fail(lon, high,
               "dx " + Str(v.Dx(lon, high)) +
                   " at the northern end is not larger than " +
                   Str(v.Dx(lon, low)) + " at the southern end");
      }
    });
  };
}

}  // namespace gridchecks
